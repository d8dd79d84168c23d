/*
 * Puts a settlement's outlays into a table fed by a fetched results controller. The table asks
 * this object for rows and reports taps and edits to it, while the results controller reports
 * store changes through the delegate calls that close the public part. The settlement and the
 * navigation objects come from the enclosing settlement screen through the AISettlementTab
 * interface, first the settlement and later, when the tab is chosen, the navigation. Several
 * pointers can therefore be null early in the object's life, and code here has to allow for that.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Decimal.h"
#include "expenses/AISettlementTab.h"
#include "expenses/APReceipt.h"
#include "expenses/APSettlement.h"
#include "currency-and-locations/FetchedRowChanges.h"
#include "shell/AIBaseViewController.h"
#include "store/FetchedResultsController.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"

// A forward declaration is enough, since customizeCell takes the cell by reference; code that uses
// the cell's members needs the full type.
class AISettlementReceiptCell;

// The outlays tab of the settlement screen: one settlement's outlays with payer, number of
// sharers and amount, their sum, a message while there are none, an add button that starts an
// outlay shared by every participant, and deletion by swipe. The list and the sum follow the
// stored outlays.
class AISettlementReceiptListViewController : public AIBaseViewController,
                                              public AISettlementTab,
                                              public ui::TableViewDataSource,
                                              public ui::TableViewDelegate,
                                              public store::FetchedResultsControllerDelegate {
public:
    static constexpr const char* kCellIdentifier = "AISettlementReceiptCell";
    static constexpr double kRowHeight = 44;

    AISettlementReceiptListViewController() : AIBaseViewController("AISettlementReceiptListViewController") {}

    // The same text as AISettlementViewController::kReceiptListClass, the name by which the
    // settlement screen asks the class registry for its outlays tab. Keep the two equal when
    // renaming.
    std::string className() const override { return "AISettlementReceiptListViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APSettlement>& settlement() const { return settlement_; }
    // The settlement screen calls this right after making its tabs, before it asks for this
    // screen's view, and again when its own settlement is replaced. It passes on what it holds, so
    // the argument may be null.
    void setSettlement(const std::shared_ptr<APSettlement>& settlement) override;
    // Called each time the tab is chosen, ahead of the view being placed and the appearance calls,
    // so viewWillAppear can already rely on the objects handed over here.
    void setParentNavigationControllerAndNavigationItem(const std::shared_ptr<ui::NavigationController>& navigation,
                                                        const std::shared_ptr<ui::NavigationItem>& item) override;
    // Locks the weak pointer, so the result is nullptr before a navigation controller has been
    // handed over and after it is gone. Test it before pushing.
    std::shared_ptr<ui::NavigationController> parentNavigationController() const { return parentNavigationController_.lock(); }
    // Made on first use; nullptr without a settlement.
    const std::shared_ptr<store::FetchedResultsController>& fetchedResultsController();

    const std::shared_ptr<ui::TableView>& receiptTableView() const { return receiptTableView_; }
    const std::shared_ptr<ui::Label>& totalSettlementLabel() const { return totalSettlementLabel_; }
    const std::shared_ptr<ui::Label>& settlementTitleLabel() const { return settlementTitleLabel_; }
    const std::shared_ptr<ui::View>& noReceiptsView() const { return noReceiptsView_; }
    const std::string& trackMainPath() const { return trackMainPath_; }
    const std::string& trackPage() const { return trackPage_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void didPressAddReceiptButton(ui::InterfaceObject& sender);
    void receiptChooserDidSelectReceipt(const std::shared_ptr<APReceipt>&) {}
    void receiptChooserDidCancel() {}

    void prepareViewController(const std::shared_ptr<ui::NavigationItem>& item);
    void refreshHeaderView();
    core::Decimal calcTotalSum();
    void refreshTotalSumLabel();
    void setupTrackingPathAndPage();
    void trackEventType(int kind, const std::string& endPath);
    void customizeCell(AISettlementReceiptCell& cell, const std::shared_ptr<APReceipt>& receipt);

    std::size_t numberOfSectionsInTableView(ui::TableView&) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override;
    // A fixed height, independent of the outlay shown in the row.
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    // Lets the table offer deletion on each row; the deletion itself arrives in
    // tableViewCommitEditingStyleForRowAtIndexPath.
    bool tableViewCanEditRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return true; }
    std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&, ui::IndexPath) override;
    void tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                      ui::IndexPath indexPath) override;

    // Opens a batch of changes. The calls for single objects follow, and
    // controllerDidChangeContent closes the batch.
    void controllerWillChangeContent(store::FetchedResultsController&) override;
    // Both paths are optional because an inserted object has no old position and a deleted one has
    // no new position. Check the path that fits the change type before using it.
    void controllerDidChangeObject(store::FetchedResultsController&, const std::shared_ptr<store::ManagedObject>&,
                                   std::optional<store::IndexPath> indexPath,
                                   store::FetchedResultsControllerDelegate::ChangeType type,
                                   std::optional<store::IndexPath> newIndexPath) override;
    void controllerDidChangeContent(store::FetchedResultsController&) override;

private:
    std::shared_ptr<APReceipt> receiptAt(ui::IndexPath indexPath);
    void pushEditor(const std::shared_ptr<APReceipt>& receipt, bool isNew);
    void showTableOrMessage(std::size_t rows);

    // Null until setSettlement has been called with a settlement.
    std::shared_ptr<APSettlement> settlement_;
    // Filled by the accessor of the same name on first use, so go through that accessor rather
    // than reading the field, which may still be null.
    std::shared_ptr<store::FetchedResultsController> fetchedResultsController_;
    // Weak because the navigation controller holds the settlement screen, which in turn owns this
    // tab. A strong pointer back would close an ownership cycle.
    std::weak_ptr<ui::NavigationController> parentNavigationController_;
    std::string trackMainPath_;
    std::string trackPage_;
    // A member rather than a local, so its state lasts across the separate delegate calls that
    // make up one batch.
    FetchedRowChanges changes_{ui::TableViewRowAnimation::Fade};
    std::shared_ptr<ui::TableView> receiptTableView_;
    std::shared_ptr<ui::Label> totalSettlementLabel_;
    std::shared_ptr<ui::Label> totalSettlementPreLabel_;
    std::shared_ptr<ui::Label> titleCurrencyLabel_;
    std::shared_ptr<ui::Label> settlementTitleLabel_;
    std::shared_ptr<ui::View> noReceiptsView_;
    std::shared_ptr<ui::Label> noReceiptsTitleLabel_;
    std::shared_ptr<ui::Label> noReceiptsBodyLabel_;
    std::shared_ptr<ui::Label> numberOfParticipentsLabel_;
    std::shared_ptr<ui::ImageView> personsCounterImageView_;
};
