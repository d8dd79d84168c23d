#pragma once

#include <memory>

#include "shell/AIPageControl.h"
#include "shell/AIWallScrollView.h"
#include "shell/AIWallViewDelegate.h"
#include "ui/View.h"

// The paged card carousel: a horizontal row of equally wide pages, one card centred in each,
// the selected card in the middle with its neighbours dimmed, and an optional page control.
class AIWallView : public ui::View {
public:
    static constexpr float kDefaultUnFocusAlpha = 0.6f;

    AIWallView();
    explicit AIWallView(const gfx::Rect& frame);

    std::string className() const override { return "AIWallView"; }

    std::shared_ptr<AIWallViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AIWallViewDelegate>& delegate);
    float unFocusAlpha() const { return unFocusAlpha_; }
    void setUnFocusAlpha(float alpha);
    // Takes effect when the page control is made, so set it first.
    bool showSkinnedPageControl() const { return showSkinnedPageControl_; }
    void setShowSkinnedPageControl(bool skinned) { showSkinnedPageControl_ = skinned; }
    void setShowPageControl(bool show);
    const std::shared_ptr<AIPageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<AIWallScrollView>& scrollView() const { return scrollView_; }

    void updatePageControlBounds();
    void addBackground();
    // Reloads when the height changes.
    void setFrame(const gfx::Rect& frame);
    void reloadData();

    int selectedIndex() const { return scrollView_->selectedIndex(); }
    // The card of the selected page, once the cards exist.
    std::shared_ptr<AIWallViewCell> selectedWallViewCell() const;
    void scrollToPageIndex(int index);
    void scrollToPageIndexAnimated(int index, bool animated);

    // The delegate already counts the new page; an index at or past the end is the last page.
    void addViewToEnd();
    void addViewAtIndex(int index);
    void removeViewAtEnd();
    void removeViewAtIndex(int index);
    void refreshViewAtIndex(int index);

    // Only while the wall takes touches.
    void updatePageControlIndex(int index);
    void pageControlValueDidChange(ui::PageControl& pageControl);

    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    void prepare();
    void attachScrollView();
    bool offers(AIWallViewDelegate::Operation operation) const;

    std::shared_ptr<AIWallScrollView> scrollView_;
    std::weak_ptr<AIWallViewDelegate> delegate_;
    float unFocusAlpha_ = kDefaultUnFocusAlpha;
    bool showSkinnedPageControl_ = true;
    std::shared_ptr<AIPageControl> pageControl_;
};
