/*
 * Maps gallery positions to tiles, shifting the fetched objects by one behind the all-receipts
 * tile.
 */
#include "expenses/ReceiptGalleryPositions.h"

ReceiptGalleryPositions::ReceiptGalleryPositions(std::size_t fetchedCount, bool isTagList, bool hasGalleryReceipts)
    : fetched_(fetchedCount), didAddOneElement_(isTagList && hasGalleryReceipts), positions_(fetchedCount) {
    if (isTagList) positions_ += didAddOneElement_ ? 2 : 1;
}

// With 7 tags and gallery receipts there are 9 positions: 0 is AllReceipts, 1 to 7 are objects 0
// to 6, and 8 is Hidden.
ReceiptGalleryPositions::Tile ReceiptGalleryPositions::tileAt(std::size_t position) const {
    const std::size_t offset = didAddOneElement_ ? 1 : 0;
    if (position == 0 && didAddOneElement_) return {Kind::AllReceipts, 0};
    if (position < fetched_ + offset) return {Kind::Object, position - offset};
    return {Kind::Hidden, 0};
}
