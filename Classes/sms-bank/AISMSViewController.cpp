/*
 * Builds the SMS-bank screen and links its form pages to sending, presenting and keyboard
 * handling. bindInterface ties the outlets, viewDidLoad then fills the scroll view through
 * addSubPages, and afterwards scrollViewDidScroll and pageChanged keep page control and scroll
 * offset in step. The pages get this controller as their delegate, so their requests come back
 * here and go on to the view controller that SMSBankScreens finds from the view. Outlets can be
 * null, so the layout and paging code tests them first.
 */
#include "sms-bank/AISMSViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/Log.h"
#include "sms-bank/AISMSBankBaseWallCell.h"
#include "sms-bank/SMSBankPages.h"
#include "sms-bank/SMSBankScreens.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

namespace {
// The tall phone gives the wall 100 points more.
double tallScreenExtra() { return ui::Screen::main().bounds().height() > 480 ? 100 : 0; }
}  // namespace

// The strings are the names the interface binds by: a member can be renamed freely, but a changed
// string breaks its link.
void AISMSViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("SMSBankHeaderLabel", SMSBankHeaderLabel_);
    b.outlet("SMSBankCheckBalanceButton", SMSBankCheckBalanceButton_);
    b.outlet("SMSBankButton", SMSBankButton_);
    b.outlet("SMSBankBigButton", SMSBankBigButton_);
    b.outlet("moreArrowImageView", moreArrowImageView_);
    b.outlet("SMSBankView", SMSBankView_);
    b.outlet("SMSBankWallView", SMSBankWallView_);
    b.outlet("scrollView", scrollView_);
    b.outlet("pageControl", pageControl_);
    b.action("pageChanged", *this, &AISMSViewController::pageChanged);
    b.action("activateSMSBankView", *this, &AISMSViewController::activateSMSBankView);
}

void AISMSViewController::viewDidLoad() {
    setNavigationIdent(std::string("AISMSViewController"));
    adoptNavigationControllerBar();
    AIAppletBaseViewController::viewDidLoad();
    if (SMSBankHeaderLabel_) SMSBankHeaderLabel_->setText(rmLocalizedString("SMSBankMainTitleKey"));
    if (SMSBankCheckBalanceButton_) SMSBankCheckBalanceButton_->setTitle(rmLocalizedString("SMSBankOpenButtonTitleKey"));
    // Comes last because the layout reads the scroll view's frame and sets the page count, so both
    // outlets must be bound by now.
    addSubPages();
}

void AISMSViewController::viewWillAppear(bool animated) {
    AIAppletBaseViewController::viewWillAppear(animated);
    navigationItem()->setTitleView(titleLabelWithText(rmLocalizedString("MainMenuSMSKey")));
    navigationItem()->setLeftBarButtonItem(homeBarButtonItem());
}

// pageChanged, scrollViewDidScroll and activateSMSBankView test these outlets for null, so a late
// event after this does nothing.
void AISMSViewController::viewDidUnload() {
    scrollView_.reset();
    SMSBankView_.reset();
    pageControl_.reset();
    AIAppletBaseViewController::viewDidUnload();
}

void AISMSViewController::addSubPages() {
    // A filled pages_ means the containers are already in place; a second call would add them
    // twice.
    if (!scrollView_ || !pages_.empty()) return;
    // The scroll view gets a weak pointer, since this controller holds the scroll view and a
    // strong one would make a cycle.
    scrollView_->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(
        std::dynamic_pointer_cast<AISMSViewController>(sharedController())));
    const double width = scrollView_->frame().width();
    const double height = scrollView_->frame().height();
    // Six pages of width 320 give a content width of 1920; the height of 0 leaves nothing to
    // scroll vertically.
    scrollView_->setContentSize({width * SMSBankPages::kPageCount, 0});
    auto host = std::dynamic_pointer_cast<AISMSBankBaseWallCellDelegate>(sharedController());
    for (std::size_t i = 0; i < SMSBankPages::kPageCount; ++i) {
        auto container = std::make_shared<ui::View>(gfx::Rect(width * static_cast<double>(i), 0, width, height));
        // Without a page the empty container is still added, so index i in pages_ stays at offset
        // width * i.
        if (auto page = SMSBankPages::makePage(i, host, viewControllers_)) {
            auto frame = page->frame();
            // Centres the page in its container: a page 300 wide in a width of 320 starts at x =
            // 10.
            page->setFrame({(width - frame.width()) / 2, 0, frame.width(), frame.height()});
            core::Log::write(std::string("-[AISMSViewController addSubPages] [Line 0] subview: ") + page->description());
            container->addSubview(page);
        }
        scrollView_->addSubview(container);
        pages_.push_back(container);
    }
    if (pageControl_) pageControl_->setNumberOfPages(static_cast<int>(SMSBankPages::kPageCount));
}

void AISMSViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    const double width = scrollView.frame().width();
    if (!pageControl_ || width <= 0) return;
    // Adding 0.5 before the cut rounds to the nearest page: at width 320, offset 150 gives 0.97
    // and page 0, offset 170 gives 1.03 and page 1.
    pageControl_->setCurrentPage(static_cast<int>(scrollView.contentOffset().x / width + 0.5));
}

void AISMSViewController::pageChanged(ui::InterfaceObject&) {
    if (!scrollView_ || !pageControl_) return;
    // The inverse of scrollViewDidScroll: page 2 at width 320 scrolls to x = 640.
    scrollView_->setContentOffset({pageControl_->currentPage() * scrollView_->frame().width(), 0}, true);
}

std::shared_ptr<ui::ViewController> AISMSViewController::traverseResponderChainForUIViewController() {
    return SMSBankScreens::firstViewControllerAfter(view());
}

void AISMSViewController::smsBankBaseWallCellDidWantToSendMessage(AISMSBankBaseWallCell&, const std::string& message,
                                                                  bool holdsSecret) {
    SMSBankPages::sendToBank(message, traverseResponderChainForUIViewController(), holdsSecret);
}

void AISMSViewController::smsBankBaseWallCellDidWantToPresentViewController(
    AISMSBankBaseWallCell&, const std::shared_ptr<ui::ViewController>& screen) {
    auto presenter = traverseResponderChainForUIViewController();
    // The cast makes the call go through AIBaseViewController's own presentModalViewController
    // where the presenter is one. With no presenter the screen is not shown.
    if (auto base = std::dynamic_pointer_cast<AIBaseViewController>(presenter)) base->presentModalViewController(screen, true);
    else if (presenter) presenter->presentModalViewController(screen, true);
}

void AISMSViewController::bankTableViewCellWillShowKeyboard(AISMSBankTableViewCell& cell) {
    auto container = view()->superview();
    keyboardShift_.rowWillShowKeyboard(&cell, SMSBankKeyboardShift::rowNeedsShift(cell.contentObject()), container.get(),
                                       scrollView_.get());
}

void AISMSViewController::bankTableViewCellWillHideKeyboard(AISMSBankTableViewCell& cell) {
    auto container = view()->superview();
    keyboardShift_.rowWillHideKeyboard(&cell, container.get(), scrollView_.get());
}

void AISMSViewController::activateSMSBankView(ui::InterfaceObject&) {
    if (!SMSBankView_) return;
    const auto frame = SMSBankView_->frame();
    // Logs the frame as it is before the resize further down.
    core::Log::write(core::format("{{%@, %@}, {%@, %@}}", frame.x(), frame.y(), frame.width(), frame.height()));
    const double extra = tallScreenExtra();
    // The wall is 364 high and its parent becomes 416, or 464 and 516 on the tall phone, so 52
    // points stay free on both.
    auto wall = AISMSBankWallView::create(gfx::Rect(0, 0, 320, 364 + extra));
    wall->setSuperNavigationController(traverseResponderChainForUIViewController());
    wall->setShowPageControl(true);
    wall->setUnFocusAlpha(1.0);
    SMSBankView_->addSubview(wall);
    // Loads after the wall has its navigation controller, its settings and its parent view, so
    // these are in place when it runs.
    wall->reloadData();
    SMSBankWallView_ = wall;
    if (SMSBankCheckBalanceButton_) SMSBankCheckBalanceButton_->setAlpha(0);
    if (SMSBankHeaderLabel_) SMSBankHeaderLabel_->setAlpha(1);
    SMSBankView_->setFrame({0, 0, 320, 416 + extra});
    if (SMSBankButton_) SMSBankButton_->setImage(ui::NamedImages::image("TuvSMSBankArrowDown_gray.png"));
    if (SMSBankBigButton_) SMSBankBigButton_->setImage(ui::NamedImages::image("TuvSMSBankArrowDown.png"));
}
