/*
 * Declares one tab of a larger screen, fed from outside: the host hands over the settlement and
 * the navigation controller and item, and the tab keeps only a weak hold on that controller. Rows
 * come through a fetched results controller that is made when first asked for, and this class is
 * its delegate as well as the table's data source and delegate. The settlement therefore has to be
 * set before the first fetch.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "expenses/AISettlementTab.h"
#include "expenses/APSettlement.h"
#include "persons/APPerson.h"
#include "persons/BizMessageDelegate.h"
#include "shell/AIBaseViewController.h"
#include "store/FetchedResultsController.h"
#include "ui/Label.h"
#include "ui/TableView.h"

// A forward declaration is enough here, because the cell appears only as a reference parameter;
// code that uses the cell's members needs its full header.
class AISettlementPersonCell;

// The persons tab of the settlement screen: the participants by first name with the state of
// their balance and its amount, a message while only one takes part, adding through the
// add-person chooser, removing anyone but the owner, and a participant's own screen.
class AISettlementPersonListViewController : public AIBaseViewController,
                                             public AISettlementTab,
                                             public ui::TableViewDataSource,
                                             public ui::TableViewDelegate,
                                             public store::FetchedResultsControllerDelegate,
                                             public BizMessageDelegate {
public:
    // One fixed height for the whole table; the height method returns it without looking at the
    // index path.
    static constexpr double kRowHeight = 60;

    AISettlementPersonListViewController() : AIBaseViewController("AISettlementPersonListViewController") {}

    std::string className() const override { return "AISettlementPersonListViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APSettlement>& settlement() const { return settlement_; }
    // Only stores the pointer and neither fetches nor redraws. Call it before
    // fetchedResultsController() is first used, which yields nullptr as long as there is no
    // settlement.
    void setSettlement(const std::shared_ptr<APSettlement>& settlement) override { settlement_ = settlement; }
    void setParentNavigationControllerAndNavigationItem(const std::shared_ptr<ui::NavigationController>& navigation,
                                                        const std::shared_ptr<ui::NavigationItem>& item) override;
    // Locks the weak pointer, so the result is nullptr before a parent is set and after the parent
    // is gone. Test it before pushing a screen.
    std::shared_ptr<ui::NavigationController> parentNavigationController() const { return parentNavigationController_.lock(); }
    // Made on first use; nullptr without a settlement.
    const std::shared_ptr<store::FetchedResultsController>& fetchedResultsController();

    // The view getters return references to the members, so they are valid only while this
    // controller lives and can refer to a null pointer.
    const std::shared_ptr<ui::TableView>& personTableView() const { return personTableView_; }
    const std::shared_ptr<ui::View>& noPersonsView() const { return noPersonsView_; }
    const std::string& trackMainPath() const { return trackMainPath_; }
    const std::string& trackPage() const { return trackPage_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void prepareViewController(const std::shared_ptr<ui::NavigationItem>& item);
    void didPressAddNewPerson(ui::InterfaceObject& sender);
    void didSelectPerson(const std::shared_ptr<APPerson>& person) override;
    void customizeCell(AISettlementPersonCell& cell, const std::shared_ptr<APPerson>& person);

    std::size_t numberOfSectionsInTableView(ui::TableView&) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    // Removal is spread over three methods: this one decides whether a row may be edited, the next
    // names the button, and the commit method receives the chosen editing style.
    bool tableViewCanEditRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&, ui::IndexPath) override;
    void tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                      ui::IndexPath indexPath) override;

    void controllerDidChangeContent(store::FetchedResultsController&) override;

private:
    std::shared_ptr<APPerson> personAt(ui::IndexPath indexPath);
    void fetch();
    void setupTrackingPathAndPage();
    void track(const std::string& end);

    std::shared_ptr<APSettlement> settlement_;
    // Cached by fetchedResultsController(); null until that method has made it.
    std::shared_ptr<store::FetchedResultsController> fetchedResultsController_;
    // Weak, so that this tab does not keep the navigation controller alive or form an ownership
    // cycle with it.
    std::weak_ptr<ui::NavigationController> parentNavigationController_;
    std::string trackMainPath_;
    std::string trackPage_;
    std::shared_ptr<ui::TableView> personTableView_;
    std::shared_ptr<ui::View> noPersonsView_;
    std::shared_ptr<ui::Label> noPersonsTitleLabel_;
    std::shared_ptr<ui::Label> noPersonsBodyLabel_;
};
