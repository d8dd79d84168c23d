#pragma once

#include <memory>
#include <vector>

#include "shell/AIWallViewCell.h"
#include "shell/AIWallViewDelegate.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/ScrollViewDelegate.h"

class AIWallView;

// The wall's paging scroll view. It keeps five live cards: slot s holds the card for page
// selectedIndex() - 2 + s, and paging one page recycles the card that falls out at one end
// for the page coming in at the other. It is its own scroll delegate.
class AIWallScrollView : public ui::ScrollView, public ui::ScrollViewDelegate {
public:
    static constexpr int kSlots = 5;
    static constexpr int kSelectedSlot = 2;
    static constexpr double kRemoveButtonSize = 35;

    AIWallScrollView();

    std::string className() const override { return "AIWallScrollView"; }

    // The wall is the superview.
    std::shared_ptr<AIWallView> wallView() const;
    std::shared_ptr<AIWallViewDelegate> wallViewDelegate() const { return wallViewDelegate_.lock(); }
    void setWallViewDelegate(const std::shared_ptr<AIWallViewDelegate>& delegate) { wallViewDelegate_ = delegate; }

    const std::vector<std::shared_ptr<AIWallViewCell>>& contentViews() const { return contentViews_; }
    const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }
    int viewCount() const { return viewCount_; }
    void setViewCount(int count) { viewCount_ = count; }
    int viewWidth() const { return viewWidth_; }
    void setViewWidth(int width) { viewWidth_ = width; }
    int viewPadding() const { return viewPadding_; }
    void setViewPadding(int padding) { viewPadding_ = padding; }
    int fullWidth() const { return fullWidth_; }
    void setFullWidth(int width) { fullWidth_ = width; }
    float focusAlpha() const { return focusAlpha_; }
    // Also sets it on the live cards beside the selected one.
    void setFocusAlpha(float alpha);
    int lastSelectedIndex() const { return lastSelectedIndex_; }
    int recentAddedIndex() const { return recentAddedIndex_; }
    int recentRemoveIndex() const { return recentRemoveIndex_; }

    // The page nearest to the content offset, halves away from zero.
    int selectedIndex() const;

    void reloadData();
    void updateViews();
    void prepareViews();
    std::shared_ptr<AIWallViewCell> applyNewIndexPageViewShouldReloadView(int index, std::shared_ptr<AIWallViewCell> card,
                                                                         bool reload);
    std::shared_ptr<AIWallViewCell> viewForIndexReusingView(int index, const std::shared_ptr<AIWallViewCell>& reuse);

    // Insertion and removal of one page, each a chain of animations during which the
    // application takes no touches. The delegate has already changed its data.
    void addViewAtIndex(int index);
    void removeViewAtIndex(int index);
    void refreshViewAtIndex(int index);

    void scrollToIndex(int index);
    void scrollToIndexAnimated(int index, bool animated);
    void setScrollEnabled(bool enabled);

    void updateCloseButton();
    void didPressCloseButton();

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    // The cards beside the selected page lie outside this view but inside the wall, and take taps there.
    bool pointInside(gfx::Point point, const ui::Event* event) const override;

private:
    int slotOf(const AIWallViewCell& card) const;
    double pageOffset(int index) const;
    void tellSelectedIndexChanged(int index);
    void reorderStep();
    void fadeInStep();
    void finishInsertion();
    void removeFadedCard();
    void finishRemoval();
    std::shared_ptr<AIWallViewCell> tappedCard(const ui::Touch& touch) const;

    std::vector<std::shared_ptr<AIWallViewCell>> contentViews_;
    std::shared_ptr<ui::Button> closeButton_;
    std::weak_ptr<AIWallViewDelegate> wallViewDelegate_;
    int viewCount_ = 0;
    int viewWidth_ = 0;
    int viewPadding_ = 0;
    int fullWidth_ = 0;
    float focusAlpha_ = 0.6f;
    int lastSelectedIndex_ = 0;
    int recentAddedIndex_ = -1;
    int recentRemoveIndex_ = -1;
    bool isPaging_ = false;
};
