/*
 * Lists the receipts that have the given person as creditor within the given settlement.
 * viewDidLoad builds the query through fetchedResultsController(), runs it and then connects the
 * table, which reads its rows back through receiptAt. Later changes in the store reach the table
 * through the three controller callbacks and changes_, while the sum is worked out separately on
 * each appearance. Person and settlement have to be set before the view loads, because without
 * both there is no query and the list stays empty.
 */
#include "expenses/AISettlementPersonExpensesViewController.h"

#include "VuzoRed/APCoreData.h"
#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingEventKind.h"
#include "VuzoRed/TrackingPathConstants.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "currency-and-locations/BizCurrency.h"
#include "expenses/AISettlementPersonCell.h"
#include "expenses/AISettlementReceiptEditViewController.h"
#include "expenses/BizSettlement.h"
#include "expenses/SettlementColors.h"
#include "expenses/SettlementTracking.h"
#include "expenses/UnresolvedErrorLog.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

void AISettlementPersonExpensesViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("expensesTableView", expensesTableView_);
    b.outlet("sumTotalTitleLabel", sumTotalTitleLabel_);
    b.outlet("sumTotalAmountLabel", sumTotalAmountLabel_);
    b.outlet("sumTotalCurrencyLabel", sumTotalCurrencyLabel_);
    b.outlet("headerTitleLabel", headerTitleLabel_);
    b.outlet("headerDescriptionLabel", headerDescriptionLabel_);
}

// Built on first use and then kept. While the person or the settlement is missing, the returned
// pointer is null and nothing is stored, so a later call tries again. Once built, the query stays
// tied to the pair it was made with, even if another person or settlement is set.
const std::shared_ptr<store::FetchedResultsController>& AISettlementPersonExpensesViewController::fetchedResultsController() {
    auto person = person_.lock();
    auto settlement = settlement_.lock();
    if (fetchedResultsController_ || !person || !settlement) return fetchedResultsController_;
    store::FetchRequest request(APReceipt::kEntityName);
    // The values fill the placeholders in order, so the person has to come before the settlement.
    // Both conditions must hold: a receipt in this settlement with another creditor is left out,
    // and so is this person's receipt from another settlement.
    request.predicate = store::Predicate::withFormat("SELF.creditor == %@ AND SELF.settlement == %@",
                                                     {core::Value(std::static_pointer_cast<core::Object>(person)),
                                                      core::Value(std::static_pointer_cast<core::Object>(settlement))})
                            .take();
    request.sortDescriptors = {store::SortDescriptor{"title", true, true}};
    fetchedResultsController_ = std::make_shared<store::FetchedResultsController>(
        request, APCoreData::sharedInstance()->managedObjectContext(), "", "");
    fetchedResultsController_->setDelegate(
        std::dynamic_pointer_cast<AISettlementPersonExpensesViewController>(sharedController()));
    return fetchedResultsController_;
}

void AISettlementPersonExpensesViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    setNavigationIdent(std::string("AISettlementPersonExpensesViewController"));
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    navigationItem()->setTitleView(titleLabelWithText(rmLocalizedString("MainMenuSettlementKey")));
    // The fetch runs before the table gets its data source, so the first row count already sees
    // the result. A failure is only logged and the screen still opens.
    if (auto controller = fetchedResultsController())
        if (auto fetched = controller->performFetch(); !fetched) logUnresolvedError(fetched.error());
    if (expensesTableView_) {
        auto footer = std::make_shared<ui::ImageView>(ui::NamedImages::image("TuvTableBottomShadow.png"));
        expensesTableView_->setTableFooterView(footer);
        expensesTableView_->setSeparatorColor(SettlementColors::separator());
        // The negative bottom inset cancels the height that the shadow footer adds to the content:
        // a footer 10 points high gives an inset of -10.
        expensesTableView_->setContentInset(gfx::EdgeInsets(0, 0, -footer->frame().height(), 0));
        auto self = std::dynamic_pointer_cast<AISettlementPersonExpensesViewController>(sharedController());
        expensesTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        expensesTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    if (sumTotalCurrencyLabel_) sumTotalCurrencyLabel_->setText(rmLocalizedString("CurrencyNOKKey"));
    if (sumTotalTitleLabel_) sumTotalTitleLabel_->setText(rmLocalizedString("SettlementReceiptListSumExpenditures"));
    if (headerTitleLabel_) headerTitleLabel_->setText(rmLocalizedString("SettlementPersonExpensesHeaderTitleKey"));
    if (headerDescriptionLabel_) headerDescriptionLabel_->setText(rmLocalizedString("SettlementPersonExpensesHeaderDescriptionKey"));
}

void AISettlementPersonExpensesViewController::viewWillAppear(bool animated) {
    // Recomputed on each appearance because the fetch callbacks update only the rows. An amount
    // changed in the editor therefore reaches the sum when this screen comes back.
    if (sumTotalAmountLabel_)
        sumTotalAmountLabel_->setText(BizCurrency::stringFromNumber(BizSettlement::expendituresForPerson(person(), settlement())));
    AIBaseViewController::viewWillAppear(animated);
}

void AISettlementPersonExpensesViewController::viewDidAppear(bool animated) {
    // The row tapped to open the editor is still selected on return; clearing it here lets the
    // user see which one it was.
    if (expensesTableView_)
        if (auto selected = expensesTableView_->indexPathForSelectedRow()) expensesTableView_->deselectRowAtIndexPath(*selected, true);
    RozUviDuzure::sharedInstance()->sendEventWithType(
        TrackingEventKindContent, core::format("%@/VurIrorevuze/Personer/Person/Utleggsliste/", TrackingRootPath),
        "Personlige utlegg", SettlementTracking::kAppletName);
    AIBaseViewController::viewDidAppear(animated);
}

std::size_t AISettlementPersonExpensesViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    auto controller = fetchedResultsController();
    // The table is told there is one section whatever the fetch holds, so section 0 can be asked
    // for when there is no controller or it has no sections. Both cases count as no rows.
    if (!controller || section >= controller->sections().size()) return 0;
    return controller->sections()[section].numberOfObjects;
}

// Table and fetch use the same section and row numbers, so the path is passed on unchanged. The
// result is null without a controller or when the object is no APReceipt, and both callers check
// for that.
std::shared_ptr<APReceipt> AISettlementPersonExpensesViewController::receiptAt(ui::IndexPath indexPath) {
    auto controller = fetchedResultsController();
    if (!controller) return nullptr;
    return std::dynamic_pointer_cast<APReceipt>(controller->objectAtIndexPath(store::IndexPath{indexPath.section, indexPath.row}));
}

std::shared_ptr<ui::TableViewCell> AISettlementPersonExpensesViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                                           ui::IndexPath indexPath) {
    auto reused = table.dequeueReusableCellWithIdentifier(AISettlementPersonCell::kInterfaceName);
    auto made = reused ? reused : AISettlementPersonCell::makeWithDisclosure();
    auto cell = std::dynamic_pointer_cast<AISettlementPersonCell>(made);
    auto receipt = receiptAt(indexPath);
    // A plain fallback cell, or a row without a receipt, goes back unfilled, since the table still
    // needs a cell.
    if (!cell || !receipt) return made;
    // Persons and receipts share this row type. A receipt has no contact icons and no balance
    // state, so these are hidden, and the hidden status makes the cell centre its title.
    for (const auto& icon : {cell->phoneImageView(), cell->emailImageView()})
        if (icon) icon->setHidden(true);
    if (cell->statusLabel()) cell->statusLabel()->setHidden(true);
    // A missing title and an empty one are treated alike: both show the placeholder text. A
    // missing amount is shown as zero.
    const std::string title = receipt->title().value_or("");
    if (cell->nameLabel()) cell->nameLabel()->setText(title.empty() ? rmLocalizedString("ReceiptNoTitleKey") : title);
    cell->setAmount(receipt->amount().value_or(core::Decimal::zero()));
    return cell;
}

void AISettlementPersonExpensesViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                                         ui::IndexPath indexPath) {
    // The colour depends on the row number, so it is set just before display, when a recycled cell
    // has its new place.
    cell.setBackgroundColor(SettlementColors::rowBackground(indexPath.row));
}

void AISettlementPersonExpensesViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    auto navigation = navigationController();
    auto receipt = receiptAt(indexPath);
    if (!navigation || !receipt) return;
    auto editor = std::make_shared<AISettlementReceiptEditViewController>();
    editor->setReceipt(receipt);
    editor->setNavBarTitle(rmLocalizedString("ReceiptEditExpenseKey"));
    editor->setNavigationPath(navigationPathForNextScreen());
    navigation->pushViewController(editor, true);
}

// Opens a batch that controllerDidChangeObject fills and controllerDidChangeContent closes. All
// three must hand changes_ the same table.
void AISettlementPersonExpensesViewController::controllerWillChangeContent(store::FetchedResultsController&) {
    changes_.begin(expensesTableView_.get());
}

void AISettlementPersonExpensesViewController::controllerDidChangeObject(
    store::FetchedResultsController&, const std::shared_ptr<store::ManagedObject>&, std::optional<store::IndexPath> indexPath,
    store::FetchedResultsControllerDelegate::ChangeType type, std::optional<store::IndexPath> newIndexPath) {
    // Either path may be absent: an insertion has no old place and a deletion no new one. They are
    // passed on as they come, together with the kind of change.
    changes_.apply(expensesTableView_.get(), type, indexPath, newIndexPath);
}

void AISettlementPersonExpensesViewController::controllerDidChangeContent(store::FetchedResultsController&) {
    changes_.end(expensesTableView_.get());
}
