/*
 * Builds an SMS form card, feeds its table from a fetched-results controller and slides a pick
 * list over it. makeCard sets the order: load the interface, organize the views, attach controller
 * and host, then fetch. From then on the table callbacks read rows straight from the controller, a
 * tap is routed by row kind, and store changes are replayed on the table as one batch. Messages
 * and screens go out through the host, which is held weakly, so these calls do nothing once it is
 * gone. While a pick list is open, checklistCell_ both owns it and blocks a second one.
 */
#include "sms-bank/AISMSBankBaseWallCell.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Log.h"
#include "shell/BizMessageSMS.h"
#include "sms-bank/AISMSBankChecklistWallCell.h"
#include "sms-bank/AISMSBankInfoView.h"
#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankTableUpdates.h"
#include "sms-bank/SMSBankTracking.h"
#include "sms-bank/SMSBankTypes.h"
#include "ui/Animator.h"
#include "ui/ClassRegistry.h"
#include "ui/InterfaceLoader.h"
#include "ui/NamedImages.h"

namespace {

// Changes x alone, keeping y and size, so it suits the horizontal slides below. A null view is
// skipped, which lets callers pass outlets that were not bound.
void moveTo(const std::shared_ptr<ui::View>& view, double x) {
    if (!view) return;
    auto frame = view->frame();
    frame.origin.x = x;
    view->setFrame(frame);
}

}  // namespace

// loadInterface insists on contentView_ alone, so code that uses the other outlets has to allow
// for null.
void AISMSBankBaseWallCell::bindInterface(ui::InterfaceBindings& b) {
    b.outlet("contentView", contentView_);
    b.outlet("headerView", headerView_);
    b.outlet("bodyView", bodyView_);
    b.outlet("footerView", footerView_);
    b.outlet("wallCellTableView", wallCellTableView_);
    b.outlet("headerButton", headerButton_);
    b.outlet("footerButton", footerButton_);
    b.outlet("backButton", backButton_);
    b.outlet("wallTitleLabel", wallTitleLabel_);
    b.outlet("wallTitleNarrowLabel", wallTitleNarrowLabel_);
    b.outlet("buttonTextLabel", buttonTextLabel_);
    b.outlet("cellBackground", cellBackground_);
    b.action("didPressHeaderButton", *this, &AISMSBankBaseWallCell::didPressHeaderButton);
    b.action("didPressFooterButton", *this, &AISMSBankBaseWallCell::didPressFooterButton);
}

// A callback that captures this result does not keep the card alive, but has to lock it and handle
// null. The static cast is enough because the view being shared is this card itself.
std::weak_ptr<AISMSBankBaseWallCell> AISMSBankBaseWallCell::weakSelf() {
    return std::static_pointer_cast<AISMSBankBaseWallCell>(sharedView());
}

// The class is picked by name at run time; a registered class that is not a card fails the cast
// and gives null. The caller must keep the host alive, since the card holds it weakly. A failed
// fetch still returns the card, only without rows.
std::shared_ptr<AISMSBankBaseWallCell> AISMSBankBaseWallCell::makeCard(
    const std::string& className, const std::shared_ptr<AISMSBankBaseWallCellDelegate>& host) {
    auto card = std::dynamic_pointer_cast<AISMSBankBaseWallCell>(ui::ClassRegistry::shared().create(className));
    if (!card || !card->loadInterface()) return nullptr;
    // Virtual, so a derived form can wire its table here, before performFetch reloads it.
    card->organizeCellAfterNibLoad();
    card->setFetchedResultsController(card->fetchedResultsControllerForWallCell());
    card->setDelegate(host);
    card->performFetch();
    return card;
}

// kInterfaceName is a constant of this class, not a virtual, so derived cards and the pick list
// load the same interface file. A load that succeeds without binding contentView_ also counts as
// failure.
bool AISMSBankBaseWallCell::loadInterface() {
    auto loaded = ui::InterfaceLoader::load(kInterfaceName, this);
    if (!loaded) core::Log::error(loaded.error().description());
    return loaded.ok() && contentView_;
}

void AISMSBankBaseWallCell::organizeCellAfterNibLoad() {
    if (!contentView_) return;
    // Zero width means nobody has sized the card: it takes kWidth and the content's height, and
    // the content is offset to (11, 5). A card sized beforehand, such as the pick list, keeps its
    // frame and has its content at the origin. A second call on the same card would therefore take
    // the other branch, as its width is then 282.
    if (frame().width() == 0) {
        setFrame({0, 0, kWidth, contentView_->frame().height()});
        contentView_->setFrame({11, 5, contentView_->frame().width(), contentView_->frame().height()});
    } else {
        contentView_->setFrame({0, 0, contentView_->frame().width(), contentView_->frame().height()});
    }
    // The slide parks the pick list to the right of the content and the form's views to the left;
    // without clipping they would show outside the card.
    contentView_->setClipsToBounds(true);
    if (wallCellTableView_) wallCellTableView_->setBackgroundColor(gfx::Color::clear());
    if (footerButton_)
        if (auto image = ui::NamedImages::image("button_orange.png"))
            footerButton_->setBackgroundImage(image->stretchable(30, 20));
}

// Meant to be called from a form's own organizeCellAfterNibLoad, once the outlets are bound.
void AISMSBankBaseWallCell::organizeForm(const std::string& titleKey, const std::string& buttonKey) {
    if (wallTitleLabel_) wallTitleLabel_->setText(rmLocalizedString(titleKey));
    if (buttonTextLabel_) buttonTextLabel_->setText(rmLocalizedString(buttonKey));
    if (wallCellTableView_) {
        auto self = weakSelf().lock();
        wallCellTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
        wallCellTableView_->setTableDelegate(self);
        // A form's table stays still inside the card; the pick list turns scrolling on for its own
        // table.
        wallCellTableView_->setScrollEnabled(false);
    }
    // The qualified calls bypass virtual dispatch. An override of organizeCellAfterNibLoad can
    // thus call organizeForm without recursing into itself.
    AISMSBankBaseWallCell::organizeCellAfterNibLoad();
    AISMSBankBaseWallCell::placeViews();
}

// Stacks header, body and footer, with the body taking the height left over. With content 300
// high, a header of 40 and a footer of 50, the body starts at 40 and is 210 high, and the footer
// starts at 250. If one of the four views is missing, nothing is moved and the content is not
// attached.
void AISMSBankBaseWallCell::placeViews() {
    if (!contentView_ || !headerView_ || !bodyView_ || !footerView_) return;
    const double header = headerView_->frame().height();
    const double footer = footerView_->frame().height();
    auto body = bodyView_->frame();
    bodyView_->setFrame({body.x(), header, body.width(), contentView_->frame().height() - footer - header});
    auto foot = footerView_->frame();
    footerView_->setFrame({foot.x(), bodyView_->frame().height() + header, foot.width(), foot.height()});
    footerView_->setHidden(false);
    // Makes the card the direct parent of its content view. The pick list finds its way back to
    // the card through exactly this parent link, so no view may be put in between.
    addSubview(contentView_);
}

// Has a side effect: each call for a class with an information entry sends a tracking event. Call
// it once per opening, not just to read the text. The virtual className picks the entry of the
// derived form.
std::string AISMSBankBaseWallCell::infoText() {
    auto info = SMSBankTracking::infoForClass(className());
    if (!info) return "";
    SMSBankTracking::send(info->subPath, "/Informasjon/", info->title);
    return rmLocalizedString(info->textKey);
}

void AISMSBankBaseWallCell::didPressHeaderButton(ui::InterfaceObject&) {
    auto panel = AISMSBankInfoView::load();
    if (!panel || !contentView_) return;
    panel->setFrame(contentView_->bounds());
    // Asked for after the checks above, so no event is sent when the panel cannot be shown.
    panel->setContentForInfoView(infoText());
    auto content = contentView_;
    // The panel is added inside the transition block so that the flip covers its appearance. The
    // block holds the content view and the panel themselves and does not depend on the card.
    ui::Animator::transition(content, AISMSBankInfoView::kFlipDuration, ui::AnimationOptions::TransitionFlipFromRight,
                             [content, panel] { content->addSubview(panel); });
}

// Creates the controller on first use. If the factory returns null, nothing is stored and the next
// call asks it again.
std::shared_ptr<store::FetchedResultsController> AISMSBankBaseWallCell::fetchedResultsController() {
    if (!fetchedResultsController_) setFetchedResultsController(fetchedResultsControllerForWallCell());
    return fetchedResultsController_;
}

void AISMSBankBaseWallCell::setFetchedResultsController(std::shared_ptr<store::FetchedResultsController> controller) {
    // The old controller is detached first, so that it cannot report changes to a card that now
    // shows another one's rows. Passing null therefore disconnects the card completely.
    if (fetchedResultsController_) fetchedResultsController_->setDelegate({});
    fetchedResultsController_ = std::move(controller);
    if (fetchedResultsController_)
        fetchedResultsController_->setDelegate(
            std::weak_ptr<store::FetchedResultsControllerDelegate>(weakSelf().lock()));
}

// Goes through the creating getter, so it works even if no controller was set. Without one the
// result is false and nothing is logged.
bool AISMSBankBaseWallCell::performFetch() {
    auto controller = fetchedResultsController();
    bool fetched = false;
    if (controller) {
        auto result = controller->performFetch();
        fetched = result.ok();
        if (!fetched)
            core::Log::write("Unresolved error " + result.error().description() + ", " + result.error().localizedDescription());
    }
    // Runs after success and failure alike, because the table's counts come from the controller
    // and may have changed either way.
    if (wallCellTableView_) wallCellTableView_->reloadData();
    return fetched;
}

// Translates the table's index path into the store's. There is no range check, so pass only paths
// the table got from the counts below. It reads the field directly and never creates a controller.
std::shared_ptr<store::ManagedObject> AISMSBankBaseWallCell::objectAtIndexPath(ui::IndexPath indexPath) const {
    if (!fetchedResultsController_) return nullptr;
    return fetchedResultsController_->objectAtIndexPath({indexPath.section, indexPath.row});
}

// Objects that are not form rows are left out, so a position in the result need not equal the
// table row.
std::vector<std::shared_ptr<APBankTableCell>> AISMSBankBaseWallCell::rows() const {
    std::vector<std::shared_ptr<APBankTableCell>> found;
    if (!fetchedResultsController_) return found;
    for (const auto& object : fetchedResultsController_->fetchedObjects())
        if (auto row = std::dynamic_pointer_cast<APBankTableCell>(object)) found.push_back(row);
    return found;
}

// Compares row objects by identity with what tableViewCellForRowAtIndexPath put in the cell. Only
// visible cells are searched, so null does not mean that the row is missing from the form.
std::shared_ptr<AISMSBankTableViewCell> AISMSBankBaseWallCell::visibleCellForRow(
    const std::shared_ptr<APBankTableCell>& row) const {
    if (!wallCellTableView_) return nullptr;
    for (const auto& cell : wallCellTableView_->visibleCells())
        if (auto typed = std::dynamic_pointer_cast<AISMSBankTableViewCell>(cell); typed && typed->contentObject() == row)
            return typed;
    return nullptr;
}

// A null row, an absent message and an empty one all give an empty string.
std::string AISMSBankBaseWallCell::messageFromMessageCell(const std::shared_ptr<APBankTableCell>& row) {
    auto message = row ? row->cellMessage() : std::nullopt;
    return message && !message->empty() ? *message : "";
}

// The host receives just the text and the secret flag. Page, path and applet title travel through
// the shared sender instead, so they have to be set before the host is called.
void AISMSBankBaseWallCell::sendSMSWithMessage(const std::string& message, const std::string& trackingPath,
                                               const std::string& pageName, const std::string& appletName,
                                               bool holdsSecret) {
    auto sender = BizMessageSMS::sharedInstance();
    sender->setPageForSendtSMS(pageName);
    sender->setPathForSendtSMS(trackingPath);
    sender->setAppletTitleForSendtSMS(appletName);
    if (auto host = delegate()) host->smsBankBaseWallCellDidWantToSendMessage(*this, message, holdsSecret);
}

void AISMSBankBaseWallCell::presentOnNavigationController(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto host = delegate()) host->smsBankBaseWallCellDidWantToPresentViewController(*this, screen);
}

std::size_t AISMSBankBaseWallCell::numberOfSectionsInTableView(ui::TableView&) {
    return fetchedResultsController_ ? fetchedResultsController_->sections().size() : 0;
}

std::size_t AISMSBankBaseWallCell::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    // The section check comes before the indexing below, so a section the controller does not have
    // counts as empty.
    if (!fetchedResultsController_ || section >= fetchedResultsController_->sections().size()) return 0;
    return fetchedResultsController_->sections()[section].numberOfObjects;
}

// Reuses a cell of the row's kind or loads a new one, then fills it in a fixed order: delegate,
// default relation, content, and last the form's own additions.
std::shared_ptr<ui::TableViewCell> AISMSBankBaseWallCell::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                        ui::IndexPath indexPath) {
    auto object = objectAtIndexPath(indexPath);
    const int kind = AISMSBankTableViewCell::cellTypeForObject(object);
    auto cell = std::dynamic_pointer_cast<AISMSBankTableViewCell>(
        table.dequeueReusableCellWithIdentifier(AISMSBankTableViewCell::cellIdentifierForCellType(kind)));
    if (!cell) cell = AISMSBankTableViewCell::loadCellWithObjectType(kind);
    // A kind the rows do not know gets an empty row.
    if (!cell) return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default,
                                                          AISMSBankTableViewCell::cellIdentifierForCellType(kind));
    // A host that does not implement the row cell's delegate gives null here.
    cell->setDelegate(std::dynamic_pointer_cast<AISMSBankTableViewCellDelegate>(delegate()));
    // Keeps the field of the password row built last, so passwordTextField() is null until the
    // table has built such a row.
    if (kind == SMSBankRowKindPassword) passwordTextField_ = cell->inputField();
    // Done before the cell gets its content; in the reverse order the cell could show the row as
    // it was before this call. Objects that are not form rows skip it.
    if (auto row = std::dynamic_pointer_cast<APBankTableCell>(object)) BizSMSBank::giveDefaultRelation(*row);
    cell->setContentObject(object);
    // Comes last because overrides read the cell's content object, as the pick list does to place
    // its check mark.
    fillCell(*cell);
    return cell;
}

// Rows with an input field take the focus, friend and account rows open the pick list, and plain
// rows go to the clickedCheckboxIndexPath hook, which the pick list overrides to take the choice.
// Other kinds are just deselected.
void AISMSBankBaseWallCell::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, false);
    switch (AISMSBankTableViewCell::cellTypeForObject(objectAtIndexPath(indexPath))) {
    case SMSBankRowKindMessage:
    case SMSBankRowKindAmount:
    case SMSBankRowKindAccountNumber:
    case SMSBankRowKindPassword:
        swapFirstResponderForIndexPath(indexPath);
        break;
    case SMSBankRowKindFriend:
    case SMSBankRowKindAccount:
        // Ends editing first, so no field keeps the focus underneath the list that slides over it.
        removeFirstResponder();
        addChecklistForIndexPathClicked(indexPath);
        break;
    case SMSBankRowKindPlain:
        clickedCheckboxIndexPath(indexPath);
        break;
    default:
        break;
    }
}

void AISMSBankBaseWallCell::swapFirstResponderForIndexPath(ui::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<AISMSBankTableViewCell>(wallCellTableView_->cellForRowAtIndexPath(indexPath));
    // A field that already has the focus is left alone, and a cell without a field is ignored.
    if (cell && cell->inputField() && !cell->inputField()->isFirstResponder()) cell->inputField()->becomeFirstResponder();
}

void AISMSBankBaseWallCell::removeFirstResponder() {
    if (wallCellTableView_) wallCellTableView_->endEditing(true);
}

// The steps depend on each other: frame, interface, layout, row, controller, fetch. A failure on
// the way drops the list before the card has changed.
void AISMSBankBaseWallCell::addChecklistForIndexPathClicked(ui::IndexPath indexPath) {
    auto row = std::dynamic_pointer_cast<APBankTableCell>(objectAtIndexPath(indexPath));
    // The card shows one list at a time; further taps are ignored until the closing slide has
    // ended.
    if (!row || checklistCell_) return;
    auto checklist = std::make_shared<AISMSBankChecklistWallCell>();
    // Set before organizing, so that the list takes the branch for a sized card and its content
    // starts at the origin.
    checklist->setFrame(frame());
    if (!checklist->loadInterface()) return;
    checklist->organizeCellAfterNibLoad();
    // Needs the loaded title label, and must precede the controller, whose entity and filter are
    // derived from this row.
    checklist->setBankTableCell(row);
    checklist->setFetchedResultsController(checklist->fetchedResultsControllerForWallCell());
    checklist->setDelegate(delegate());
    // A list whose fetch fails does not open (the failure is logged).
    if (!checklist->performFetch()) return;
    showChecklistCell(checklist);
}

void AISMSBankBaseWallCell::showChecklistCell(const std::shared_ptr<AISMSBankBaseWallCell>& checklist) {
    if (checklistCell_ || !checklist || !checklist->contentView() || !contentView_) return;
    // The card's view tree receives only the list's content view, so this pointer is what keeps
    // the list object itself alive to answer its table.
    checklistCell_ = checklist;
    const double width = contentView_->bounds().width();
    const double height = contentView_->bounds().height();
    auto listContent = checklist->contentView();
    listContent->removeFromSuperview();
    // Starts just beyond the right edge, outside the animation block. With a content width of 260
    // the list slides from x = 260 to 0, while each form view moves to minus its own width.
    listContent->setFrame({width, 0, width, height});
    contentView_->addSubview(listContent);
    if (auto table = checklist->wallCellTableView()) table->reloadData();
    ui::Animator::beginAnimations();
    ui::Animator::setAnimationDuration(kSlideDuration);
    ui::Animator::setAnimationBeginsFromCurrentState(true);
    moveTo(listContent, 0);
    for (const auto& view : {headerView_, bodyView_, std::static_pointer_cast<ui::View>(footerButton_),
                             std::static_pointer_cast<ui::View>(buttonTextLabel_)})
        if (view) moveTo(view, -view->frame().width());
    ui::Animator::commitAnimations();
}

// Reverses the slide but keeps the list until the animation stops, since its content is still on
// screen.
void AISMSBankBaseWallCell::hideChecklistCell() {
    if (!checklistCell_) return;
    auto listContent = checklistCell_->contentView();
    ui::Animator::beginAnimations();
    ui::Animator::setAnimationDuration(kSlideDuration);
    ui::Animator::setAnimationBeginsFromCurrentState(true);
    std::weak_ptr<AISMSBankBaseWallCell> weak = weakSelf();
    // The card may be gone when the animation ends, hence the weak capture.
    ui::Animator::setAnimationDidStop([weak](const std::string&, bool) {
        if (auto card = weak.lock()) card->hideChecklistAnimationStop();
    });
    if (listContent) moveTo(listContent, listContent->frame().width());
    moveTo(headerView_, 0);
    moveTo(bodyView_, 0);
    // The button and label return to fixed positions, not remembered ones, so moving them in the
    // interface file means changing these numbers too.
    moveTo(footerButton_, -3);
    moveTo(buttonTextLabel_, 20);
    ui::Animator::commitAnimations();
}

void AISMSBankBaseWallCell::hideChecklistAnimationStop() {
    // If closing was started twice, the later completion finds no list and returns.
    if (!checklistCell_) return;
    if (auto listContent = checklistCell_->contentView()) listContent->removeFromSuperview();
    // Detaches the controller from the list before the list is released.
    checklistCell_->setFetchedResultsController(nullptr);
    checklistCell_.reset();
    // Shows the new choice in the form row, which was set while the list covered it.
    if (wallCellTableView_) wallCellTableView_->reloadData();
}

// Opens the batch that controllerDidChangeContent closes. The two must stay paired, with the
// object and section changes in between.
void AISMSBankBaseWallCell::controllerWillChangeContent(store::FetchedResultsController&) {
    if (wallCellTableView_) wallCellTableView_->beginUpdates();
}

void AISMSBankBaseWallCell::controllerDidChangeObject(store::FetchedResultsController&,
                                                      const std::shared_ptr<store::ManagedObject>&,
                                                      std::optional<store::IndexPath> indexPath, ChangeType type,
                                                      std::optional<store::IndexPath> newIndexPath) {
    if (!wallCellTableView_) return;
    SMSBankTableUpdates::apply(*wallCellTableView_, type, indexPath, newIndexPath, ui::TableViewRowAnimation::None);
}

void AISMSBankBaseWallCell::controllerDidChangeSection(store::FetchedResultsController&, const store::FetchedResultsSection&,
                                                       std::size_t index, ChangeType type) {
    if (!wallCellTableView_) return;
    // Of the section changes only insertion and deletion touch the table.
    if (type == ChangeType::Insert) wallCellTableView_->insertSections({index}, ui::TableViewRowAnimation::Fade);
    if (type == ChangeType::Delete) wallCellTableView_->deleteSections({index}, ui::TableViewRowAnimation::Left);
}

void AISMSBankBaseWallCell::controllerDidChangeContent(store::FetchedResultsController&) {
    if (wallCellTableView_) wallCellTableView_->endUpdates();
}
