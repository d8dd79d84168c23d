/*
 * Declares the list as the meeting point of four roles: table source and delegate, observer of the
 * fetched results, delegate of the settlement editor and base delegate of the profile editor. Rows
 * come from the lazily made results controller, and its change callbacks update the table and the
 * footer buttons. What must outlast a single call sits in a few members: the settlement waiting to
 * be opened, the presentation flag and the observer token, which the appearance methods set and
 * clear. The interface is bound before loading, and the views may be null.
 */
#pragma once

#include <memory>
#include <string>

#include "core/NotificationCenter.h"
#include "expenses/AISettlementEditViewControllerDelegate.h"
#include "expenses/APSettlement.h"
#include "currency-and-locations/FetchedRowChanges.h"
#include "persons/APPerson.h"
#include "shell/AIAppletBaseViewController.h"
#include "shell/AIBaseViewControllerDelegate.h"
#include "store/FetchedResultsController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"

class AISettlementCell;
class AISettlementViewController;

// The settlement applet's root: every settlement by title, new ones through the settlement
// editor (opened at once once saved), deletion in edit mode, help, a one-time introduction
// and, on the first opening, the editor of the user's own profile.
class AISettlementListViewController : public AIAppletBaseViewController,
                                       public AISettlementEditViewControllerDelegate,
                                       public AIBaseViewControllerDelegate,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public store::FetchedResultsControllerDelegate {
public:
    static constexpr const char* kCellIdentifier = "AISettlementCell";
    // Used both to create the results controller and to delete its cache when the applet closes.
    // The two uses must name the same cache, or the old one would stay behind.
    static constexpr const char* kCacheName = "APSettlementsList";
    static constexpr double kRowHeight = 60;

    AISettlementListViewController() : AIAppletBaseViewController("AISettlementListViewController") {}

    std::string className() const override { return "AISettlementListViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Made on first use.
    const std::shared_ptr<store::FetchedResultsController>& fetchedResultsController();
    // Null when there is no owner or the person object has been released, so callers test it.
    std::shared_ptr<APPerson> owner() const { return owner_.lock(); }
    // Set between the report of an insert and the next appearance of the list or an abort;
    // otherwise null.
    const std::shared_ptr<APSettlement>& recentlyAddedSettlement() const { return recentlyAddedSettlement_; }

    const std::shared_ptr<ui::TableView>& settlementTableView() const { return settlementTableView_; }
    const std::shared_ptr<ui::ImageView>& emptyImageView() const { return emptyImageView_; }
    const std::shared_ptr<ui::Label>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<ui::Button>& settlementButton() const { return settlementButton_; }
    const std::shared_ptr<ui::Button>& bigSettlementButton() const { return bigSettlementButton_; }
    const std::shared_ptr<ui::Button>& editButton() const { return editButton_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void didPressAddButton(ui::InterfaceObject& sender);
    void didPressEditButton(ui::InterfaceObject& sender);
    void didPressHelpButton(ui::InterfaceObject& sender);
    void finishedOpenAnimation();

    // Not const, because asking for the count may create the results controller.
    std::size_t settlementCount();
    void updateFooterButtons();
    void refreshEditButton();
    void prepareViewController();
    void customizeCell(AISettlementCell& cell, const std::shared_ptr<APSettlement>& settlement);

    // Pairs with didAbortCreatingSettlement below, which this class does implement; answering
    // false would contradict that.
    bool answersDidAbortCreatingSettlement() const override { return true; }
    void didAbortCreatingSettlement(const std::shared_ptr<APSettlement>& settlement) override;
    void closeView() override;

    std::size_t numberOfSectionsInTableView(ui::TableView&) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override;
    // The height is the same for all rows, so ten settlements take 600 points.
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&, ui::IndexPath) override;
    void tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                      ui::IndexPath indexPath) override;

    void controllerWillChangeContent(store::FetchedResultsController&) override;
    void controllerDidChangeObject(store::FetchedResultsController&, const std::shared_ptr<store::ManagedObject>& object,
                                   std::optional<store::IndexPath> indexPath,
                                   store::FetchedResultsControllerDelegate::ChangeType type,
                                   std::optional<store::IndexPath> newIndexPath) override;
    void controllerDidChangeContent(store::FetchedResultsController&) override;

private:
    // May return null, and like settlementCount it can create the results controller.
    std::shared_ptr<APSettlement> settlementAt(ui::IndexPath indexPath);
    // Static, as it needs nothing from the list: it makes a screen and gives it the settlement
    // before anyone pushes it.
    static std::shared_ptr<AISettlementViewController> settlementScreen(const std::shared_ptr<APSettlement>& settlement);
    void track(int kind, const std::string& end, const std::string& title);
    void push(const std::shared_ptr<ui::ViewController>& screen, bool animated);
    // Drops the fetch cache and the controller and saves the main store.
    void leaveApplet();

    // Null before first use and again after leaveApplet. Go through fetchedResultsController()
    // instead of reading this directly.
    std::shared_ptr<store::FetchedResultsController> fetchedResultsController_;
    // Weak, so the list does not keep the person alive; something else must hold it.
    std::weak_ptr<APPerson> owner_;
    // A strong pointer, so the new settlement survives until its screen has taken it over.
    std::shared_ptr<APSettlement> recentlyAddedSettlement_;
    // Whether the stack was presented modally when the list last appeared. It starts false, so a
    // list that never appeared in a presented stack does not trigger leaveApplet.
    bool presentedInApplet_ = false;
    // Replaced at each appearance and emptied at each disappearance.
    core::ObserverToken openAnimationObserver_;
    // Applies the reported inserts, deletions and other changes to the table with the left row
    // animation. It is used between its begin and end calls.
    FetchedRowChanges changes_{ui::TableViewRowAnimation::Left};
    std::shared_ptr<ui::TableView> settlementTableView_;
    std::shared_ptr<ui::ImageView> emptyImageView_;
    std::shared_ptr<ui::Label> messageLabel_;
    std::shared_ptr<ui::Button> settlementButton_;
    std::shared_ptr<ui::Button> bigSettlementButton_;
    std::shared_ptr<ui::Button> editButton_;
};
