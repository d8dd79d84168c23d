/*
 * Declares a table controller that answers four interfaces in one object: the table's data source
 * and its delegate, the fetched results controller's delegate and the edit cell's delegate. The
 * group rows rest on the controller held in tags_, and showsNewGroupRow_ records whether the row
 * for a new group is up. The buttons follow both, so a change to either has to be carried on to
 * updateButtons. The receipt and the presenting delegate come from outside through their setters.
 */
#pragma once

#include <memory>
#include <string>

#include "expenses/AIReceiptTagEditCell.h"
#include "expenses/AIReceiptTagEditCellDelegate.h"
#include "expenses/APReceipt.h"
#include "expenses/APTag.h"
#include "expenses/ReceiptPresentModalViewDelegate.h"
#include "shell/AIBaseViewController.h"
#include "store/FetchedResultsController.h"
#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// The groups tab of the receipt screen: every group, those holding the receipt ticked. A tap
// puts the receipt in or takes it out; a new group holds the receipt at once; groups can be
// deleted in the table's delete mode.
class ReceiptGroupsViewController : public AIBaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public store::FetchedResultsControllerDelegate,
                                    public AIReceiptTagEditCellDelegate {
public:
    static constexpr const char* kInterfaceName = "ReceiptGroupsViewController";
    static constexpr const char* kTagCellIdentifier = "AIReceiptTagCell";
    static constexpr const char* kCacheName = "APTagList";
    // The values are the table's own section indexes, so they have to run from 0 and agree with
    // the 2 that numberOfSectionsInTableView returns.
    enum Section : std::size_t { EditSection = 0, GroupSection = 1 };

    ReceiptGroupsViewController() : AIBaseViewController(kInterfaceName) {}
    // Same text as the key ReceiptScreenClasses registers this type under; change the two
    // together.
    std::string className() const override { return "ReceiptGroupsViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APReceipt>& receipt() const { return receipt_; }
    // Swaps the pointer and nothing else: no reload or button update follows, so ticks already on
    // screen do not change by this call alone.
    void setReceipt(std::shared_ptr<APReceipt> receipt) { receipt_ = std::move(receipt); }
    // Null when no delegate was set or it has since been destroyed, so test the result before use.
    std::shared_ptr<ReceiptPresentModalViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ReceiptPresentModalViewDelegate>& delegate) { delegate_ = delegate; }

    // This getter and the ones for the outlets return a reference to the field itself; copy the
    // pointer to keep the object beyond a change of the field.
    const std::shared_ptr<store::FetchedResultsController>& fetchedResultsControllerForTags() const { return tags_; }
    const std::shared_ptr<ui::TableView>& groupTableView() const { return groupTableView_; }
    const std::shared_ptr<ui::Button>& addGroupButton() const { return addGroupButton_; }
    const std::shared_ptr<ui::Button>& deleteGroupButton() const { return deleteGroupButton_; }
    bool showsNewGroupRow() const { return showsNewGroupRow_; }
    // The group of a row of the group section.
    std::shared_ptr<APTag> groupAtRow(std::size_t row) const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void didPressAddGroupButton(ui::InterfaceObject& sender);
    void didPressDeleteGroupButton(ui::InterfaceObject& sender);
    void didPressSaveButtonForNewTagName(const std::string& name) override;

    // Constant whether or not the new-group row is up, so groups keep section index 1 throughout.
    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return 2; }
    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    bool tableViewCanEditRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    ui::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&, ui::IndexPath) override;
    bool tableViewShouldIndentWhileEditingRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    void tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                      ui::IndexPath indexPath) override;
    void controllerDidChangeContent(store::FetchedResultsController&) override;

private:
    std::size_t groupCount() const;
    bool receiptIsIn(const std::shared_ptr<APTag>& group) const;
    // Layout and enabled states follow the groups, the delete mode and the new-group row.
    void updateButtons();
    void setDeleteMode(bool on, bool animated);
    std::shared_ptr<ui::TableViewCell> groupCell(ui::TableView& table, std::size_t row);

    // Shared ownership keeps the receipt alive as long as this tab holds it, unlike the photo tab,
    // which holds its receipt weakly. Null until setReceipt is called.
    std::shared_ptr<APReceipt> receipt_;
    // Weak, so that a presenter owning this tab does not form an ownership cycle with it.
    std::weak_ptr<ReceiptPresentModalViewDelegate> delegate_;
    std::shared_ptr<store::FetchedResultsController> tags_;
    std::shared_ptr<ui::TableView> groupTableView_;
    std::shared_ptr<ui::Button> addGroupButton_;
    std::shared_ptr<ui::Button> deleteGroupButton_;
    std::shared_ptr<AIReceiptTagEditCell> editCell_;
    // False at first, so a fresh tab starts without the new-group row.
    bool showsNewGroupRow_ = false;
};
