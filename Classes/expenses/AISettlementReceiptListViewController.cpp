/*
 * Lists the receipts of one settlement, shows their total and opens the editor for a new or chosen
 * receipt. A fetched results controller, built on first use from the settlement, supplies the
 * rows, the row count and the sum. Set the settlement before the view loads, because the query is
 * tied to the settlement held when it is built. Changes in the store come back through the three
 * controller callbacks at the end, which update the table and the total. Editors are pushed on the
 * parent's navigation controller, and the title and add button go into the parent's navigation
 * item.
 */
#include "expenses/AISettlementReceiptListViewController.h"

#include "VuzoRed/APCoreData.h"
#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/Log.h"
#include "currency-and-locations/BizCurrency.h"
#include "expenses/AISettlementReceiptCell.h"
#include "expenses/AISettlementReceiptEditViewController.h"
#include "expenses/BizReceipt.h"
#include "expenses/ExpenseEntityClasses.h"
#include "expenses/SettlementTracking.h"
#include "expenses/WeakScreenAction.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/NamedImages.h"

namespace {

// Grey level on a scale from 0 (black) to 1 (white); 0.863 is about 220 out of 255.
constexpr double kSeparatorWhite = 0.863;

}  // namespace

// The base class binds its own outlets first. The strings have to match the outlet names in the
// interface, and a field without a match can stay null, which is why the methods below test their
// labels and views before use.
void AISettlementReceiptListViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("receiptTableView", receiptTableView_);
    b.outlet("totalSettlementLabel", totalSettlementLabel_);
    b.outlet("totalSettlementPreLabel", totalSettlementPreLabel_);
    b.outlet("titleCurrencyLabel", titleCurrencyLabel_);
    b.outlet("settlementTitleLabel", settlementTitleLabel_);
    b.outlet("noReceiptsView", noReceiptsView_);
    b.outlet("noReceiptsTitleLabel", noReceiptsTitleLabel_);
    b.outlet("noReceiptsBodyLabel", noReceiptsBodyLabel_);
    b.outlet("numberOfParticipentsLabel", numberOfParticipentsLabel_);
    b.outlet("personsCounterImageView", personsCounterImageView_);
}

// Just stores the pointer. The query keeps the settlement it was built with, so call this before
// anything asks for fetchedResultsController().
void AISettlementReceiptListViewController::setSettlement(const std::shared_ptr<APSettlement>& settlement) {
    settlement_ = settlement;
}

// Called by the screen that contains this one. The navigation controller is kept for pushEditor,
// while the item is filled at once and not stored.
void AISettlementReceiptListViewController::setParentNavigationControllerAndNavigationItem(
    const std::shared_ptr<ui::NavigationController>& navigation, const std::shared_ptr<ui::NavigationItem>& item) {
    parentNavigationController_ = navigation;
    prepareViewController(item);
}

// Builds the controller once and then returns the same one. Without a settlement it returns null
// and caches nothing, so a later call can still build it. Building does not run the query:
// viewDidLoad does that with performFetch.
const std::shared_ptr<store::FetchedResultsController>& AISettlementReceiptListViewController::fetchedResultsController() {
    if (fetchedResultsController_ || !settlement_) return fetchedResultsController_;
    ExpenseEntityClasses::registerAll();
    store::FetchRequest request(APReceipt::kEntityName);
    // Limits the result to receipts whose settlement is this very object. The format is a fixed
    // text, so take() is used without testing for a parse error.
    request.predicate = store::Predicate::withFormat(
        "SELF.settlement == %@", {core::Value(std::static_pointer_cast<core::Object>(settlement_))}).take();
    // A later descriptor matters only where the earlier ones tie. Two receipts with the same title
    // are therefore ordered by amount, with the ascending flag off, so 200 comes before 50.
    request.sortDescriptors = {store::SortDescriptor{"title", true, true}, store::SortDescriptor{"title", true, false},
                               store::SortDescriptor{"amount", false, false}};
    fetchedResultsController_ = std::make_shared<store::FetchedResultsController>(
        request, APCoreData::sharedInstance()->managedObjectContext(), "", "");
    // The delegate has to be this same screen as a shared pointer, which is why it comes from
    // sharedController() and is cast back to the concrete type.
    fetchedResultsController_->setDelegate(
        std::dynamic_pointer_cast<AISettlementReceiptListViewController>(sharedController()));
    return fetchedResultsController_;
}

void AISettlementReceiptListViewController::viewDidLoad() {
    setNavigationIdent(std::string("SettlementReceiptListViewController"));
    if (totalSettlementPreLabel_) totalSettlementPreLabel_->setText(rmLocalizedString("SettlementReceiptListSumExpenditures"));
    if (titleCurrencyLabel_) titleCurrencyLabel_->setText(rmLocalizedString("CurrencyNOKKey"));
    if (noReceiptsTitleLabel_) noReceiptsTitleLabel_->setText(rmLocalizedString("SettlementNoReceiptsTitleKey"));
    if (noReceiptsBodyLabel_) noReceiptsBodyLabel_->setText(rmLocalizedString("SettlementNoReceiptsKey"));
    // The fetch runs before the table gets its data source, so the first row count already sees
    // the result. A failed fetch is logged and loading goes on. Without a settlement there is no
    // controller and the step is skipped.
    if (auto controller = fetchedResultsController())
        if (auto fetched = controller->performFetch(); !fetched) {
            const core::Error& error = fetched.error();
            core::Log::error(core::format("Unresolved error %@, %@", error.description(), core::Value(error.userInfo()).description()));
        }
    if (receiptTableView_) {
        auto self = std::dynamic_pointer_cast<AISettlementReceiptListViewController>(sharedController());
        receiptTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        receiptTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    AIBaseViewController::viewDidLoad();
}

// Works on the item it is given, which belongs to the containing screen; a null item is left
// alone.
void AISettlementReceiptListViewController::prepareViewController(const std::shared_ptr<ui::NavigationItem>& item) {
    if (!item) return;
    item->setTitleView(titleLabelWithText(rmLocalizedString("SettlementReceiptTitleKey")));
    auto add = barButtonItemWithImage(nullptr, ui::NamedImages::image("btn_add.png"),
                                      weakScreenAction(*this, &AISettlementReceiptListViewController::didPressAddReceiptButton));
    if (auto button = buttonOfItem(*add)) button->setAccessibilityIdentifier("settlementReceipts.add");
    item->setRightBarButtonItem(add);
}

void AISettlementReceiptListViewController::viewWillAppear(bool animated) {
    if (receiptTableView_) {
        receiptTableView_->setSeparatorColor(gfx::Color::fromWhite(kSeparatorWhite, 1));
        const auto& footer = receiptTableView_->tableFooterView();
        // The negative bottom inset takes the footer out of the normal scroll range: a footer 60
        // points high gives an inset of -60, so scrolling comes to rest at the last row. Without a
        // footer the inset is 0.
        receiptTableView_->setContentInset(gfx::EdgeInsets(0, 0, footer ? -footer->frame().height() : 0, 0));
    }
    // Title and total are refreshed on each appearance, since either may have changed while
    // another screen was in front.
    refreshHeaderView();
    refreshTotalSumLabel();
    AIBaseViewController::viewWillAppear(animated);
}

void AISettlementReceiptListViewController::viewDidAppear(bool animated) {
    // Has to come before the event is sent, because trackEventType reads the path and page that
    // this call chooses.
    setupTrackingPathAndPage();
    trackEventType(TrackingEventKindContent, "/");
    if (receiptTableView_) receiptTableView_->reloadData();
    AIBaseViewController::viewDidAppear(animated);
}

void AISettlementReceiptListViewController::refreshHeaderView() {
    if (!settlementTitleLabel_) return;
    const std::string title = settlement_ ? settlement_->title().value_or(std::string()) : std::string();
    // A missing title and an empty one are treated alike, and both show the "no title" text.
    settlementTitleLabel_->setText(title.empty() ? rmLocalizedString("ReceiptNoTitleKey") : title);
}

// Adds up the fetched receipts in decimal arithmetic, which avoids binary rounding of money. A
// receipt without an amount adds nothing: 100, none and 50.50 give 150.50. Without a settlement
// the result is 0.
core::Decimal AISettlementReceiptListViewController::calcTotalSum() {
    core::Decimal sum = *core::Decimal::fromString("0");
    if (auto controller = fetchedResultsController())
        for (const auto& object : controller->fetchedObjects())
            if (auto receipt = std::dynamic_pointer_cast<APReceipt>(object))
                if (auto amount = receipt->amount()) sum = sum + *amount;
    return sum;
}

void AISettlementReceiptListViewController::refreshTotalSumLabel() {
    if (totalSettlementLabel_) totalSettlementLabel_->setText(BizCurrency::stringFromNumber(calcTotalSum()));
}

void AISettlementReceiptListViewController::setupTrackingPathAndPage() {
    // Passes two pairs of path and page name, one for a new settlement and one for an existing
    // one. The navigation path decides between them, and the choice lands in trackMainPath_ and
    // trackPage_.
    SettlementTracking::choosePlace(navigationPath(), {"/VurIrorevuze/Nytt oppgjoer/Utlegg", "Nytt oppgjør"},
                                    {"/VurIrorevuze/Utlegg", "Utlegg"}, trackMainPath_, trackPage_);
}

void AISettlementReceiptListViewController::trackEventType(int kind, const std::string& endPath) {
    SettlementTracking::track(kind, trackMainPath_, endPath, trackPage_);
}

std::size_t AISettlementReceiptListViewController::numberOfSectionsInTableView(ui::TableView&) {
    auto controller = fetchedResultsController();
    return controller ? controller->sections().size() : 0;
}

// Besides answering the table, this switches between the list and the "no receipts" message, so
// the view follows the count whenever the table asks again. A section out of range, or a missing
// controller, counts as 0 rows.
std::size_t AISettlementReceiptListViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    auto controller = fetchedResultsController();
    std::size_t rows = 0;
    if (controller && section < controller->sections().size()) rows = controller->sections()[section].numberOfObjects;
    showTableOrMessage(rows);
    return rows;
}

// The two views are opposites: 0 rows hides the table and shows the message, while 1 or more does
// the reverse.
void AISettlementReceiptListViewController::showTableOrMessage(std::size_t rows) {
    if (receiptTableView_) receiptTableView_->setHidden(rows == 0);
    if (noReceiptsView_) noReceiptsView_->setHidden(rows != 0);
}

// Translates the table's index path into the store's own type. The result is null without a
// controller or when the object is not a receipt, and the callers here accept null.
std::shared_ptr<APReceipt> AISettlementReceiptListViewController::receiptAt(ui::IndexPath indexPath) {
    auto controller = fetchedResultsController();
    if (!controller) return nullptr;
    return std::dynamic_pointer_cast<APReceipt>(controller->objectAtIndexPath(store::IndexPath{indexPath.section, indexPath.row}));
}

// Writes a value to each label it finds, with a fallback where data is missing, because a reused
// cell still carries the texts of its former row.
void AISettlementReceiptListViewController::customizeCell(AISettlementReceiptCell& cell, const std::shared_ptr<APReceipt>& receipt) {
    if (!receipt) return;
    const std::string title = receipt->title().value_or(std::string());
    if (cell.titleLabel()) cell.titleLabel()->setText(title.empty() ? rmLocalizedString("ReceiptNoTitleKey") : title);
    if (cell.nameLabel()) cell.nameLabel()->setText(receipt->creditor() ? receipt->creditor()->fullName() : std::string());
    if (cell.personCountLabel()) cell.personCountLabel()->setText(core::format("%d", static_cast<int>(receipt->debtors().size())));
    // The currency text is fixed because the amount shown is in the local currency; the editor
    // converts foreign amounts when saving.
    if (cell.currencyLabel()) cell.currencyLabel()->setText(rmLocalizedString("CurrencyNOKKey"));
    // A missing amount is shown as zero, which agrees with calcTotalSum, where it adds nothing.
    if (cell.amountLabel()) cell.amountLabel()->setText(BizCurrency::stringFromNumber(receipt->amount().value_or(core::Decimal::zero())));
}

// Tries a reused cell first, then loads one from the interface, and as a last resort returns a
// plain cell so that the table never gets null. The plain cell has the same identifier; if it is
// dequeued later the cast fails and loading is tried again.
std::shared_ptr<ui::TableViewCell> AISettlementReceiptListViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                                        ui::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<AISettlementReceiptCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = firstInterfaceObject<AISettlementReceiptCell>(AISettlementReceiptCell::kInterfaceName);
        if (!cell) return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        // Must equal the identifier used for dequeuing above, or the loaded cell would not be
        // found again for reuse.
        cell->setReuseIdentifier(kCellIdentifier);
        // The arrow is added only when a cell is loaded, since a reused cell keeps it. The white
        // image is for the highlighted state.
        auto accessory = std::make_shared<ui::ImageView>(ui::NamedImages::image("accessorydisclosure_dark.png"));
        accessory->setHighlightedImage(ui::NamedImages::image("accessorydisclosure_white.png"));
        cell->setAccessoryView(accessory);
    }
    customizeCell(*cell, receiptAt(indexPath));
    return cell;
}

void AISettlementReceiptListViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                                      ui::IndexPath indexPath) {
    // Stripes the list by row number: rows 0, 2 and 4 get the darker 0.961, rows 1, 3 and 5 the
    // lighter 0.996. It is set at display time because a reused cell may come from a row of the
    // other shade.
    cell.setBackgroundColor(gfx::Color::fromWhite(indexPath.row % 2 == 1 ? 0.996 : 0.961, 1));
}

void AISettlementReceiptListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // Set before pushEditor, which asks for the path of the next screen; the add button uses a
    // different ident in the same position.
    setNavigationIdent(std::string("SettlementReceiptListViewControllerEdit"));
    pushEditor(receiptAt(indexPath), false);
}

std::string AISettlementReceiptListViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&,
                                                                                                            ui::IndexPath) {
    return rmLocalizedString("CommonDeleteKey");
}

void AISettlementReceiptListViewController::tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView&,
                                                                                        ui::TableViewCellEditingStyle style,
                                                                                        ui::IndexPath indexPath) {
    if (style != ui::TableViewCellEditingStyle::Delete) return;
    // Deletes the receipt in the store and leaves the table's rows alone. Rows are removed in
    // controllerDidChangeObject when the change is reported, so removing one here as well would
    // count it twice.
    if (auto receipt = receiptAt(indexPath)) BizReceipt::deleteReceipt(receipt);
    refreshHeaderView();
}

// Creates the receipt before the editor opens, so the editor always works on an existing object,
// new or old. Nothing happens if no receipt could be made.
void AISettlementReceiptListViewController::didPressAddReceiptButton(ui::InterfaceObject&) {
    auto receipt = BizReceipt::receipt();
    if (!receipt) return;
    // From here on the receipt matches the list's predicate, even though the user has not saved
    // anything in the editor.
    receipt->setSettlement(settlement_);
    // Everyone in the settlement starts as a sharer: with four persons the new receipt has four
    // debtors, and the user then unticks those who do not take part.
    if (settlement_) receipt->addDebtors(settlement_->persons());
    setNavigationIdent(std::string("SettlementReceiptListViewControllerNew"));
    pushEditor(receipt, true);
}

// Shared by the add button and row selection. Without a receipt or a parent navigation controller
// it does nothing. The editor is filled completely before the push, because its setters store
// values without refreshing the view.
void AISettlementReceiptListViewController::pushEditor(const std::shared_ptr<APReceipt>& receipt, bool isNew) {
    auto navigation = parentNavigationController();
    if (!receipt || !navigation) return;
    auto editor = std::make_shared<AISettlementReceiptEditViewController>();
    editor->setReceiptIsNew(isNew);
    editor->setReceipt(receipt);
    editor->setNavBarTitle(rmLocalizedString(isNew ? "ReceiptEditNewExpenseKey" : "ReceiptEditExpenseKey"));
    editor->setNavigationPath(navigationPathForNextScreen());
    navigation->pushViewController(editor, true);
}

// Opens a batch of row changes. The store's callbacks come in the order begin, any number of
// object changes, end, and changes_ relies on that order to keep the table in step with the
// fetched rows.
void AISettlementReceiptListViewController::controllerWillChangeContent(store::FetchedResultsController&) {
    changes_.begin(receiptTableView_.get());
}

// The first index path is the place before the change and the second the place after it, so an
// insertion has no old place and a deletion no new one.
void AISettlementReceiptListViewController::controllerDidChangeObject(store::FetchedResultsController&,
                                                                      const std::shared_ptr<store::ManagedObject>&,
                                                                      std::optional<store::IndexPath> indexPath,
                                                                      store::FetchedResultsControllerDelegate::ChangeType type,
                                                                      std::optional<store::IndexPath> newIndexPath) {
    changes_.apply(receiptTableView_.get(), type, indexPath, newIndexPath);
    // Recalculated for each reported object, so an added, deleted or edited amount shows in the
    // total without waiting for the screen to appear again.
    refreshTotalSumLabel();
}

// Closes the batch opened in controllerWillChangeContent; the two calls must stay paired on the
// same table.
void AISettlementReceiptListViewController::controllerDidChangeContent(store::FetchedResultsController&) {
    changes_.end(receiptTableView_.get());
}
