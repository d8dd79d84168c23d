/*
 * Supplies the pages of a wall that can act as its own delegate. For each index the wall keeps a
 * matching view or has a new page built; a page that is no card is wrapped in one, and its screen
 * is kept by index. Messages and screens from the forms go to the navigation controller set from
 * outside, while keyboard events from the rows go to one shared shift object. Destroying the wall
 * empties the typed values of the stored rows.
 */
#include "sms-bank/AISMSBankWallView.h"

#include "sms-bank/AISMSBankBaseWallCell.h"
#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankPages.h"
#include "sms-bank/SMSBankTracking.h"

namespace {

// A text page's view on the wall, which wants cards.
class SMSBankTextPageCell : public AIWallViewCell {
public:
    SMSBankTextPageCell(int pageIndex, const gfx::Size& size)
        : AIWallViewCell(gfx::Rect(0, 0, size.width, size.height)), pageIndex_(pageIndex) {}
    static std::shared_ptr<SMSBankTextPageCell> holding(int pageIndex, const std::shared_ptr<ui::View>& page) {
        auto cell = std::make_shared<SMSBankTextPageCell>(pageIndex, page->frame().size);
        // The cell takes the page's size and the page then moves to the cell's own bounds, so a
        // page placed elsewhere, say at x 20, still fills its cell.
        page->setFrame(cell->bounds());
        cell->addSubview(page);
        return cell;
    }
    std::string className() const override { return "SMSBankTextPageCell"; }
    int pageIndex() const { return pageIndex_; }

private:
    int pageIndex_;
};

// A text page's cell carries its index because its class name is the same whichever page it holds;
// a card is found by the place of its class name in the page list. An unknown class gives -1.
int pageIndexOf(const AIWallViewCell& cell) {
    if (auto* text = dynamic_cast<const SMSBankTextPageCell*>(&cell)) return text->pageIndex();
    const auto& classes = SMSBankPages::pageClasses();
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (cell.className() == classes[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

AISMSBankWallView::AISMSBankWallView(const gfx::Rect& frame) : AIWallView(frame) {
    setBackgroundColor(gfx::Color::clear());
    for (const char* name : SMSBankPages::pageClasses()) viewsInWallView_.emplace_back(name);
    setShowSkinnedPageControl(false);
}

std::shared_ptr<AISMSBankWallView> AISMSBankWallView::create(const gfx::Rect& frame) {
    auto wall = std::make_shared<AISMSBankWallView>(frame);
    // Done here and not in the constructor, where no shared pointer to the wall exists yet.
    wall->setDelegate(wall);
    return wall;
}

void AISMSBankWallView::didMoveToSuperview() {
    if (!delegate()) setDelegate(std::static_pointer_cast<AISMSBankWallView>(sharedView()));
    AIWallView::didMoveToSuperview();
}

AISMSBankWallView::~AISMSBankWallView() { cleanAmountAndMessages(); }

// Adds the index change, which this class handles, to the operations the base delegate reports.
bool AISMSBankWallView::offers(Operation operation) const {
    return operation == Operation::SelectedIndexChanged || AIWallViewDelegate::offers(operation);
}

int AISMSBankWallView::widthForPagesInWallView(AIWallView&) { return kPageWidth; }
int AISMSBankWallView::paddingForPagesInWallView(AIWallView&) { return kPagePadding; }
int AISMSBankWallView::numberOfPagesInWallView(AIWallView&) { return static_cast<int>(viewsInWallView_.size()); }

std::shared_ptr<AIWallViewCell> AISMSBankWallView::wallViewViewForIndexReusingView(
    AIWallView&, int index, const std::shared_ptr<AIWallViewCell>& reusingView) {
    // A view is reused only for the very page it already shows: a view of page 2 offered for index
    // 3 is passed over and page 3 is built.
    if (reusingView && pageIndexOf(*reusingView) == index) return reusingView;
    if (index < 0 || index >= numberOfPagesInWallView(*this)) return nullptr;
    auto host = std::dynamic_pointer_cast<AISMSBankBaseWallCellDelegate>(sharedView());
    std::vector<std::shared_ptr<ui::ViewController>> screens;
    auto page = SMSBankPages::makePage(static_cast<std::size_t>(index), host, screens);
    if (!page) return nullptr;
    if (auto card = std::dynamic_pointer_cast<AIWallViewCell>(page)) return card;
    // The local vector ends with this call, so the map holds on to the screen behind the page;
    // building the same index again replaces the entry.
    if (!screens.empty()) textPages_[index] = screens.back();
    return SMSBankTextPageCell::holding(index, page);
}

void AISMSBankWallView::wallViewSelectedIndexChanged(AIWallView&, int) {
    auto cell = selectedWallViewCell();
    if (!cell) return;
    // A cell whose class has no tracking page sends nothing.
    if (auto page = SMSBankTracking::pageForClass(cell->className())) SMSBankTracking::send(page->subPath, "/", page->title);
}

void AISMSBankWallView::smsBankBaseWallCellDidWantToSendMessage(AISMSBankBaseWallCell&, const std::string& message,
                                                                bool holdsSecret) {
    SMSBankPages::sendToBank(message, superNavigationController_, holdsSecret);
}

void AISMSBankWallView::smsBankBaseWallCellDidWantToPresentViewController(
    AISMSBankBaseWallCell&, const std::shared_ptr<ui::ViewController>& screen) {
    if (superNavigationController_) superNavigationController_->presentModalViewController(screen, true);
}

bool AISMSBankWallView::cellNeedsKeyboardShift(const AISMSBankTableViewCell& cell) {
    return SMSBankKeyboardShift::rowNeedsShift(cell.contentObject());
}

void AISMSBankWallView::bankTableViewCellWillShowKeyboard(AISMSBankTableViewCell& cell) {
    // The cell's address identifies the row to the shift object; the hide call passes the same
    // address, without working out the need again.
    keyboardShift_.rowWillShowKeyboard(&cell, cellNeedsKeyboardShift(cell), superview().get(), scrollView().get());
}

void AISMSBankWallView::bankTableViewCellWillHideKeyboard(AISMSBankTableViewCell& cell) {
    keyboardShift_.rowWillHideKeyboard(&cell, superview().get(), scrollView().get());
}

// Goes through the rows of all forms, not just those on this wall, and leaves other values such as
// titles and chosen accounts alone.
void AISMSBankWallView::cleanAmountAndMessages() {
    for (const auto& row : BizSMSBank::allBankTableCells()) {
        row->setCellAmount(std::nullopt);
        row->setCellMessage(std::nullopt);
        row->setCellAccountNo(std::nullopt);
    }
}
