/*
 * Shows a long row of pages with only five cards, kept in contentViews_ in page order with the
 * selected page in the middle slot. Scrolling leads to updateViews, which moves a card from one
 * end to the other and binds it to its new page through applyNewIndexPageViewShouldReloadView.
 * Inserting and removing a page run as chains of animations, each step started by the end of the
 * one before, with user interaction ignored until the last step. recentAddedIndex_ and
 * recentRemoveIndex_ carry the page between steps, and -1 means that none is pending.
 */
#include "shell/AIWallScrollView.h"

#include <cmath>
#include <cstdlib>

#include "core/Base64.h"
#include "shell/AIWallView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Touch.h"

namespace {

// The remove mark laid over the selected card: a 35 × 35 PNG.
constexpr const char* kRemoveImagePNG =
    "iVBORw0KGgoAAAANSUhEUgAAACMAAAAjCAYAAAAe2bNZAAAAqUlEQVR42u2YSw7AIAhEPQ73v2C7bZqGGT7RMZbElVRfiozgGL812+XYcoBpYGhDM5sD9bUxO1qBKiCtQFUID2opSBrIA8mcmRIQgmGB0BoQBoWHDV9kHQjDZkbW5+nXBvP2RfM0TCYESIHTmRVJZ8ZKaR7VlgoIDVOR+uz3e/yZrc7MlGyS0hlZBZa4m6Rubbl6RqrSk6uB5boDub5JrqOU67UlXyGOshubaJqqXRfTSgAAAABJRU5ErkJggg==";

// Null when either the Base64 text or the PNG data cannot be decoded.
std::shared_ptr<gfx::Image> removeImage() {
    auto bytes = core::base64Decode(kRemoveImagePNG);
    if (!bytes) return nullptr;
    return gfx::Image::decode(*bytes).valueOr(nullptr);
}

}  // namespace

AIWallScrollView::AIWallScrollView() {
    // Without clipping, the neighbouring cards stay visible beyond the scroll view's own frame.
    setClipsToBounds(false);
    setPagingEnabled(true);
    setShowsHorizontalScrollIndicator(false);
}

// Null until the scroll view sits directly in a wall. Until then no delegate call is made and the
// cards are placeholders.
std::shared_ptr<AIWallView> AIWallScrollView::wallView() const {
    return std::dynamic_pointer_cast<AIWallView>(superview());
}

void AIWallScrollView::setFocusAlpha(float alpha) {
    focusAlpha_ = alpha;
    for (std::size_t slot = 0; slot < contentViews_.size(); ++slot)
        if (slot != kSelectedSlot) contentViews_[slot]->setAlpha(alpha);
}

// Rounds to the nearest page: with a full width of 100, an offset of 149 is page 1 and 150 is page
// 2. The index therefore changes halfway through a swipe, and can lie outside the pages when the
// offset does.
int AIWallScrollView::selectedIndex() const {
    if (fullWidth_ <= 0) return 0;
    return static_cast<int>(std::lround(contentOffset().x / fullWidth_));
}

// Adds half the difference between the frame and a page: with a frame of 120 and a full width of
// 100, page 2 gives 200 + 10 = 210.
double AIWallScrollView::pageOffset(int index) const {
    return std::trunc(index * fullWidth_ + (frame().width() - fullWidth_) / 2);
}

int AIWallScrollView::slotOf(const AIWallViewCell& card) const {
    for (std::size_t slot = 0; slot < contentViews_.size(); ++slot)
        if (contentViews_[slot].get() == &card) return static_cast<int>(slot);
    return -1;
}

// The delegate's operations are optional, so offers is asked before the call.
void AIWallScrollView::tellSelectedIndexChanged(int index) {
    auto delegate = wallViewDelegate();
    auto wall = wallView();
    if (delegate && wall && delegate->offers(AIWallViewDelegate::Operation::SelectedIndexChanged))
        delegate->wallViewSelectedIndexChanged(*wall, index);
}

// Never returns null. An index outside the pages, a missing delegate or a null answer gives a new
// placeholder card, which lets the five slots stay filled at both ends of the row.
std::shared_ptr<AIWallViewCell> AIWallScrollView::viewForIndexReusingView(int index,
                                                                         const std::shared_ptr<AIWallViewCell>& reuse) {
    auto delegate = wallViewDelegate();
    auto wall = wallView();
    if (delegate && wall && delegate->offers(AIWallViewDelegate::Operation::ViewForIndex) && index >= 0 &&
        index < viewCount_) {
        if (auto card = delegate->wallViewViewForIndexReusingView(*wall, index, reuse)) {
            card->setPadding(viewPadding_);
            return card;
        }
    }
    auto placeholder = std::make_shared<AIWallViewCell>();
    placeholder->setTag(AIWallViewCell::kPlaceholderTag);
    placeholder->setPadding(viewPadding_);
    return placeholder;
}

// Fills the slots for pages -2 to 2, so page 0 gets the middle one and keeps its full alpha.
// Placeholders take a slot but are not added as subviews here.
void AIWallScrollView::prepareViews() {
    for (int page = -2; page <= 2; ++page) {
        auto card = viewForIndexReusingView(page, nullptr);
        if (page != 0) card->setAlpha(focusAlpha_);
        if (!card->isPlaceholder()) addSubview(card);
        contentViews_.push_back(card);
        applyNewIndexPageViewShouldReloadView(page, card, false);
    }
}

// Binds a card to a page and returns the card that now stands for it, which may be another object,
// so callers that go on using the card must take the result. With reload the content is fetched
// again, and a replacement takes over the old card's slot; the card must therefore already be in
// its final slot. An index outside the pages hides the card and gives it index -1.
std::shared_ptr<AIWallViewCell> AIWallScrollView::applyNewIndexPageViewShouldReloadView(int index,
                                                                                       std::shared_ptr<AIWallViewCell> card,
                                                                                       bool reload) {
    if (reload) {
        int slot = slotOf(*card);
        if (card->isPlaceholder()) {
            // A placeholder is not offered to the delegate for reuse.
            auto fresh = viewForIndexReusingView(index, nullptr);
            // Dimmed until a selection fades it up; a fresh card of an insertion fades in from nothing.
            fresh->setAlpha(recentAddedIndex_ >= 0 ? 0 : focusAlpha_);
            card->removeFromSuperview();
            addSubview(fresh);
            if (slot >= 0) contentViews_[slot] = fresh;
            card = fresh;
        } else {
            auto other = viewForIndexReusingView(index, card);
            if (other != card) {
                // The replacement takes over the alpha, so a dimmed slot stays dimmed and the
                // selected one stays bright.
                other->setAlpha(card->alpha());
                card->removeFromSuperview();
                addSubview(other);
                if (slot >= 0) contentViews_[slot] = other;
                card = other;
            }
        }
    }
    if (index < 0 || index >= viewCount_) {
        card->setHidden(true);
        index = -1;
    } else {
        card->setHidden(false);
    }
    card->setIndex(index);
    // Comes after setIndex because the button's place is taken from the selected card's frame.
    updateCloseButton();
    return card;
}

void AIWallScrollView::updateViews() {
    int a = selectedIndex();
    int last = lastSelectedIndex_;
    if (contentViews_.empty()) prepareViews();
    if (std::abs(a - last) < 2) {
        // Taken before the slots shift, as the middle slot holds another card afterwards.
        auto previous = contentViews_[kSelectedSlot];
        // Going from page 3 to 4, the slots hold pages 1 to 5. The card of page 1 moves to the
        // back and is bound to page 6, leaving 2 to 6 with page 4 in the middle.
        if (last < a) {
            auto card = contentViews_.front();
            contentViews_.erase(contentViews_.begin());
            contentViews_.push_back(card);
            applyNewIndexPageViewShouldReloadView(a + 2, card, true);
        } else if (a < last) {
            auto card = contentViews_.back();
            contentViews_.pop_back();
            contentViews_.insert(contentViews_.begin(), card);
            applyNewIndexPageViewShouldReloadView(a - 2, card, true);
        }
        // Bouncing past either end gives an index without a page, which is neither reported nor
        // faded.
        if (a != last && a >= 0 && a < viewCount_) {
            tellSelectedIndexChanged(a);
            auto selected = contentViews_[kSelectedSlot];
            ui::Animator::beginAnimations("FadeInOut");
            ui::Animator::setAnimationDuration(0.25);
            previous->setAlpha(focusAlpha_);
            selected->setAlpha(1.0);
            ui::Animator::commitAnimations();
            updateCloseButton();
        }
    } else {
        // After a jump of two or more pages, each slot is bound anew in place, from a - 2 to a +
        // 2.
        for (int slot = 0; slot < kSlots; ++slot)
            applyNewIndexPageViewShouldReloadView(a - 2 + slot, contentViews_[slot], true);
    }
    if (auto wall = wallView()) wall->updatePageControlIndex(a);
    lastSelectedIndex_ = a;
}

void AIWallScrollView::reloadData() {
    int selected = selectedIndex();
    // The slots stand for selected - 2 to selected + 2 only while the offset agrees with
    // lastSelectedIndex_; otherwise just the content size is renewed here.
    if (selected == lastSelectedIndex_ && static_cast<int>(contentViews_.size()) == kSlots)
        for (int slot = 0; slot < kSlots; ++slot)
            applyNewIndexPageViewShouldReloadView(selected - 2 + slot, contentViews_[slot], true);
    setContentSize({static_cast<double>(fullWidth_) * viewCount_, frame().height()});
}

void AIWallScrollView::refreshViewAtIndex(int index) {
    // With page 4 selected, page 5 is in slot 3. Page 8 would be slot 6, has no live card and is
    // ignored.
    int slot = index - selectedIndex() + kSelectedSlot;
    if (slot < 0 || slot >= static_cast<int>(contentViews_.size())) return;
    // A different card than the live one takes the live one's place in the scroll view too.
    applyNewIndexPageViewShouldReloadView(index, contentViews_[slot], true);
}

void AIWallScrollView::scrollToIndex(int index) { scrollToIndexAnimated(index, true); }

void AIWallScrollView::scrollToIndexAnimated(int index, bool animated) {
    // The flag is cleared before this method returns, so it stops nested calls made during the
    // scroll request, not calls made while the animation runs.
    if (isPaging_) return;
    isPaging_ = true;
    if (index != selectedIndex())
        scrollRectToVisible({pageOffset(index), 0, static_cast<double>(fullWidth_), frame().height()}, animated);
    isPaging_ = false;
}

void AIWallScrollView::setScrollEnabled(bool enabled) {
    if (auto wall = wallView())
        if (auto control = wall->pageControl()) {
            control->setAlpha(enabled ? 1.0 : 0.4);
            control->setEnabled(enabled);
        }
    ui::ScrollView::setScrollEnabled(enabled);
}

void AIWallScrollView::scrollViewDidScroll(ui::ScrollView&) { updateViews(); }

void AIWallScrollView::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
    auto delegate = wallViewDelegate();
    auto wall = wallView();
    if (delegate && wall && delegate->offers(AIWallViewDelegate::Operation::ScrollViewWillBeginDragging))
        delegate->wallViewScrollViewWillBeginDragging(*wall, scrollView);
}

void AIWallScrollView::scrollViewDidEndScrollingAnimation(ui::ScrollView&) {
    if (auto wall = wallView()) {
        wall->setUserInteractionEnabled(true);
        if (auto control = wall->pageControl()) control->setUserInteractionEnabled(true);
    }
    // Continues an insertion that had to scroll to its page first; after an ordinary scroll it
    // returns at once.
    reorderStep();
}

std::shared_ptr<AIWallViewCell> AIWallScrollView::tappedCard(const ui::Touch& touch) const {
    auto wall = wallView();
    if (!wall) return nullptr;
    // The test starts from the wall because cards can be touched outside the scroll view's frame.
    auto hit = wall->hitTest(touch.locationInView(wall.get()), nullptr);
    if (!hit) return nullptr;
    // The touched view may be the card itself or lie up to two levels inside it.
    std::shared_ptr<ui::View> candidates[3] = {hit, hit->superview(), nullptr};
    if (candidates[1]) candidates[2] = candidates[1]->superview();
    for (const auto& card : contentViews_)
        for (const auto& candidate : candidates)
            if (candidate && candidate == card) return card;
    return nullptr;
}

void AIWallScrollView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    for (const auto& touch : touches) {
        if (touch->tapCount() != 1) continue;
        auto card = tappedCard(*touch);
        if (!card) continue;
        // A tap on the middle card is a selection, a tap on a direct neighbour scrolls to it, and
        // the two outer slots do nothing.
        int slot = slotOf(*card);
        int selected = selectedIndex();
        if (slot == kSelectedSlot) {
            auto delegate = wallViewDelegate();
            auto wall = wallView();
            if (delegate && wall && delegate->offers(AIWallViewDelegate::Operation::DidSelectView))
                delegate->wallViewDidSelectViewAtIndex(*wall, *card, selected);
        } else if (slot == kSelectedSlot - 1) {
            scrollToIndex(selected - 1);
        } else if (slot == kSelectedSlot + 1) {
            scrollToIndex(selected + 1);
        }
        updateViews();
    }
    ui::ScrollView::touchesEnded(touches, event);
}

// Touches anywhere in the wall count as inside, so a swipe can begin on a neighbouring card beyond
// the page's own frame.
bool AIWallScrollView::pointInside(gfx::Point point, const ui::Event* event) const {
    if (ui::ScrollView::pointInside(point, event)) return true;
    auto wall = wallView();
    return wall && wall->pointInside(convertPointToView(point, wall.get()), event);
}

void AIWallScrollView::updateCloseButton() {
    // The middle slot is not filled until three cards exist, which matters while prepareViews is
    // adding them.
    if (contentViews_.size() < 3) return;
    if (!closeButton_) {
        closeButton_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        closeButton_->setFrame({0, 0, kRemoveButtonSize, kRemoveButtonSize});
        closeButton_->setImage(removeImage(), ui::ControlStateNormal);
        closeButton_->setAccessibilityIdentifier("AIWallRemoveButton");
        // The button is owned by this view, so a strong reference in its action would form a cycle
        // and keep both alive.
        std::weak_ptr<core::Object> weak = weak_from_this();
        closeButton_->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            auto strong = weak.lock();
            if (auto* self = dynamic_cast<AIWallScrollView*>(strong.get())) self->didPressCloseButton();
        });
        addSubview(closeButton_);
    }
    auto card = contentViews_[kSelectedSlot];
    closeButton_->setHidden(!card->showRemoveButton());
    gfx::Rect f = card->frame();
    closeButton_->setFrame({f.x() + card->removeButtonPosition().x, f.y() + card->removeButtonPosition().y,
                            kRemoveButtonSize, kRemoveButtonSize});
    // Cards added since the last call would otherwise cover the button.
    bringSubviewToFront(closeButton_);
}

void AIWallScrollView::didPressCloseButton() {
    auto delegate = wallViewDelegate();
    auto wall = wallView();
    if (!delegate || !wall || !delegate->offers(AIWallViewDelegate::Operation::ShouldRemoveObject)) return;
    int selected = selectedIndex();
    // The delegate has the last word, and the removal goes through the wall rather than straight
    // to this view's method.
    if (delegate->wallViewShouldRemoveObjectAtIndex(*wall, selected)) wall->removeViewAtIndex(selected);
}

// viewCount_ must already include the new page, as it is not raised here. The content size grows
// first so that the new page's offset is within reach. If the page is already selected the reorder
// starts at once; otherwise the end of the animated scroll starts it. Interaction stays off until
// finishInsertion.
void AIWallScrollView::addViewAtIndex(int index) {
    setContentSize({static_cast<double>(fullWidth_) * viewCount_, frame().height()});
    recentAddedIndex_ = index;
    ui::Application::shared().beginIgnoringInteractionEvents();
    if (selectedIndex() == index) {
        reorderStep();
        // The index is the same but the page behind it is new, and no scroll will report it.
        tellSelectedIndexChanged(selectedIndex());
        return;
    }
    setContentOffset({pageOffset(index), 0}, true);
}

void AIWallScrollView::reorderStep() {
    if (recentAddedIndex_ == -1) return;
    int k = recentAddedIndex_;
    // A new last or only page has nothing to its right to move aside.
    if (viewCount_ == 1 || k == viewCount_ - 1) {
        fadeInStep();
        return;
    }
    std::weak_ptr<core::Object> weak = weak_from_this();
    ui::Animator::beginAnimations("Reorder");
    ui::Animator::setAnimationDuration(0.2);
    ui::Animator::setAnimationDidStop([weak](const std::string&, bool) {
        auto strong = weak.lock();
        if (auto* self = dynamic_cast<AIWallScrollView*>(strong.get())) self->fadeInStep();
    });
    // Inserting page 2 among five old pages turns the slots from 0, 1, 2, 3, 4 into 0, 1, 3, 4, 5,
    // which opens a gap for the new card. Cards with index -1 stay parked.
    for (int slot = kSelectedSlot; slot < kSlots; ++slot) {
        auto& card = contentViews_[slot];
        if (card->index() >= 0) card->setIndex(card->index() + 1);
    }
    if (closeButton_) {
        gfx::Rect f = closeButton_->frame();
        closeButton_->setFrame(f.offsetBy(fullWidth_, 0));
        closeButton_->setAlpha(0);
    }
    ui::Animator::commitAnimations();
}

void AIWallScrollView::fadeInStep() {
    int k = recentAddedIndex_;
    auto previous = contentViews_[kSelectedSlot];
    // Reuses the rightmost card for the new page. It is bound while still in the last slot, then
    // the returned card moves to the middle: 0, 1, 3, 4, 5 becomes 0, 1, 2, 3, 4.
    auto card = applyNewIndexPageViewShouldReloadView(k, contentViews_[kSlots - 1], true);
    contentViews_.pop_back();
    contentViews_.insert(contentViews_.begin() + kSelectedSlot, card);
    // Without a reorder the earlier card still sits on the new page: it goes three pages to the
    // left, out of sight (parked when that is before the first page).
    if (previous->frame().x() == card->frame().x()) applyNewIndexPageViewShouldReloadView(k - 3, previous, true);
    updateCloseButton();
    // Set outside the animation so that the button fades in from nothing.
    if (closeButton_) closeButton_->setAlpha(0);
    std::weak_ptr<core::Object> weak = weak_from_this();
    ui::Animator::beginAnimations("FadeIn");
    ui::Animator::setAnimationDuration(0.3);
    ui::Animator::setAnimationDidStop([weak](const std::string&, bool) {
        auto strong = weak.lock();
        if (auto* self = dynamic_cast<AIWallScrollView*>(strong.get())) self->finishInsertion();
    });
    contentViews_[kSelectedSlot]->setAlpha(1.0);
    if (closeButton_) closeButton_->setAlpha(1.0);
    ui::Animator::commitAnimations();
}

void AIWallScrollView::finishInsertion() {
    // Cleared first, so that new cards start at the focus alpha again and later scroll ends start
    // no reorder.
    recentAddedIndex_ = -1;
    ui::Application::shared().endIgnoringInteractionEvents();
    updateViews();
}

// The fade and the removal act on the middle slot, so index must be the selected page. The guard
// comes before interaction is turned off, because only finishRemoval turns it on again.
void AIWallScrollView::removeViewAtIndex(int index) {
    if (contentViews_.size() != kSlots || viewCount_ <= 0) return;
    ui::Application::shared().beginIgnoringInteractionEvents();
    recentRemoveIndex_ = index;
    // Lowered at once, so the later steps bind cards against the new range.
    --viewCount_;
    std::weak_ptr<core::Object> weak = weak_from_this();
    ui::Animator::beginAnimations("FadeOut");
    ui::Animator::setAnimationDuration(0.3);
    ui::Animator::setAnimationDidStop([weak](const std::string&, bool) {
        auto strong = weak.lock();
        if (auto* self = dynamic_cast<AIWallScrollView*>(strong.get())) self->removeFadedCard();
    });
    if (closeButton_) closeButton_->setAlpha(0);
    contentViews_[kSelectedSlot]->setAlpha(0);
    ui::Animator::commitAnimations();
}

// Takes the faded card out of the middle and reuses it at an end, already bound in the new
// numbering, so the delegate's data must have dropped the object by now.
void AIWallScrollView::removeFadedCard() {
    int k = recentRemoveIndex_;
    if (closeButton_) closeButton_->setHidden(true);
    auto removed = contentViews_[kSelectedSlot];
    contentViews_.erase(contentViews_.begin() + kSelectedSlot);
    // The count is already lowered: removing page 3 of four leaves 3, so they are equal.
    bool wasLast = k == viewCount_;
    if (wasLast) {
        // With page 3 of four removed, the card goes to the front for page 0, and the slots hold
        // 0, 1, 2 and two parked cards. Page 2 is now in the middle.
        contentViews_.insert(contentViews_.begin(), removed);
        removed = applyNewIndexPageViewShouldReloadView(k - 3, removed, true);
    } else {
        // With page 1 of six removed, the card goes to the back for the new page 3. The middle two
        // cards, still at 2 and 3, drop to 1 and 2 below.
        contentViews_.push_back(removed);
        removed = applyNewIndexPageViewShouldReloadView(k + 2, removed, true);
    }
    if (closeButton_) {
        closeButton_->setAlpha(1.0);
        closeButton_->setHidden(!removed->showRemoveButton());
    }
    std::weak_ptr<core::Object> weak = weak_from_this();
    ui::Animator::beginAnimations("Move");
    ui::Animator::setAnimationDuration(0.3);
    ui::Animator::setAnimationDidStop([weak](const std::string&, bool) {
        auto strong = weak.lock();
        if (auto* self = dynamic_cast<AIWallScrollView*>(strong.get())) self->finishRemoval();
    });
    if (wasLast) {
        // The only page gone, the offset stays at the start.
        lastSelectedIndex_ = std::max(0, lastSelectedIndex_ - 1);
        double x = std::max(0.0, contentOffset().x - fullWidth_);
        setContentOffset({x, contentOffset().y}, false);
    } else {
        for (int slot = kSelectedSlot; slot < kSelectedSlot + 2; ++slot) {
            auto& card = contentViews_[slot];
            // Hidden cards have no page and keep their index of -1.
            if (card->alpha() != 0 && !card->isHidden()) card->setIndex(card->index() - 1);
        }
        if (closeButton_) closeButton_->setFrame(closeButton_->frame().offsetBy(-fullWidth_, 0));
    }
    contentViews_[kSelectedSlot]->setAlpha(1.0);
    removed->setAlpha(focusAlpha_);
    ui::Animator::commitAnimations();
    // Reported even when the index is unchanged, since another page now stands there; an emptied
    // wall reports nothing.
    if (viewCount_ > 0) tellSelectedIndexChanged(selectedIndex());
}

void AIWallScrollView::finishRemoval() {
    recentRemoveIndex_ = -1;
    // The content shrinks only after the cards have moved, and then interaction is given back.
    setContentSize({static_cast<double>(fullWidth_) * viewCount_, frame().height()});
    ui::Application::shared().endIgnoringInteractionEvents();
}
