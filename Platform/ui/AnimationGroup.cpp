/*
 * Runs one timed batch of animations to a single completion. Views register through addAnimation
 * while the block is open, commit starts the clock and a timer, and finish tells the views before
 * complete reports the result. live_ counts the animations not yet interrupted; when it falls to
 * zero after commit, the group ends early with false.
 */
#include "ui/AnimationGroup.h"

#include <algorithm>

#include "ui/View.h"

namespace ui {

namespace {
// Absolute times near 1.7e9 s carry about 2e-7 s of rounding, so that a clock advanced by the
// duration in several steps can stop a hair short of it; this much slack absorbs that.
constexpr core::TimeInterval kSlack = 1e-6;

int& runningCount() {
    static int count = 0;
    return count;
}
}  // namespace

AnimationGroup::AnimationGroup(std::string name, core::TimeInterval duration, core::TimeInterval delay,
                               AnimationCurve curve, bool beginsFromCurrentState)
    : name_(std::move(name)),
      duration_(duration),
      delay_(delay),
      curve_(curve),
      beginsFromCurrentState_(beginsFromCurrentState),
      start_(core::Clock::shared()->now()) {}

// With start 10, delay 0.1 and duration 0.2, time 10.2 gives elapsed 0.1 and so the curve at 0.5.
// The duration test also keeps a zero duration out of the division.
double AnimationGroup::progress(core::TimeInterval now) const {
    if (completed_) return 1;
    double elapsed = now - start_ - delay_;
    if (elapsed <= 0) return 0;
    if (duration_ <= 0 || elapsed >= duration_ - kSlack) return 1;
    return applyCurve(curve_, elapsed / duration_);
}

void AnimationGroup::addAnimation(const std::shared_ptr<View>& view) {
    ++live_;
    if (std::none_of(views_.begin(), views_.end(), [&](const auto& w) { return w.lock() == view; }))
        views_.push_back(view);
}

void AnimationGroup::animationInterrupted() {
    interrupted_ = true;
    // Before commit an interruption is only recorded; commit then finds live_ at 0 and reports
    // false, while a group that had no animations reports true.
    if (--live_ > 0 || !committed_ || completed_) return;
    if (timer_) timer_->cancel();
    auto self = shared_from_this();
    core::dispatchMain([self] { self->complete(false); });
}

void AnimationGroup::commit() {
    if (committed_) return;
    committed_ = true;
    start_ = core::Clock::shared()->now();
    ++runningCount();
    auto self = shared_from_this();
    if (live_ == 0) {
        core::dispatchMain([self] { self->complete(!self->interrupted_); });
        return;
    }
    // The captured pointer keeps the group alive until the timer fires.
    timer_ = core::RunLoop::main().schedule(std::max(0.0, delay_ + duration_ - kSlack), [self] { self->finish(); });
}

void AnimationGroup::finish() {
    if (completed_) return;
    auto views = std::move(views_);
    for (const auto& weak : views)
        if (auto view = weak.lock()) view->animationGroupEnded(*this);
    complete(!interrupted_);
}

void AnimationGroup::complete(bool finished) {
    if (completed_) return;
    // Set before the completion is called, so a second call returns early and the running count
    // drops once.
    completed_ = true;
    --runningCount();
    auto completion = std::move(completion_);
    if (completion) completion(finished);
}

bool AnimationGroup::anyRunning() { return runningCount() > 0; }

void AnimationGroup::resetRunning() { runningCount() = 0; }

}  // namespace ui
