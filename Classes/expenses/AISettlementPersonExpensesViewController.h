/*
 * Declares a screen that acts as its own table data source, table delegate and fetch delegate, so
 * a single object links the stored receipts to the rows. The caller sets person and settlement,
 * then the view loads and the query is made from them. The fetched results controller and the
 * change batch live as long as the screen, whereas the two model objects are only observed.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "expenses/APReceipt.h"
#include "expenses/APSettlement.h"
#include "currency-and-locations/FetchedRowChanges.h"
#include "persons/APPerson.h"
#include "shell/AIBaseViewController.h"
#include "store/FetchedResultsController.h"
#include "ui/Label.h"
#include "ui/TableView.h"

// The outlays one participant paid in a settlement, by title, with their sum; each opens in
// the outlay editor. The list follows the stored outlays.
class AISettlementPersonExpensesViewController : public AIBaseViewController,
                                                 public ui::TableViewDataSource,
                                                 public ui::TableViewDelegate,
                                                 public store::FetchedResultsControllerDelegate {
public:
    static constexpr double kRowHeight = 44;

    AISettlementPersonExpensesViewController() : AIBaseViewController("AISettlementPersonExpensesViewController") {}

    std::string className() const override { return "AISettlementPersonExpensesViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Not kept alive here: the person screen below keeps them.
    std::shared_ptr<APPerson> person() const { return person_.lock(); }
    // Call this and setSettlement before anything asks for fetchedResultsController(), which reads
    // both once when it builds the query.
    void setPerson(const std::shared_ptr<APPerson>& person) { person_ = person; }
    std::shared_ptr<APSettlement> settlement() const { return settlement_.lock(); }
    void setSettlement(const std::shared_ptr<APSettlement>& settlement) { settlement_ = settlement; }
    // Not const, because the first successful call creates the controller. The reference is to the
    // member itself and may hold null.
    const std::shared_ptr<store::FetchedResultsController>& fetchedResultsController();

    const std::shared_ptr<ui::TableView>& expensesTableView() const { return expensesTableView_; }
    const std::shared_ptr<ui::Label>& sumTotalAmountLabel() const { return sumTotalAmountLabel_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Fixed at one, even before a controller exists; the row count then answers 0.
    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return 1; }
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    // Changes arrive in a fixed order: this call, then one controllerDidChangeObject for each
    // changed object, then controllerDidChangeContent.
    void controllerWillChangeContent(store::FetchedResultsController&) override;
    void controllerDidChangeObject(store::FetchedResultsController&, const std::shared_ptr<store::ManagedObject>&,
                                   std::optional<store::IndexPath> indexPath,
                                   store::FetchedResultsControllerDelegate::ChangeType type,
                                   std::optional<store::IndexPath> newIndexPath) override;
    void controllerDidChangeContent(store::FetchedResultsController&) override;

private:
    // Used for filling a row and for opening it, so a tap leads to the receipt that the row shows.
    std::shared_ptr<APReceipt> receiptAt(ui::IndexPath indexPath);

    // Once the owner lets go of either object, lock() gives null, and a query not yet built can no
    // longer be made.
    std::weak_ptr<APPerson> person_;
    std::weak_ptr<APSettlement> settlement_;
    std::shared_ptr<store::FetchedResultsController> fetchedResultsController_;
    // Keeps its state between the three fetch callbacks, so it has to be a member and not a local.
    // Row changes use the fade animation.
    FetchedRowChanges changes_{ui::TableViewRowAnimation::Fade};
    // This outlet and the labels below are filled by bindInterface and may stay null, so the code
    // tests them before use.
    std::shared_ptr<ui::TableView> expensesTableView_;
    std::shared_ptr<ui::Label> sumTotalTitleLabel_;
    std::shared_ptr<ui::Label> sumTotalAmountLabel_;
    std::shared_ptr<ui::Label> sumTotalCurrencyLabel_;
    std::shared_ptr<ui::Label> headerTitleLabel_;
    std::shared_ptr<ui::Label> headerDescriptionLabel_;
};
