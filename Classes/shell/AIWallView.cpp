/*
 * Takes page count, width and padding from a delegate, sizes a one-page-wide scroll view to match,
 * and copies the count to an optional page control. reloadData() does this on request, and
 * layoutSubviews() calls it when the height changes. Scrolls, insertions, removals and refreshes
 * are passed on to the scroll view, which owns the cards and the current count. A change made on
 * the page control turns touches off before it scrolls, and that flag also decides whether index
 * reports may move the control.
 */
#include "shell/AIWallView.h"

#include <cmath>

#include "ui/ImageView.h"
#include "ui/NamedImages.h"

AIWallView::AIWallView() { prepare(); }

AIWallView::AIWallView(const gfx::Rect& frame) : ui::View(frame) { prepare(); }

void AIWallView::prepare() {
    showSkinnedPageControl_ = true;
    scrollView_ = std::make_shared<AIWallScrollView>();
    scrollView_->setDelegate(scrollView_);
    // Goes through the setter so that the scroll view gets the same alpha as the field.
    setUnFocusAlpha(kDefaultUnFocusAlpha);
}

// Does nothing once the scroll view has a superview, so any entry point that needs it in the tree
// can call this first. Index 0 puts it behind the other subviews, so a page control added later
// lies on top.
void AIWallView::attachScrollView() {
    // Views join a tree only once they are held by a shared_ptr, so not in the constructor.
    if (!scrollView_->superview()) insertSubview(scrollView_, 0);
}

void AIWallView::didMoveToSuperview() { attachScrollView(); }

// No delegate, or one that has already been destroyed, counts as offering nothing.
bool AIWallView::offers(AIWallViewDelegate::Operation operation) const {
    auto d = delegate();
    return d && d->offers(operation);
}

// The wall and the scroll view both keep the delegate weakly, so the caller must keep it alive.
// Setting it asks for no pages here; that is left to reloadData().
void AIWallView::setDelegate(const std::shared_ptr<AIWallViewDelegate>& delegate) {
    attachScrollView();
    delegate_ = delegate;
    scrollView_->setWallViewDelegate(delegate);
}

void AIWallView::setUnFocusAlpha(float alpha) {
    unFocusAlpha_ = alpha;
    scrollView_->setFocusAlpha(alpha);
}

void AIWallView::updatePageControlBounds() {
    if (!pageControl_) return;
    gfx::Rect b = bounds();
    // The control starts 24 above the bottom edge but is 30 high, so in a wall 480 high it runs
    // from 456 to 486. The flexible top margin keeps it at the bottom when the wall is resized.
    pageControl_->setFrame({0, b.height() - 24, b.width(), 30});
    pageControl_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
}

// The control is made on the first show and kept from then on; later calls only change its hidden
// flag. Hiding before any show makes nothing.
void AIWallView::setShowPageControl(bool show) {
    attachScrollView();
    if (show && !pageControl_) {
        pageControl_ = std::make_shared<AIPageControl>();
        updatePageControlBounds();
        pageControl_->setNumberOfPages(scrollView_->viewCount());
        pageControl_->setBackgroundColor(gfx::Color::clear());
        if (!showSkinnedPageControl_) {
            pageControl_->setActiveImage(nullptr);
            pageControl_->setDeactiveImage(nullptr);
        }
        // The wall owns the control and the control owns this action, so a strong capture would
        // form a cycle and neither would be freed. The locked pointer keeps the wall alive while
        // the handler runs.
        std::weak_ptr<core::Object> weak = weak_from_this();
        pageControl_->addAction(ui::ValueChanged, [weak](ui::Control& sender) {
            auto strong = weak.lock();
            auto* self = dynamic_cast<AIWallView*>(strong.get());
            if (auto* control = dynamic_cast<ui::PageControl*>(&sender); self && control)
                self->pageControlValueDidChange(*control);
        });
        addSubview(pageControl_);
    }
    if (pageControl_) pageControl_->setHidden(!show);
}

void AIWallView::addBackground() {
    attachScrollView();
    auto background = std::make_shared<ui::ImageView>(ui::NamedImages::image("background_white.png"));
    background->setFrame({0, 0, 320, 480});
    background->setBackgroundColor(gfx::Color::clear());
    // The scroll view must already be a subview to serve as the reference here, hence the attach
    // at the top.
    insertSubviewBelow(background, scrollView_);
}

void AIWallView::setFrame(const gfx::Rect& frame) {
    ui::View::setFrame(frame);
    layoutSubviews();
}

void AIWallView::layoutSubviews() {
    attachScrollView();
    double height = bounds().height();
    // The content height doubles as the record of the last height laid out, so repeated passes at
    // 480 reload nothing, while a change to 460 does. It is stored before the reload, so a layout
    // pass set off by the reload compares with the new height. A change of width alone does not
    // reload.
    if (height != scrollView_->contentSize().height) {
        scrollView_->setContentSize({scrollView_->contentSize().width, height});
        reloadData();
    }
}

void AIWallView::reloadData() {
    using Op = AIWallViewDelegate::Operation;
    auto d = delegate();
    attachScrollView();
    // With any of the three missing, the wall keeps its previous count, sizes and cards.
    if (!d || !d->offers(Op::NumberOfPages) || !d->offers(Op::WidthForPages) || !d->offers(Op::PaddingForPages)) return;
    scrollView_->setViewCount(d->numberOfPagesInWallView(*this));
    scrollView_->setViewWidth(d->widthForPagesInWallView(*this));
    scrollView_->setViewPadding(d->paddingForPagesInWallView(*this));
    int fullWidth = scrollView_->viewWidth() + 2 * scrollView_->viewPadding();
    scrollView_->setFullWidth(fullWidth);
    gfx::Rect b = bounds();
    // The scroll view is exactly one page wide and centred. A card width of 260 with padding 10
    // gives a page of 280, and a wall 320 wide puts it at x = 20. Truncation keeps x whole: a wall
    // 321 wide gives 20.5, which becomes 20.
    scrollView_->setFrame({std::trunc((b.width() - fullWidth) / 2), 0, static_cast<double>(fullWidth), b.height()});
    scrollView_->updateViews();
    scrollView_->reloadData();
    // The listener is told after each reload that leaves at least one page, even if the index is
    // the same as before.
    if (scrollView_->viewCount() >= 1 && d->offers(Op::SelectedIndexChanged))
        d->wallViewSelectedIndexChanged(*this, selectedIndex());
    if (pageControl_) pageControl_->setNumberOfPages(scrollView_->viewCount());
}

std::shared_ptr<AIWallViewCell> AIWallView::selectedWallViewCell() const {
    const auto& cards = scrollView_->contentViews();
    // Slot s holds page selectedIndex() - 2 + s, which makes slot 2 the selected one only when all
    // five slots are filled.
    if (cards.size() != AIWallScrollView::kSlots) return nullptr;
    return cards[AIWallScrollView::kSelectedSlot];
}

void AIWallView::scrollToPageIndex(int index) { scrollView_->scrollToIndex(index); }

void AIWallView::scrollToPageIndexAnimated(int index, bool animated) { scrollView_->scrollToIndexAnimated(index, animated); }

// The count passed is the one from before the insertion. With four pages it is 4, and once
// addViewAtIndex() has read five from the delegate, index 4 is the last page.
void AIWallView::addViewToEnd() { addViewAtIndex(scrollView_->viewCount()); }

void AIWallView::addViewAtIndex(int index) {
    if (offers(AIWallViewDelegate::Operation::NumberOfPages)) {
        // The count is read before the index is limited, because the new page is already in the
        // delegate's data. With five pages, an index of 9 becomes 4.
        scrollView_->setViewCount(delegate()->numberOfPagesInWallView(*this));
        if (index >= scrollView_->viewCount()) index = scrollView_->viewCount() - 1;
    }
    if (pageControl_) pageControl_->setNumberOfPages(scrollView_->viewCount());
    scrollView_->addViewAtIndex(index);
}

void AIWallView::removeViewAtEnd() { removeViewAtIndex(scrollView_->viewCount() - 1); }

void AIWallView::removeViewAtIndex(int index) {
    scrollView_->removeViewAtIndex(index);
    // Unlike an insertion, a removal does not ask the delegate for the count here; the control
    // takes the one the scroll view holds when its call returns.
    if (pageControl_) pageControl_->setNumberOfPages(scrollView_->viewCount());
}

void AIWallView::refreshViewAtIndex(int index) { scrollView_->refreshViewAtIndex(index); }

void AIWallView::updatePageControlIndex(int index) {
    // With the wall's touches off, as after a change made on the control, reports of pages passed
    // on the way cannot overwrite the page that was picked.
    if (pageControl_ && isUserInteractionEnabled()) pageControl_->setCurrentPage(index);
}

void AIWallView::pageControlValueDidChange(ui::PageControl& pageControl) {
    // Once a change has turned the control's touches off below, further changes are dropped until
    // they are turned on again.
    if (!pageControl.isUserInteractionEnabled()) return;
    int target = pageControl.currentPage();
    // No scroll to wait for: touches stay on.
    if (target != selectedIndex()) {
        setUserInteractionEnabled(false);
        pageControl.setUserInteractionEnabled(false);
        scrollToPageIndex(target);
    }
    pageControl.setNeedsDisplay();
}
