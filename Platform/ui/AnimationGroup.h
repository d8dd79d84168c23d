#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "ui/AnimationOptions.h"

namespace ui {

class View;

// The animations of one committed block: one timing for every property it changed, and one
// completion, which always runs once, on a later turn of the main run loop: with finished
// true after the duration, or false when every animation of the group was interrupted.
class AnimationGroup : public std::enable_shared_from_this<AnimationGroup> {
public:
    using Completion = std::function<void(bool finished)>;

    AnimationGroup(std::string name, core::TimeInterval duration, core::TimeInterval delay, AnimationCurve curve,
                   bool beginsFromCurrentState);

    const std::string& name() const { return name_; }
    core::TimeInterval duration() const { return duration_; }
    core::TimeInterval delay() const { return delay_; }
    AnimationCurve curve() const { return curve_; }
    bool beginsFromCurrentState() const { return beginsFromCurrentState_; }
    core::TimeInterval startTime() const { return start_; }

    void setCompletion(Completion completion) { completion_ = std::move(completion); }
    void setDuration(core::TimeInterval duration) { duration_ = duration; }
    void setDelay(core::TimeInterval delay) { delay_ = delay; }
    void setCurve(AnimationCurve curve) { curve_ = curve; }
    void setBeginsFromCurrentState(bool on) { beginsFromCurrentState_ = on; }

    // The curve's fraction of the change at a time; 0 before the delay has passed.
    double progress(core::TimeInterval now) const;
    bool isRunning() const { return committed_ && !completed_; }

    // A view received one of this group's animations.
    void addAnimation(const std::shared_ptr<View>& view);
    // One of its animations was replaced or its property set without animation.
    void animationInterrupted();
    // Starts the clock; a group without animations completes on the next turn.
    void commit();

    // Every group still running (for hosts that redraw while something moves).
    static bool anyRunning();
    // Forgets groups whose timers were dropped (between tests).
    static void resetRunning();

private:
    void finish();
    void complete(bool finished);

    std::string name_;
    core::TimeInterval duration_;
    core::TimeInterval delay_;
    AnimationCurve curve_;
    bool beginsFromCurrentState_;
    core::TimeInterval start_ = 0;
    Completion completion_;
    std::vector<std::weak_ptr<View>> views_;
    int live_ = 0;
    bool interrupted_ = false;
    bool committed_ = false;
    bool completed_ = false;
    std::shared_ptr<core::Timer> timer_;
};

}  // namespace ui
