/*
 * Feeds a paged wall with cards of applet tiles and passes tile taps on to its own delegate.
 * Setting the page dictionary sorts its keys, creates the wall if needed and reloads it; the wall
 * then calls back here for the page count, the sizes and each card. The dictionary and the key
 * list must change together, because a wall index is looked up first in the keys and then in the
 * dictionary.
 */
#include "shell/AISpringBoardView.h"

#include <algorithm>

#include "gfx/AffineTransform.h"

void AISpringBoardView::awakeFromInterface() {
    makeWallView();
    ui::View::awakeFromInterface();
}

// Later calls do nothing. It needs shared_from_this, so the springboard must already be held by a
// shared_ptr; it cannot run from a constructor.
void AISpringBoardView::makeWallView() {
    if (appletWallView_) return;
    gfx::Rect b = bounds();
    appletWallView_ = std::make_shared<AIWallView>(gfx::Rect(0, 0, b.width(), b.height()));
    appletWallView_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    addSubview(appletWallView_);
    appletWallView_->setDelegate(std::dynamic_pointer_cast<AIWallViewDelegate>(shared_from_this()));
    appletWallView_->updatePageControlBounds();
    appletWallView_->setUnFocusAlpha(1.0f);
    appletWallView_->setShowPageControl(true);
}

std::vector<std::string> AISpringBoardView::sortedPageKeys(const BizApplet::Pages& pages) {
    std::vector<std::string> keys;
    for (const auto& [key, page] : pages) keys.push_back(key);
    // Keys with the same page number stay in the dictionary's order, as the sort is stable.
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return BizApplet::pageNumberOfKey(a) < BizApplet::pageNumberOfKey(b);
    });
    return keys;
}

void AISpringBoardView::setAppletWrapperDict(BizApplet::Pages pages) {
    // Both members are set before reloadData, whose callbacks read them.
    appletWrapperDict_ = std::move(pages);
    appletWrapperKeys_ = sortedPageKeys(appletWrapperDict_);
    makeWallView();
    appletWallView_->reloadData();
    layoutButtons();
}

int AISpringBoardView::widthForPagesInWallView(AIWallView&) { return kPageWidth; }

int AISpringBoardView::paddingForPagesInWallView(AIWallView&) { return kPagePadding; }

int AISpringBoardView::numberOfPagesInWallView(AIWallView&) { return int(appletWrapperKeys_.size()); }

std::shared_ptr<AIWallViewCell> AISpringBoardView::wallViewViewForIndexReusingView(
    AIWallView&, int index, const std::shared_ptr<AIWallViewCell>& reusingView) {
    // A card of another type, or none, gives a null cast and so a new card.
    auto cell = std::dynamic_pointer_cast<AIMenuWallCell>(reusingView);
    if (!cell) {
        cell = std::make_shared<AIMenuWallCell>(std::dynamic_pointer_cast<AIMenuWallCellDelegate>(shared_from_this()));
        cell->setFrame(bounds());
    }
    if (index >= 0 && index < int(appletWrapperKeys_.size()))
        cell->setAppletWrapperArray(appletWrapperDict_[appletWrapperKeys_[size_t(index)]]);
    return cell;
}

void AISpringBoardView::buttonTouchedUpInside(AIAppletButton& button) {
    if (auto d = delegate()) d->didStartApplet(button);
}

void AISpringBoardView::layoutButtons() {
    // Pending layout runs first so that the tiles are placed after it.
    layoutIfNeeded();
    if (!appletWallView_) return;
    for (const auto& card : appletWallView_->scrollView()->contentViews()) {
        auto cell = std::dynamic_pointer_cast<AIMenuWallCell>(card);
        if (!cell) continue;
        const auto& buttons = cell->appletButtonArray();
        for (size_t k = 0; k < buttons.size(); ++k) {
            // The transform is reset before the frame is set, since a frame assigned under a scale
            // or rotation would not give the plain grid rectangle.
            buttons[k]->setTransform(gfx::AffineTransform::identity());
            buttons[k]->setFrame(AIMenuWallCell::gridFrameForIndex(int(k)));
        }
    }
}
