#pragma once

#include <cstddef>

// Where the gallery's tiles go: three to a row. The tag list begins with the all-receipts
// tile when receipts of the applet exist and always ends with one empty slot.
class ReceiptGalleryPositions {
public:
    static constexpr std::size_t kTilesPerRow = 3;

    enum class Kind { AllReceipts, Object, Hidden };
    struct Tile {
        Kind kind = Kind::Hidden;
        std::size_t objectIndex = 0;  // for Object: the index among the fetched objects
    };

    ReceiptGalleryPositions(std::size_t fetchedCount, bool isTagList, bool hasGalleryReceipts);

    bool didAddOneElement() const { return didAddOneElement_; }
    // All positions, the hidden slot included.
    std::size_t positions() const { return positions_; }
    std::size_t rows() const { return (positions_ + kTilesPerRow - 1) / kTilesPerRow; }
    Tile tileAt(std::size_t position) const;

private:
    std::size_t fetched_;
    bool didAddOneElement_;
    std::size_t positions_;
};
