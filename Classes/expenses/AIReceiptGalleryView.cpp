/*
 * Fills a grid of tiles from a fetched results controller and carries a press on a delete badge
 * through a confirming alert to the store. setReceiptTag picks the fetch, the row count turns the
 * fetched objects into positions, and the cell method puts each position's object on a tile.
 * Counting also refreshes rows_, didAddOneElement_ and the delegate's status, so cells and
 * hasContent rely on a count made after the latest fetch. Deleting changes only the store; the
 * controller's change callback reloads the grid.
 */
#include "expenses/AIReceiptGalleryView.h"

#include "VuzoRed/APCoreData.h"
#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/Log.h"
#include "expenses/BizReceipt.h"
#include "expenses/ExpenseEntityClasses.h"
#include "expenses/ReceiptGalleryPositions.h"
#include "expenses/ReceiptTracking.h"
#include "expenses/UnresolvedErrorLog.h"
#include "shell/FirstInterfaceObject.h"
#include "store/Predicate.h"
#include "ui/AlertView.h"
#include "ui/TableViewCell.h"

namespace {

std::vector<store::SortDescriptor> byTitle() { return {{"title", true, true}, {"title", true, false}}; }

// The amount only settles the order of receipts whose titles compare equal.
std::vector<store::SortDescriptor> receiptOrder() {
    auto order = byTitle();
    order.push_back({"amount", false, false});
    return order;
}

}  // namespace

std::shared_ptr<AIReceiptGalleryView> AIReceiptGalleryView::self() {
    return std::static_pointer_cast<AIReceiptGalleryView>(sharedView());
}

void AIReceiptGalleryView::awakeFromInterface() {
    ui::TableView::awakeFromInterface();
    auto me = self();
    setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
    setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
    didAddOneElement_ = false;
}

void AIReceiptGalleryView::setReceiptTag(ReceiptGalleryObject tag) {
    receiptTag_ = std::move(tag);
    // The old controller has to go first: the next call hands back a held controller without
    // looking at its argument, so the grid would keep the previous tag's objects.
    fetchedResultsController_.reset();
    fetchedResultsControllerForTag(receiptTag_);
}

// The part of the tag that is set chooses the fetch: a group gives the receipts that contain it, a
// text gives those with sourceEnum 1 whatever its wording, and nothing gives the groups
// themselves. The controller stays held even if its fetch fails, so no retry happens until
// setReceiptTag drops it.
const std::shared_ptr<store::FetchedResultsController>& AIReceiptGalleryView::fetchedResultsControllerForTag(
    const ReceiptGalleryObject& tag) {
    if (fetchedResultsController_) return fetchedResultsController_;
    ExpenseEntityClasses::registerAll();
    store::FetchRequest request;
    if (tag.tag) {
        request.entityName = APReceipt::kEntityName;
        request.predicate = store::Predicate::withFormat("SELF.tags contains %@", {core::Value(std::static_pointer_cast<core::Object>(tag.tag))}).take();
        request.sortDescriptors = receiptOrder();
    } else if (tag.text) {
        request.entityName = APReceipt::kEntityName;
        request.predicate = store::Predicate::withFormat("SELF.sourceEnum == %d", {core::Value(1)}).take();
        request.sortDescriptors = receiptOrder();
    } else {
        request.entityName = APTag::kEntityName;
        request.sortDescriptors = byTitle();
    }
    fetchedResultsController_ = std::make_shared<store::FetchedResultsController>(
        std::move(request), APCoreData::sharedInstance()->managedObjectContext());
    fetchedResultsController_->setDelegate(std::static_pointer_cast<store::FetchedResultsControllerDelegate>(self()));
    if (auto fetched = fetchedResultsController_->performFetch(); !fetched) logUnresolvedError(fetched.error());
    return fetchedResultsController_;
}

void AIReceiptGalleryView::startEditing(bool editing) {
    // Delete badges are switched while cells are filled, so the reload is what makes the new mode
    // visible.
    isEditing_ = editing;
    reloadData();
}

// Answers an object that is nothing when there is no controller, the index is past the end, or the
// stored object is neither a receipt nor a group.
ReceiptGalleryObject AIReceiptGalleryView::fetchedObjectAt(std::size_t index) const {
    if (!fetchedResultsController_) return {};
    const auto& objects = fetchedResultsController_->fetchedObjects();
    if (index >= objects.size()) return {};
    if (auto receipt = std::dynamic_pointer_cast<APReceipt>(objects[index])) return ReceiptGalleryObject::ofReceipt(receipt);
    if (auto tag = std::dynamic_pointer_cast<APTag>(objects[index])) return ReceiptGalleryObject::ofTag(tag);
    return {};
}

std::size_t AIReceiptGalleryView::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) {
    const std::size_t fetched = fetchedResultsController_ ? fetchedResultsController_->fetchedObjects().size() : 0;
    // Goes by stored objects alone; the all-receipts tile, which can't be edited, doesn't count
    // here.
    showEditButton_ = fetched > 0;
    auto delegate = galleryDelegate();
    if (delegate) delegate->didChangeEditButtonStatusTo(showEditButton_);
    // Only the group list asks the store for receipts with source 1; for the receipt lists the
    // flag stays false.
    const bool isTagList = receiptTag_.isNothing();
    bool hasGalleryReceipts = false;
    if (isTagList) {
        const auto receipts = BizReceipt::receiptsWithSource(1);
        hasGalleryReceipts = receipts && !receipts->empty();
    }
    const ReceiptGalleryPositions positions(fetched, isTagList, hasGalleryReceipts);
    didAddOneElement_ = positions.didAddOneElement();
    rows_ = positions.rows();
    if (delegate) delegate->didChangeEmptyGalleryStatusToShow(rows_ == 0);
    return rows_;
}

std::shared_ptr<ui::TableViewCell> AIReceiptGalleryView::makeCell() {
    auto cell = firstInterfaceObject<ui::TableViewCell>(kCellInterfaceName);
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setReuseIdentifier(kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setClipsToBounds(true);
    cell->setBackgroundColor(gfx::Color::clear());
    cell->contentView()->setBackgroundColor(gfx::Color::clear());
    // The cell belongs to the view, so its tiles' actions hold the view weakly to avoid a cycle.
    // They are added only when a cell is made, because a reused cell keeps them and a second
    // action would report one press twice.
    std::weak_ptr<AIReceiptGalleryView> weak = self();
    for (const auto& sub : cell->contentView()->subviews())
        if (auto tile = std::dynamic_pointer_cast<AIReceiptGalleryButton>(sub))
            tile->addAction(ui::TouchUpInside, [weak](ui::Control& sender) {
                auto view = weak.lock();
                if (auto* pressed = dynamic_cast<AIReceiptGalleryButton*>(&sender); view && pressed) view->didPressPicture(*pressed);
            });
    return cell;
}

std::shared_ptr<ui::TableViewCell> AIReceiptGalleryView::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                      ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = makeCell();
    const std::size_t fetched = fetchedResultsController_ ? fetchedResultsController_->fetchedObjects().size() : 0;
    // Takes the answer remembered by the row count, so the store isn't queried again for each
    // cell.
    const ReceiptGalleryPositions positions(fetched, receiptTag_.isNothing(), didAddOneElement_);
    std::weak_ptr<AIReceiptGalleryView> weak = self();
    // Positions run on across rows: with three tiles to a row, row 2 starts at position 6 and its
    // tiles take 6, 7 and 8.
    std::size_t position = indexPath.row * ReceiptGalleryPositions::kTilesPerRow;
    std::size_t placed = 0;
    for (const auto& sub : cell->contentView()->subviews()) {
        sub->setHidden(false);
        auto tile = std::dynamic_pointer_cast<AIReceiptGalleryButton>(sub);
        if (!tile || placed == ReceiptGalleryPositions::kTilesPerRow) continue;
        const auto slot = positions.tileAt(position++);
        ++placed;
        if (slot.kind == ReceiptGalleryPositions::Kind::AllReceipts) {
            tile->setObject(ReceiptGalleryObject::ofText(rmLocalizedString("ReceiptGalleryAllReceiptsKey")));
            tile->setEditable(false);
        } else if (slot.kind == ReceiptGalleryPositions::Kind::Object) {
            tile->setObject(fetchedObjectAt(slot.objectIndex));
            // The first call makes the badge yet answers none, so the second one gets it and the
            // action is added once. A reused tile answers its badge at the first call and is left
            // as it is. The action holds the tile weakly because the badge is the tile's own.
            if (!tile->editButton())
                if (auto badge = tile->editButton())
                    badge->addAction(ui::TouchUpInside, [weak, tile = std::weak_ptr<AIReceiptGalleryButton>(tile)](ui::Control&) {
                        auto view = weak.lock();
                        auto owner = tile.lock();
                        if (view && owner) view->didPressRemoveButton(*owner);
                    });
            tile->setEditable(isEditing_);
        } else {
            // Giving the tile nothing hides it, which undoes the setHidden(false) above.
            tile->setObject({});
            tile->setEditable(false);
        }
    }
    return cell;
}

void AIReceiptGalleryView::didPressPicture(AIReceiptGalleryButton& tile) {
    if (auto delegate = galleryDelegate()) delegate->didPressGalleryObject(tile.object());
}

void AIReceiptGalleryView::didPressRemoveButton(AIReceiptGalleryButton& tile) {
    // Keeps the object rather than the tile, since a reload may give the tile another object while
    // the alert is open.
    deleteObject_ = tile.object();
    showDeleteAlert();
}

void AIReceiptGalleryView::showDeleteAlert() {
    // The rows follow GalleryType's values: type 2, OneTag, picks the texts about taking the group
    // off a receipt. A type outside 0 to 2 returns below before the table is read.
    static const char* const keys[][2] = {
        {"GalleryDeleteTagTitleKey", "GalleryDeleteTagTextKey"},
        {"GalleryDeleteReceiptTitleKey", "GalleryDeleteReceiptTextKey"},
        {"GalleryRemoveActiveTagFromReceiptTitleKey", "GalleryRemoveActiveTagFromReceiptTextKey"},
    };
    if (galleryType_ < TagList || galleryType_ > OneTag) return;
    deleteAlert_ = std::make_shared<ui::AlertView>(rmLocalizedString(keys[galleryType_][0]), rmLocalizedString(keys[galleryType_][1]),
                                                   std::static_pointer_cast<ui::AlertViewDelegate>(self()),
                                                   rmLocalizedString("GalleryDeleteTagCancelKey"),
                                                   std::vector<std::string>{rmLocalizedString("GalleryDeleteTagConfirmKey")});
    deleteAlert_->show();
}

void AIReceiptGalleryView::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
    // Buttons are told apart by title, not by index, so the cancel button ends here.
    if (alert.buttonTitleAtIndex(buttonIndex) != rmLocalizedString("GalleryDeleteTagConfirmKey")) return;
    ReceiptTracking::send(TrackingEventKindAction, "/Kvitteringer", "/Rediger/FjernKategori/", "Rediger");
    performDeleteOfDeleteObject();
}

// Forgets the object, so the click has to be handled before this runs; otherwise
// performDeleteOfDeleteObject would find nothing to delete.
void AIReceiptGalleryView::alertViewWillDismissWithButtonIndex(ui::AlertView&, int) {
    deleteObject_ = {};
    deleteAlert_.reset();
}

// Acts only when the kept object fits the gallery type; a receipt kept in the group list, for
// instance, is left alone. Reloading is left to controllerDidChangeContent.
void AIReceiptGalleryView::performDeleteOfDeleteObject() {
    switch (galleryType_) {
        case TagList:
            if (deleteObject_.tag) BizReceipt::deleteTag(deleteObject_.tag);
            break;
        case AllReceipts:
            if (deleteObject_.receipt) BizReceipt::deleteReceipt(deleteObject_.receipt);
            break;
        case OneTag:
            if (deleteObject_.receipt) removeActiveTagFromReceipt(deleteObject_.receipt);
            break;
        default:
            break;
    }
}

// Only the link to the shown group is cut; the receipt itself is not deleted.
void AIReceiptGalleryView::removeActiveTagFromReceipt(const std::shared_ptr<APReceipt>& receipt) {
    if (receipt && receiptTag_.tag) receipt->removeTagsObject(receiptTag_.tag);
}

void AIReceiptGalleryView::controllerDidChangeContent(store::FetchedResultsController&) {
    // Reloads first, because the screen answers finishedLoading by reading hasContent, which comes
    // from the row count.
    reloadData();
    if (auto delegate = galleryDelegate()) delegate->finishedLoading();
}
