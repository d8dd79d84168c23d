/*
 * Declares a table view that is its own data source, table delegate, fetch listener and alert
 * delegate, so a change in the store comes back to the object that draws it. The owner sets the
 * gallery type and the delegate, then calls setReceiptTag and after it reloadData, since setting
 * the tag only fetches. What hasContent and showEditButton answer is left behind by the latest row
 * count.
 */
#pragma once

#include <memory>
#include <string>

#include "expenses/AIReceiptGalleryButton.h"
#include "expenses/AIReceiptGalleryDelegate.h"
#include "expenses/ReceiptGalleryObject.h"
#include "store/FetchedResultsController.h"
#include "ui/AlertViewDelegate.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// The receipt gallery's grid: rows of three tiles over the stored groups (no tag) or receipts
// (all of the applet, or those of one group). It asks before deleting and deletes a group, a
// receipt, or takes the shown group off a receipt, by its gallery type.
class AIReceiptGalleryView : public ui::TableView,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public store::FetchedResultsControllerDelegate,
                             public ui::AlertViewDelegate {
public:
    static constexpr const char* kCellInterfaceName = "AIReceiptGalleryCell";
    static constexpr const char* kCellIdentifier = "AIReceiptGalleryCell";
    static constexpr double kRowHeight = 140;
    // The values index the text table in showDeleteAlert, so the table's rows and these numbers
    // have to change together.
    enum GalleryType : int { TagList = 0, AllReceipts = 1, OneTag = 2 };

    std::string className() const override { return "AIReceiptGalleryView"; }
    void awakeFromInterface() override;

    const ReceiptGalleryObject& receiptTag() const { return receiptTag_; }
    // Builds and performs the fetch for the tag; the table is not reloaded.
    void setReceiptTag(ReceiptGalleryObject tag);
    const std::shared_ptr<store::FetchedResultsController>& fetchedResultsControllerForTag(const ReceiptGalleryObject& tag);
    // Fetches the groups only when no controller is held; otherwise it answers the held one,
    // whatever tag that was built for.
    const std::shared_ptr<store::FetchedResultsController>& fetchedResultsControllerForGalleryView() {
        return fetchedResultsControllerForTag({});
    }

    std::shared_ptr<AIReceiptGalleryDelegate> galleryDelegate() const { return galleryDelegate_.lock(); }
    void setGalleryDelegate(const std::shared_ptr<AIReceiptGalleryDelegate>& delegate) { galleryDelegate_ = delegate; }
    int galleryType() const { return galleryType_; }
    void setGalleryType(int type) { galleryType_ = type; }
    bool isEditing() const { return isEditing_; }
    void startEditing(bool editing);
    void toggleEditmode() { startEditing(!isEditing_); }
    bool showEditButton() const { return showEditButton_; }
    bool didAddOneElement() const { return didAddOneElement_; }
    std::size_t rows() const { return rows_; }
    // Goes by the rows of the latest count, whereas showEditButton goes by the stored objects.
    bool hasContent() const { return rows_ > 0; }
    const ReceiptGalleryObject& deleteObject() const { return deleteObject_; }

    void didPressPicture(AIReceiptGalleryButton& tile);
    void didPressRemoveButton(AIReceiptGalleryButton& tile);
    void showDeleteAlert();
    void performDeleteOfDeleteObject();
    void removeActiveTagFromReceipt(const std::shared_ptr<APReceipt>& receipt);
    // The alert asking about deleteObject, while it shows.
    const std::shared_ptr<ui::AlertView>& deleteAlert() const { return deleteAlert_; }

    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void controllerDidChangeContent(store::FetchedResultsController&) override;
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;
    void alertViewWillDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) override;

private:
    std::shared_ptr<AIReceiptGalleryView> self();
    std::shared_ptr<ui::TableViewCell> makeCell();
    ReceiptGalleryObject fetchedObjectAt(std::size_t index) const;

    ReceiptGalleryObject receiptTag_;
    // Null until the first fetch; the row count and the cells take null as zero objects.
    std::shared_ptr<store::FetchedResultsController> fetchedResultsController_;
    // Weak, because the delegate is the screen that holds this view; galleryDelegate() answers
    // none once the screen is gone.
    std::weak_ptr<AIReceiptGalleryDelegate> galleryDelegate_;
    // A plain int that is set unchecked, so both the alert and the delete ignore values outside
    // GalleryType.
    int galleryType_ = TagList;
    bool isEditing_ = false;
    bool showEditButton_ = false;
    // Written by the row count and read when cells are filled, so that both lay out the same
    // positions.
    bool didAddOneElement_ = false;
    std::size_t rows_ = 0;
    // The object awaiting the alert's answer; it is nothing again once the alert is dismissed.
    ReceiptGalleryObject deleteObject_;
    std::shared_ptr<ui::AlertView> deleteAlert_;
};
