/*
 * Runs the settlement list from a fetched results controller, which supplies the rows and reports
 * later inserts and deletions back to this class. Loading fetches first and then sets the footer
 * buttons from the row count. Adding and deleting touch the managed object context, and the table
 * follows through the change callbacks rather than being edited directly. An inserted settlement
 * is remembered until the list appears again, which then opens it, unless the editor reports an
 * abort. Appearing and disappearing also decide when the applet has been closed and its data can
 * be saved and released.
 */
#include "expenses/AISettlementListViewController.h"

#include "VuzoRed/APCoreData.h"
#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/Log.h"
#include "expenses/AISettlementCell.h"
#include "expenses/AISettlementEditViewController.h"
#include "expenses/AISettlementViewController.h"
#include "expenses/BizReceipt.h"
#include "expenses/BizSettlement.h"
#include "expenses/ExpenseEntityClasses.h"
#include "expenses/SettlementDateText.h"
#include "expenses/SettlementTracking.h"
#include "expenses/WeakScreenAction.h"
#include "persons/AIPersonEditStyle.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/BizPerson.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AIHelpViewController.h"
#include "shell/AINavigationBar.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/AlertView.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

constexpr double kSeparatorWhite = 0.863;

}  // namespace

// The strings must match the outlet and action names in the interface description. An outlet may
// stay null, which is why the methods below test the views before using them.
void AISettlementListViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("settlementTableView", settlementTableView_);
    b.outlet("emptyImageView", emptyImageView_);
    b.outlet("messageLabel", messageLabel_);
    b.outlet("settlementButton", settlementButton_);
    b.outlet("bigSettlementButton", bigSettlementButton_);
    b.outlet("editButton", editButton_);
    b.action("didPressAddButton", *this, &AISettlementListViewController::didPressAddButton);
    b.action("didPressEditButton", *this, &AISettlementListViewController::didPressEditButton);
    b.action("didPressHelpButton", *this, &AISettlementListViewController::didPressHelpButton);
}

// Builds the controller once and hands out the same one until leaveApplet drops it. The entity
// classes are registered before the request names its entity. Building does not fetch:
// prepareViewController does that, and until then there are no rows to count.
const std::shared_ptr<store::FetchedResultsController>& AISettlementListViewController::fetchedResultsController() {
    if (fetchedResultsController_) return fetchedResultsController_;
    ExpenseEntityClasses::registerAll();
    store::FetchRequest request(APSettlement::kEntityName);
    request.sortDescriptors.push_back(store::SortDescriptor{"title", true, true});
    fetchedResultsController_ = std::make_shared<store::FetchedResultsController>(
        request, APCoreData::sharedInstance()->managedObjectContext(), "", kCacheName);
    fetchedResultsController_->setDelegate(std::dynamic_pointer_cast<AISettlementListViewController>(sharedController()));
    return fetchedResultsController_;
}

// Supplies the main path shared by the settlement screens, so callers pass just the tail, such as
// "/Hjelp/", and a title.
void AISettlementListViewController::track(int kind, const std::string& end, const std::string& title) {
    SettlementTracking::track(kind, SettlementTracking::kMainPath, end, title);
}

// The order counts: prepareViewController performs the fetch, and updateFooterButtons then reads
// the row count from it. Swapped, the buttons would be set for an empty list whatever the store
// holds.
void AISettlementListViewController::viewDidLoad() {
    setNavigationIdent(std::string("SettlementListViewController"));
    adoptNavigationControllerBar();
    if (messageLabel_) messageLabel_->setText(rmLocalizedString("SettlementListNoSettlementsKey"));
    // Both buttons start a new settlement and share one title, since updateFooterButtons shows one
    // of them at a time.
    for (const auto& button : {settlementButton_, bigSettlementButton_})
        if (button) button->setTitle(rmLocalizedString("SettlementListNewSettlementKey"), ui::ControlStateNormal);
    // May be null when no owner exists yet; finishedOpenAnimation then creates one.
    owner_ = BizPerson::owner();
    prepareViewController();
    updateFooterButtons();
    AIAppletBaseViewController::viewDidLoad();
}

void AISettlementListViewController::prepareViewController() {
    setTitle(rmLocalizedString("SettlementListTitleKey"));
    auto help = barButtonItemWithImage(nullptr, ui::NamedImages::image("btn_help.png"),
                                       weakScreenAction(*this, &AISettlementListViewController::didPressHelpButton));
    if (auto button = buttonOfItem(*help)) button->setAccessibilityIdentifier("settlementList.help");
    navigationItem()->setRightBarButtonItem(help);
    if (settlementTableView_) {
        auto footer = std::make_shared<ui::ImageView>(ui::NamedImages::image("TuvTableBottomShadow.png"));
        settlementTableView_->setTableFooterView(footer);
        // The negative bottom inset takes the footer's height back out of the scrollable length.
        // With a shadow image 10 points high the inset is -10, so the last row can rest at the
        // bottom edge with the shadow beyond it.
        settlementTableView_->setContentInset(gfx::EdgeInsets(0, 0, -footer->frame().height(), 0));
        settlementTableView_->setSeparatorColor(gfx::Color::fromWhite(kSeparatorWhite, 1));
        // The table needs shared pointers to this object. One cast from the shared controller
        // gives them, and the two static casts then select the data source and delegate bases.
        auto self = std::dynamic_pointer_cast<AISettlementListViewController>(sharedController());
        settlementTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        settlementTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    // A failed fetch is logged with its details and the screen carries on, so the reload below
    // runs in either case.
    if (auto fetched = fetchedResultsController()->performFetch(); !fetched) {
        const core::Error& error = fetched.error();
        core::Log::error(core::format("AISettlementListViewController: Unresolved error %@, %@", error.description(),
                                      core::Value(error.userInfo()).description()));
    }
    if (settlementTableView_) settlementTableView_->reloadData();
}

// Counts the first section alone and gives 0 when there are no sections, as before the first
// fetch. It goes through the accessor and may therefore create the controller.
std::size_t AISettlementListViewController::settlementCount() {
    const auto& sections = fetchedResultsController()->sections();
    return sections.empty() ? 0 : sections.front().numberOfObjects;
}

// With no settlements the big button stands alone; from the first settlement on, the small button
// and the edit button replace it.
void AISettlementListViewController::updateFooterButtons() {
    const bool none = settlementCount() == 0;
    if (bigSettlementButton_) bigSettlementButton_->setHidden(!none);
    if (settlementButton_) settlementButton_->setHidden(none);
    if (editButton_) editButton_->setHidden(none);
}

// Takes the title from the table's real editing state, so it can be called after any change. While
// the table is editing, a call also tracks the edit event, so this is more than a title update. A
// missing table counts as not editing.
void AISettlementListViewController::refreshEditButton() {
    if (!editButton_) return;
    if (settlementTableView_ && settlementTableView_->isEditing()) {
        editButton_->setTitle(rmLocalizedString("SettlementListDoneKey"), ui::ControlStateNormal);
        track(TrackingEventKindAction, "/Rediger/", "Rediger");
        return;
    }
    editButton_->setTitle(rmLocalizedString("SettlementListEditKey"), ui::ControlStateNormal);
}

std::shared_ptr<AISettlementViewController> AISettlementListViewController::settlementScreen(
    const std::shared_ptr<APSettlement>& settlement) {
    auto screen = std::make_shared<AISettlementViewController>();
    screen->setSettlement(settlement);
    return screen;
}

// Second half of adding a settlement: controllerDidChangeObject remembered the insert, and the
// list now reappears as the editor closes. The screen takes the settlement before the member is
// cleared, and clearing comes before the push so that coming back later does not open it again.
// The push is not animated, so the new settlement shows at once.
void AISettlementListViewController::viewWillAppear(bool animated) {
    if (recentlyAddedSettlement_) {
        auto screen = settlementScreen(recentlyAddedSettlement_);
        screen->setHideNavigationBarOnLoad(true);
        recentlyAddedSettlement_.reset();
        push(screen, false);
    }
    AIAppletBaseViewController::viewWillAppear(animated);
    // Picks up titles, dates and participants changed on screens that covered the list.
    if (settlementTableView_) settlementTableView_->reloadData();
}

void AISettlementListViewController::viewDidAppear(bool animated) {
    AIAppletBaseViewController::viewDidAppear(animated);
    // Remembered for viewDidDisappear, which compares it with the state at that time to tell a
    // closed applet from a covered list.
    if (auto navigation = navigationController()) presentedInApplet_ = navigation->presentingViewController() != nullptr;
    // Asked at every appearance; the answer from BizReceipt alone decides whether the introduction
    // is shown. The alert has no delegate and just a cancel button, so nothing waits for its
    // dismissal.
    if (BizReceipt::isFirstTimeOpeningSettlement()) {
        auto alert = std::make_shared<ui::AlertView>(rmLocalizedString("FirstTimeGalleryTitleKey"),
                                                     rmLocalizedString("FirstTimeSettlementMessageKey"),
                                                     std::weak_ptr<ui::AlertViewDelegate>(),
                                                     rmLocalizedString("FirstTimeCancelKey"), std::vector<std::string>{});
        alert->show();
    }
    if (settlementTableView_) {
        if (auto selected = settlementTableView_->indexPathForSelectedRow()) settlementTableView_->deselectRowAtIndexPath(*selected, true);
        // Taps must get through in edit mode, because tableViewDidSelectRowAtIndexPath opens the
        // settlement editor there instead of the settlement itself.
        settlementTableView_->setAllowsSelectionDuringEditing(true);
    }
    // The callback holds a weak pointer, so the registration does not keep the screen alive. If
    // the screen is gone, the lock gives null, the cast gives null too and the notification is
    // ignored.
    std::weak_ptr<core::Object> weak = weak_from_this();
    openAnimationObserver_ = core::NotificationCenter::defaultCenter().addObserver(
        AIAppletTransitionViewController::kFinishedOpenAnimationNotification, nullptr, [weak](const core::Notification&) {
            auto strong = weak.lock();
            if (auto* self = dynamic_cast<AISettlementListViewController*>(strong.get())) self->finishedOpenAnimation();
        });
    refreshEditButton();
}

void AISettlementListViewController::viewDidDisappear(bool animated) {
    AIAppletBaseViewController::viewDidDisappear(animated);
    // An empty token replaces the one taken in viewDidAppear, so the opening animation is listened
    // for while the list is on screen.
    openAnimationObserver_ = core::ObserverToken();
    // Gone with the applet once its stack is no longer presented.
    auto navigation = navigationController();
    // A pushed screen also makes the list disappear, but the stack is still presented then and
    // nothing is released. After the applet is dismissed there is no presenting controller, or no
    // stack at all, and leaveApplet runs.
    if (presentedInApplet_ && !(navigation && navigation->presentingViewController())) leaveApplet();
}

// Clearing the flag first makes this run once for each time the list was seen presented. The cache
// is deleted under the name the controller was created with, and the next call of
// fetchedResultsController builds a new controller.
void AISettlementListViewController::leaveApplet() {
    presentedInApplet_ = false;
    store::FetchedResultsController::deleteCacheWithName(kCacheName);
    APCoreData::sharedInstance()->saveDataContext();
    fetchedResultsController_.reset();
}

// Without an owner it creates a person, marks it as the owner and opens the profile editor on it.
// This waits for the opening animation, so that the modal editor is not presented in the middle of
// the transition.
void AISettlementListViewController::finishedOpenAnimation() {
    if (!owner()) {
        auto person = BizPerson::person();
        person->setIsOwner(true);
        owner_ = person;
        auto editor = std::make_shared<AIPersonEditViewController>();
        editor->view()->setFrame(view()->bounds());
        editor->setPerson(person);
        editor->setBaseDelegate(std::dynamic_pointer_cast<AIBaseViewControllerDelegate>(sharedController()));
        editor->setEditStyle(AIPersonEditStyleFirstOwnProfile);
        // The editor goes into a new modal stack and not through push, so its navigation path is
        // set here from the current stack.
        if (auto base = std::dynamic_pointer_cast<AIBaseNavigationController>(navigationController()))
            base->setNavigationPathForViewController(*editor);
        // The qualified name calls the ui::ViewController version directly and skips any override
        // in the classes between, unlike the other modal screens in this class.
        ui::ViewController::presentModalViewController(std::make_shared<AIBaseNavigationController>(editor), true);
    }
    refreshEditButton();
}

void AISettlementListViewController::closeView() {
    if (auto navigation = navigationController()) navigation->dismissModalViewControllerAnimated(true);
}

std::size_t AISettlementListViewController::numberOfSectionsInTableView(ui::TableView&) {
    return fetchedResultsController()->sections().size();
}

// Besides counting, this switches between table and empty message, so each reload brings them up
// to date. Zero rows hide the table and show the label and image; three rows do the reverse. A
// section past the end counts as zero rows.
std::size_t AISettlementListViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    const auto& sections = fetchedResultsController()->sections();
    const std::size_t rows = section < sections.size() ? sections[section].numberOfObjects : 0;
    if (rows == 0) refreshEditButton();
    if (settlementTableView_) settlementTableView_->setHidden(rows == 0);
    if (messageLabel_) messageLabel_->setHidden(rows != 0);
    if (emptyImageView_) emptyImageView_->setHidden(rows != 0);
    return rows;
}

// Translates the table's index path into the store's, section for section and row for row. The
// result is null when the object there is not an APSettlement, so callers test it.
std::shared_ptr<APSettlement> AISettlementListViewController::settlementAt(ui::IndexPath indexPath) {
    return std::dynamic_pointer_cast<APSettlement>(
        fetchedResultsController()->objectAtIndexPath(store::IndexPath{indexPath.section, indexPath.row}));
}

void AISettlementListViewController::customizeCell(AISettlementCell& cell, const std::shared_ptr<APSettlement>& settlement) {
    if (!settlement) return;
    const std::string title = settlement->title().value_or(std::string());
    // A missing title and an empty one are treated alike and show the placeholder text.
    if (cell.titleLabel()) cell.titleLabel()->setText(title.empty() ? rmLocalizedString("ReceiptNoTitleKey") : title);
    if (cell.personCountLabel())
        cell.personCountLabel()->setText(core::format("%d", static_cast<int>(settlement->persons().size())));
    if (cell.dateLabel()) cell.dateLabel()->setText(SettlementDateText::text(settlement->creationDate()));
}

std::shared_ptr<ui::TableViewCell> AISettlementListViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                                 ui::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<AISettlementCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    // Accessories and reuse identifier are set when a cell is first loaded and survive its reuse;
    // customizeCell fills in what differs from row to row. Without the identifier a loaded cell
    // could not be found again by the dequeue above.
    if (!cell) {
        cell = firstInterfaceObject<AISettlementCell>(AISettlementCell::kInterfaceName);
        // If the interface cannot be loaded, a plain cell keeps the table working, since it must
        // get a cell for each row it asks about.
        if (!cell) return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setReuseIdentifier(kCellIdentifier);
        cell->setEditingAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        auto accessory = std::make_shared<ui::ImageView>(ui::NamedImages::image("accessorydisclosure_dark.png"));
        accessory->setHighlightedImage(ui::NamedImages::image("accessorydisclosure_white.png"));
        cell->setAccessoryView(accessory);
    }
    customizeCell(*cell, settlementAt(indexPath));
    return cell;
}

void AISettlementListViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                               ui::IndexPath indexPath) {
    // Rows alternate in shade by position: rows 0 and 2 get the lighter 0.996, rows 1 and 3 the
    // darker 0.961.
    cell.setBackgroundColor(gfx::Color::fromWhite(indexPath.row % 2 == 1 ? 0.961 : 0.996, 1));
}

void AISettlementListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    auto settlement = settlementAt(indexPath);
    if (!settlement) return;
    // In edit mode a tap edits the existing settlement. Unlike in didPressAddButton, the editor
    // gets no delegate and is not marked as new, and it is pushed on this stack instead of
    // presented.
    if (table.isEditing()) {
        setNavigationIdent(std::string("SettlementEditViewController"));
        auto editor = std::make_shared<AISettlementEditViewController>();
        editor->setSettlement(settlement);
        push(editor, true);
        return;
    }
    setNavigationIdent(std::string("SettlementListViewControllerEdit"));
    push(settlementScreen(settlement), true);
}

// Falls back to a plain navigation controller, and does nothing when the list is in no stack.
void AISettlementListViewController::push(const std::shared_ptr<ui::ViewController>& screen, bool animated) {
    // The base stack gives the screen its navigation path, which its tabs track by.
    if (auto base = std::dynamic_pointer_cast<AIBaseNavigationController>(navigationController()))
        base->pushViewController(screen, animated);
    else if (auto navigation = navigationController())
        navigation->pushViewController(screen, animated);
}

std::string AISettlementListViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&,
                                                                                                     ui::IndexPath) {
    return rmLocalizedString("CommonDeleteKey");
}

// Deletes from the context and leaves the table alone. The row goes when the fetched results
// controller reports the deletion to controllerDidChangeObject; removing it here as well would
// remove it twice.
void AISettlementListViewController::tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView&,
                                                                                 ui::TableViewCellEditingStyle style,
                                                                                 ui::IndexPath indexPath) {
    if (style != ui::TableViewCellEditingStyle::Delete) return;
    if (auto settlement = settlementAt(indexPath)) APCoreData::sharedInstance()->managedObjectContext()->deleteObject(settlement);
}

void AISettlementListViewController::didPressAddButton(ui::InterfaceObject&) {
    setNavigationIdent(std::string("SettlementListViewControllerNew"));
    auto navigation = firstInterfaceObject<ui::NavigationController>("AINavigationViewController");
    auto settlement = BizSettlement::settlement();
    if (!navigation || !settlement) return;
    auto editor = std::make_shared<AISettlementEditViewController>();
    // Makes the editor report an abort to didAbortCreatingSettlement, which keeps the discarded
    // settlement from being opened.
    editor->setDelegate(std::dynamic_pointer_cast<AISettlementEditViewControllerDelegate>(sharedController()));
    editor->setSettlement(settlement);
    editor->setIsNewSettlement(true);
    navigation->setViewControllers({editor});
    // The user takes part in a new settlement from the start, if an owner is known.
    if (auto person = owner()) settlement->addPersonsObject(person);
    presentModalViewController(navigation, true);
    track(TrackingEventKindContent, "/Nytt oppgjoer/", "Nytt oppgjør");
}

// The insert was already remembered when the settlement was created. Without this reset,
// viewWillAppear would open a settlement the user has given up.
void AISettlementListViewController::didAbortCreatingSettlement(const std::shared_ptr<APSettlement>&) {
    recentlyAddedSettlement_.reset();
}

// Entering edit mode is tracked inside refreshEditButton, so just leaving it is tracked here. The
// button is refreshed after the toggle because its title depends on the new state.
void AISettlementListViewController::didPressEditButton(ui::InterfaceObject&) {
    if (!settlementTableView_) return;
    settlementTableView_->setEditing(!settlementTableView_->isEditing(), true);
    refreshEditButton();
    if (!settlementTableView_->isEditing()) track(TrackingEventKindAction, "/Rediger/Ferdig/", "Rediger");
}

void AISettlementListViewController::didPressHelpButton(ui::InterfaceObject&) {
    auto help = std::make_shared<AIHelpViewController>();
    help->setHTMLString(rmLocalizedString("SettlementHelpKey"));
    presentModalViewController(std::make_shared<AIBaseNavigationController>(help), true);
    track(TrackingEventKindContent, "/Hjelp/", "Hjelp");
}

// Opens a batch of row changes that controllerDidChangeObject fills and controllerDidChangeContent
// closes; the three must stay paired around the same table.
void AISettlementListViewController::controllerWillChangeContent(store::FetchedResultsController&) {
    changes_.begin(settlementTableView_.get());
}

void AISettlementListViewController::controllerDidChangeObject(store::FetchedResultsController&,
                                                               const std::shared_ptr<store::ManagedObject>& object,
                                                               std::optional<store::IndexPath> indexPath,
                                                               store::FetchedResultsControllerDelegate::ChangeType type,
                                                               std::optional<store::IndexPath> newIndexPath) {
    using ChangeType = store::FetchedResultsControllerDelegate::ChangeType;
    changes_.apply(settlementTableView_.get(), type, indexPath, newIndexPath);
    // The latest insert wins: if two arrive before the list appears again, the second is the one
    // opened.
    if (type == ChangeType::Insert) recentlyAddedSettlement_ = std::dynamic_pointer_cast<APSettlement>(object);
    if (type == ChangeType::Delete) track(TrackingEventKindAction, "/Rediger/Slett/", "Rediger");
    // Updates and moves leave the number of settlements as it was, so the buttons need no change.
    if (type != ChangeType::Insert && type != ChangeType::Delete) return;
    // Deleting the last settlement ends edit mode, as there is nothing left to edit. It happens
    // before refreshEditButton, which would otherwise still see an editing table and show the done
    // title.
    if (settlementCount() == 0 && settlementTableView_) settlementTableView_->setEditing(false, false);
    updateFooterButtons();
    refreshEditButton();
}

void AISettlementListViewController::controllerDidChangeContent(store::FetchedResultsController&) {
    changes_.end(settlementTableView_.get());
}
