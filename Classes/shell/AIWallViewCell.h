#pragma once

#include "ui/View.h"

// A card of the wall. The wall places it by its page index: centred in its page when it is
// as wide as the page, and parked out of sight at x = -320 with index -1.
class AIWallViewCell : public ui::View {
public:
    static constexpr int kCentredVertically = -99999;
    static constexpr int kPlaceholderTag = -1;

    AIWallViewCell() = default;
    explicit AIWallViewCell(const gfx::Rect& frame) : ui::View(frame) {}

    std::string className() const override { return "AIWallViewCell"; }

    int index() const { return index_; }
    // Stores the index and places the card.
    void setIndex(int index);
    int padding() const { return padding_; }
    void setPadding(int padding) { padding_ = padding; }
    int verticalDistanceFromMid() const { return verticalDistanceFromMid_; }
    void setVerticalDistanceFromMid(int distance);
    int yCoordOveride() const { return yCoordOveride_; }
    void setYCoordOveride(int y) { yCoordOveride_ = y; }
    bool showRemoveButton() const { return showRemoveButton_; }
    void setShowRemoveButton(bool show) { showRemoveButton_ = show; }
    gfx::Point removeButtonPosition() const { return removeButtonPosition_; }
    void setRemoveButtonPosition(gfx::Point position) { removeButtonPosition_ = position; }

    bool isPlaceholder() const { return tag() == kPlaceholderTag; }

private:
    int index_ = -1;
    int padding_ = 0;
    int verticalDistanceFromMid_ = 0;
    int yCoordOveride_ = kCentredVertically;
    bool showRemoveButton_ = false;
    gfx::Point removeButtonPosition_{-17, -17};
};
