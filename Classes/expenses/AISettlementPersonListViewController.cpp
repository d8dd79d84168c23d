/*
 * Shows the persons of a settlement with what each owes or gets back, and lets the user add, open
 * or remove them. The screen works inside a parent, which hands over its navigation controller and
 * navigation item; that call also sets up the bar and, once there is a view, fetches and reloads.
 * Adding and removing change only the settlement, and the table follows when the fetched results
 * controller reports new content. Tracking needs viewDidAppear first, because the path and page
 * are chosen there.
 */
#include "expenses/AISettlementPersonListViewController.h"

#include "VuzoRed/APCoreData.h"
#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "expenses/AISettlementPersonCell.h"
#include "expenses/AISettlementPersonViewController.h"
#include "expenses/BizSettlement.h"
#include "expenses/SettlementColors.h"
#include "expenses/SettlementTracking.h"
#include "expenses/UnresolvedErrorLog.h"
#include "expenses/WeakScreenAction.h"
#include "persons/BizMessage.h"
#include "persons/BizPerson.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

void AISettlementPersonListViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("personTableView", personTableView_);
    b.outlet("noPersonsView", noPersonsView_);
    b.outlet("noPersonsTitleLabel", noPersonsTitleLabel_);
    b.outlet("noPersonsBodyLabel", noPersonsBodyLabel_);
}

void AISettlementPersonListViewController::setParentNavigationControllerAndNavigationItem(
    const std::shared_ptr<ui::NavigationController>& navigation, const std::shared_ptr<ui::NavigationItem>& item) {
    // Kept for later use: opening a person and presenting the chooser both go through the parent's
    // navigation controller, not one of this screen's own.
    parentNavigationController_ = navigation;
    prepareViewController(item);
}

const std::shared_ptr<store::FetchedResultsController>& AISettlementPersonListViewController::fetchedResultsController() {
    // Without a settlement the null member is returned and nothing is stored, so the next call
    // tries again. After that the same controller serves every caller.
    if (fetchedResultsController_ || !settlement_) return fetchedResultsController_;
    store::FetchRequest request(APPerson::kEntityName);
    // A person can belong to several settlements, so the test is whether the person's set contains
    // this one. Adding somebody to the settlement is what makes them match.
    request.predicate = store::Predicate::withFormat(
        "SELF.settlements CONTAINS %@", {core::Value(std::static_pointer_cast<core::Object>(settlement_))}).take();
    request.sortDescriptors = {store::SortDescriptor{"firstName", true, true}};
    fetchedResultsController_ = std::make_shared<store::FetchedResultsController>(
        request, APCoreData::sharedInstance()->managedObjectContext(), "", "");
    fetchedResultsController_->setDelegate(
        std::dynamic_pointer_cast<AISettlementPersonListViewController>(sharedController()));
    return fetchedResultsController_;
}

void AISettlementPersonListViewController::fetch() {
    if (auto controller = fetchedResultsController())
        if (auto fetched = controller->performFetch(); !fetched) logUnresolvedError(fetched.error());
}

void AISettlementPersonListViewController::viewDidLoad() {
    setNavigationIdent(std::string("SettlementPersonListViewController"));
    if (noPersonsTitleLabel_) noPersonsTitleLabel_->setText(rmLocalizedString("SettlementNoPersonsTitleKey"));
    if (noPersonsBodyLabel_) noPersonsBodyLabel_->setText(rmLocalizedString("SettlementNoPersonsKey"));
    if (personTableView_) {
        // Only the connections are made here. The fetch is left to prepareViewController, so the
        // rows depend on that call as well.
        auto self = std::dynamic_pointer_cast<AISettlementPersonListViewController>(sharedController());
        personTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        personTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    AIBaseViewController::viewDidLoad();
}

// Works in two halves. The bar is set up only when an item is given, and the table only when there
// is a view, so a call before the view exists prepares just the bar and a call with a null item
// just refreshes the list.
void AISettlementPersonListViewController::prepareViewController(const std::shared_ptr<ui::NavigationItem>& item) {
    if (item) {
        item->setTitleView(titleLabelWithText(rmLocalizedString("SettlementListTabPersonsKey")));
        auto add = barButtonItemWithImage(nullptr, ui::NamedImages::image("btn_addperson.png"),
                                          weakScreenAction(*this, &AISettlementPersonListViewController::didPressAddNewPerson));
        if (auto button = buttonOfItem(*add)) button->setAccessibilityIdentifier("settlementPersons.add");
        item->setRightBarButtonItem(add);
    }
    if (!view()) return;
    if (personTableView_) {
        personTableView_->setSeparatorColor(SettlementColors::separator());
        const auto& footer = personTableView_->tableFooterView();
        // The inset cancels the footer's height, so a footer of 12 points gives -12; with no
        // footer it is 0.
        personTableView_->setContentInset(gfx::EdgeInsets(0, 0, footer ? -footer->frame().height() : 0, 0));
    }
    fetch();
    // Running a fetch does not notify the delegate, so the table has to be told to read the new
    // result.
    if (personTableView_) personTableView_->reloadData();
}

void AISettlementPersonListViewController::viewDidAppear(bool animated) {
    if (personTableView_)
        if (auto selected = personTableView_->indexPathForSelectedRow()) personTableView_->deselectRowAtIndexPath(*selected, true);
    // Must come before track, which sends the path and page stored by this call.
    setupTrackingPathAndPage();
    track("/");
    AIBaseViewController::viewDidAppear(animated);
}

void AISettlementPersonListViewController::setupTrackingPathAndPage() {
    // The navigation path decides between the place for a new settlement and the ordinary one. The
    // choice lands in trackMainPath_ and trackPage_, where the later events of this screen pick it
    // up.
    SettlementTracking::choosePlace(navigationPath(), {"/VurIrorevuze/Nytt oppgjoer/Personer", "Nytt oppgjør"},
                                    {"/VurIrorevuze/Personer", "Personer"}, trackMainPath_, trackPage_);
}

// The main paths have no closing slash, so each end passed in starts with one, as in "/Person/".
void AISettlementPersonListViewController::track(const std::string& end) {
    SettlementTracking::track(TrackingEventKindContent, trackMainPath_, end, trackPage_);
}

void AISettlementPersonListViewController::didPressAddNewPerson(ui::InterfaceObject&) {
    track("/LeggTilPerson/");
    // The chooser is a shared object that other screens may have used, so its delegate and its
    // presenting screen are set on each press, before it is shown. The answer comes back through
    // didSelectPerson.
    auto chooser = BizMessage::sharedInstance();
    chooser->setDelegate(std::dynamic_pointer_cast<AISettlementPersonListViewController>(sharedController()));
    auto navigation = parentNavigationController();
    chooser->setViewToPresentePickerIn(navigation ? navigation->visibleViewController() : nullptr);
    chooser->showActionSheetWithButtons(0, 0);
}

void AISettlementPersonListViewController::didSelectPerson(const std::shared_ptr<APPerson>& person) {
    // An empty new person comes back as nothing.
    if (!person || !settlement_) return;
    // No table work is needed here: the person now matches the query, and the row appears through
    // controllerDidChangeContent.
    settlement_->addPersonsObject(person);
}

std::size_t AISettlementPersonListViewController::numberOfSectionsInTableView(ui::TableView&) {
    auto controller = fetchedResultsController();
    const std::size_t sections = controller ? controller->sections().size() : 0;
    // Answering the table's question also decides whether the table shows: with no sections, as
    // when there is no controller, it is hidden. Each reload asks again and so refreshes this.
    if (personTableView_) personTableView_->setHidden(sections == 0);
    return sections;
}

std::size_t AISettlementPersonListViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    auto controller = fetchedResultsController();
    std::size_t rows = 0;
    if (controller && section < controller->sections().size()) rows = controller->sections()[section].numberOfObjects;
    // The hint stays visible for 0 rows and for 1, and disappears from 2 rows on, so a person
    // alone in the settlement still sees it.
    if (noPersonsView_) noPersonsView_->setHidden(rows > 1);
    return rows;
}

// Null when there is no controller or the object is no APPerson; the methods that use the result
// test for it.
std::shared_ptr<APPerson> AISettlementPersonListViewController::personAt(ui::IndexPath indexPath) {
    auto controller = fetchedResultsController();
    if (!controller) return nullptr;
    return std::dynamic_pointer_cast<APPerson>(controller->objectAtIndexPath(store::IndexPath{indexPath.section, indexPath.row}));
}

void AISettlementPersonListViewController::customizeCell(AISettlementPersonCell& cell, const std::shared_ptr<APPerson>& person) {
    if (!person) return;
    if (cell.nameLabel()) cell.nameLabel()->setText(person->fullName());
    // Showing the status also affects layout: the cell then keeps the name at its original height
    // instead of centring it.
    if (cell.statusLabel()) cell.statusLabel()->setHidden(false);
    // The sign picks the text and colour, and the amount is shown without it. A balance of -150
    // reads as having to pay 150, one of 80 as having 80 extra, and 0 as even with an amount of 0.
    const core::Decimal balance = BizSettlement::balanceForPerson(person, settlement_);
    const core::Decimal zero = core::Decimal::zero();
    core::Decimal shown = zero;
    std::string statusKey = "SettlementPersonAreEvenKey";
    if (balance < zero) {
        cell.setLabelColor(SettlementColors::owes());
        // setLabelColor has just painted the name as well, so the name gets its own colour back
        // after it, here and in the other two branches. In the reverse order the name would take
        // the balance colour.
        if (cell.nameLabel()) cell.nameLabel()->setTextColor(SettlementColors::name());
        statusKey = "SettlementPersonHasToPayKey";
        shown = BizSettlement::absFromDecimal(balance);
    } else if (balance > zero) {
        cell.setLabelColor(SettlementColors::getsBack());
        if (cell.nameLabel()) cell.nameLabel()->setTextColor(SettlementColors::name());
        statusKey = "SettlementPersonHasExtraKey";
        shown = balance;
    } else {
        cell.setLabelColor(SettlementColors::even());
        if (cell.nameLabel()) cell.nameLabel()->setTextColor(SettlementColors::name());
    }
    if (cell.statusLabel()) cell.statusLabel()->setText(rmLocalizedString(statusKey));
    cell.setAmount(shown);
    if (cell.phoneImageView()) cell.phoneImageView()->setHidden(person->phoneNumber().value_or("").empty());
    // An address needs at least 4 characters for its icon: "a@b" has 3 and hides it, "a@bc" shows
    // it. A missing address counts as empty, as does a missing phone number above.
    if (cell.emailImageView()) cell.emailImageView()->setHidden(person->emailAddress().value_or("").size() < 4);
}

std::shared_ptr<ui::TableViewCell> AISettlementPersonListViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                                       ui::IndexPath indexPath) {
    auto reused = table.dequeueReusableCellWithIdentifier(AISettlementPersonCell::kInterfaceName);
    auto cell = reused ? reused : AISettlementPersonCell::makeWithDisclosure();
    // A plain fallback cell fails this cast and is returned without content.
    if (auto personCell = std::dynamic_pointer_cast<AISettlementPersonCell>(cell)) customizeCell(*personCell, personAt(indexPath));
    return cell;
}

void AISettlementPersonListViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                                     ui::IndexPath indexPath) {
    cell.setBackgroundColor(SettlementColors::rowBackground(indexPath.row));
}

void AISettlementPersonListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // Sent before the checks, so a tap is counted even if no screen can be opened.
    track("/Person/");
    auto navigation = parentNavigationController();
    auto person = personAt(indexPath);
    if (!navigation || !person) return;
    auto screen = std::make_shared<AISettlementPersonViewController>();
    screen->setPerson(person);
    screen->setSettlement(settlement_);
    screen->setNavigationPath(navigationPathForNextScreen());
    navigation->pushViewController(screen, true);
}

bool AISettlementPersonListViewController::tableViewCanEditRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    auto person = personAt(indexPath);
    // The owner's row cannot be deleted. The comparison is between pointers, so it holds as long
    // as the fetch and BizPerson::owner() give the same object. A row without a person is not
    // editable either.
    return person && person != BizPerson::owner();
}

std::string AISettlementPersonListViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&,
                                                                                                           ui::IndexPath) {
    return rmLocalizedString("CommonDeleteKey");
}

void AISettlementPersonListViewController::tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView& table,
                                                                                       ui::TableViewCellEditingStyle style,
                                                                                       ui::IndexPath indexPath) {
    // The edit rule is checked again here, so a delete request for the owner's row does nothing
    // even if it gets this far.
    if (style != ui::TableViewCellEditingStyle::Delete || !tableViewCanEditRowAtIndexPath(table, indexPath)) return;
    // The row is not taken out of the table by hand; it goes when the fetch reports the change and
    // the table reloads.
    BizSettlement::removePerson(personAt(indexPath), settlement_);
}

void AISettlementPersonListViewController::controllerDidChangeContent(store::FetchedResultsController&) {
    // A full reload makes the table ask for its sections and rows again, which also updates the
    // hidden state of the table and of the hint, and it redraws the balances of the visible rows.
    if (personTableView_) personTableView_->reloadData();
}
