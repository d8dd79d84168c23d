/*
 * Puts the stored rates on screen with one object acting as the table's data source and delegate,
 * as the results controller's delegate and as the exchange type picker's delegate. The table pulls
 * its rows through the data source methods, while changes to the stored pairs are pushed in
 * through the controller methods. The editing mode is a flag held here, apart from the edit button
 * and the arrow animation, which have methods of their own and must be kept in step with it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "currency-and-locations/AICurrencyExchangeTypePickerDelegate.h"
#include "currency-and-locations/FetchedRowChanges.h"
#include "shell/AIBaseViewController.h"
#include "store/FetchedResultsController.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"

// The rate list: every stored currency pair with its rate at the selected exchange type. It opens
// in the editing mode, where a row opens the pair editor; the table follows the stored pairs.
class AICurrencyListViewController : public AIBaseViewController,
                                     public AICurrencyExchangeTypePickerDelegate,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate,
                                     public store::FetchedResultsControllerDelegate {
public:
    static constexpr const char* kCellIdentifier = "AICurrencyCell";
    static constexpr const char* kCacheName = "APCurrencyExchange";
    static constexpr double kRowHeight = 60;
    static constexpr double kArrowAnimationDuration = 0.2;
    static constexpr double kButtonGap = 3;

    AICurrencyListViewController() : AIBaseViewController("AICurrencyListViewController") {}

    std::string className() const override { return "AICurrencyListViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // The accessors return references to the members, so copy the pointer to keep a view beyond
    // this controller's life.
    const std::shared_ptr<ui::TableView>& currencyTableView() const { return currencyTableView_; }
    const std::shared_ptr<ui::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<ui::Button>& editButton() const { return editButton_; }
    bool isEditingTable() const { return isEditingTable_; }
    // Made on first use.
    const std::shared_ptr<store::FetchedResultsController>& fetchedResultsController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNavigationBar();
    // Places the subviews from left to right, 3 points apart, and fits the container's width.
    static void layoutSubviewsHorizontally(ui::View& container);
    void updateStatusText();

    void didPressHelpButton(ui::InterfaceObject& sender);
    void didPressCurrencyExchangeTypePickerButton(ui::InterfaceObject& sender);
    void didPressEditButton(ui::InterfaceObject& sender);
    void didCloseCurrencyExchangeTypePicker() override;

    void refreshEditing();
    void setEditingButtonToDoneButton();
    void setDoneButtonToEditingButton();
    void startEditingAnimation();
    void stopEditingAnimation();
    std::vector<std::shared_ptr<ui::TableViewCell>> cellsToAnimate();
    // Static, as it works only on the cells it is given; it needs no table or editing flag.
    static void setSelectionStyle(ui::TableViewCellSelectionStyle style, const std::vector<std::shared_ptr<ui::TableViewCell>>& cells);
    void pushChangeCurrencyExchangeForIndexPath(ui::IndexPath indexPath);

    std::size_t numberOfSectionsInTableView(ui::TableView&) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override;
    // The same height for each row, whatever its content: ten rows take 600 points.
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    // Opens a batch of changes; the calls for single objects follow, and
    // controllerDidChangeContent ends it.
    void controllerWillChangeContent(store::FetchedResultsController&) override;
    // Both paths are optional because an inserted object has no old path and a deleted one has no
    // new path; test a path before using it.
    void controllerDidChangeObject(store::FetchedResultsController&, const std::shared_ptr<store::ManagedObject>&,
                                   std::optional<store::IndexPath> indexPath,
                                   store::FetchedResultsControllerDelegate::ChangeType type,
                                   std::optional<store::IndexPath> newIndexPath) override;
    void controllerDidChangeContent(store::FetchedResultsController&) override;

private:
    void styleEditButton(bool done);
    void animateArrows(bool inside);

    // These three views are null after construction, so code that may run before the interface is
    // bound has to check them.
    std::shared_ptr<ui::TableView> currencyTableView_;
    std::shared_ptr<ui::Label> statusLabel_;
    std::shared_ptr<ui::Button> editButton_;
    // Starts false, so the editing mode must be switched on after construction.
    bool isEditingTable_ = false;
    // Null until fetchedResultsController() is first called; go through that method rather than
    // reading the member.
    std::shared_ptr<store::FetchedResultsController> fetchedResultsController_;
    FetchedRowChanges changes_{ui::TableViewRowAnimation::Left};
    // Declared last and so destroyed first, while the views and the results controller above still
    // exist.
    core::ObserverToken rateUpdateObserver_;
};
