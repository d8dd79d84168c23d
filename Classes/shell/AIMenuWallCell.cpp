/*
 * Lays out one page of springboard tiles and passes a tap on a tile up to a weakly held delegate,
 * with the tiles rebuilt whenever the page gets a new list of applets.
 */
#include "shell/AIMenuWallCell.h"

AIMenuWallCell::AIMenuWallCell() { prepareCell(); }

AIMenuWallCell::AIMenuWallCell(const std::shared_ptr<AIMenuWallCellDelegate>& delegate) : delegate_(delegate) {
    prepareCell();
}

void AIMenuWallCell::prepareCell() {
    setFrame({0, 0, kWidth, kHeight});
    setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
}

// Index 4 gives column 1 and row 1, so its tile sits at x 123, y 96.
gfx::Rect AIMenuWallCell::gridFrameForIndex(int index) {
    int column = index % kColumns;
    int row = index / kColumns;
    return {23.0 + 100 * column, 10.0 + 86 * row, AIAppletButton::kSize, AIAppletButton::kSize};
}

void AIMenuWallCell::setAppletWrapperArray(std::vector<std::shared_ptr<APAppletWrapper>> applets) {
    // A copy of the list, since removing a view changes the list being walked.
    auto old = subviews();
    for (const auto& view : old) view->removeFromSuperview();
    buttons_.clear();
    appletWrappers_ = std::move(applets);
    refreshButtonsInCell();
}

void AIMenuWallCell::refreshButtonsInCell() {
    buttons_.reserve(appletWrappers_.size());
    // The cell owns the buttons and they own this closure, so a strong pointer would keep all of
    // them alive for good.
    std::weak_ptr<core::Object> weak = weak_from_this();
    for (size_t k = 0; k < appletWrappers_.size(); ++k) {
        auto button = AIAppletButton::buttonWithApplet(appletWrappers_[k], gridFrameForIndex(int(k)).origin);
        button->addAction(ui::TouchUpInside, [weak](ui::Control& sender) {
            auto strong = weak.lock();
            auto* self = dynamic_cast<AIMenuWallCell*>(strong.get());
            if (auto* tile = dynamic_cast<AIAppletButton*>(&sender); self && tile) self->buttonTouchedUpInside(*tile);
        });
        addSubview(button);
        buttons_.push_back(button);
    }
}

void AIMenuWallCell::buttonTouchedUpInside(AIAppletButton& button) {
    if (auto d = delegate()) d->buttonTouchedUpInside(button);
}
