#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Clock.h"
#include "ui/AnimationGroup.h"
#include "ui/AnimationOptions.h"

namespace ui {

class View;

// View animations. Inside an animation block a change of an animatable property (centre,
// bounds and so frame, transform, alpha, background colour, and the properties views add)
// takes effect in the model at once, while the presentation value drawn moves from the old
// value to the new one over the duration on core::Clock.
class Animator {
public:
    using Block = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static void animate(core::TimeInterval duration, const Block& animations, Completion completion = {});
    static void animate(core::TimeInterval duration, core::TimeInterval delay, AnimationOptions options,
                        const Block& animations, Completion completion = {});

    // Named begin/commit animations; they nest, and each commit closes the innermost.
    static void beginAnimations(const std::string& name = {});
    static void setAnimationDuration(core::TimeInterval duration);
    static void setAnimationDelay(core::TimeInterval delay);
    static void setAnimationCurve(AnimationCurve curve);
    static void setAnimationBeginsFromCurrentState(bool on);
    // Told the animation's name and whether it finished, once it stops.
    static void setAnimationDidStop(std::function<void(const std::string& name, bool finished)> didStop);
    static void commitAnimations();

    // Off: every change takes effect at once, and completions still run on the next turn.
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    static void performWithoutAnimation(const Block& changes);

    // Replaces `from` by `to` in from's superview, drawing the transition the options name.
    static void transition(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to,
                           core::TimeInterval duration, AnimationOptions options, Completion completion = {});
    // Runs the changes on the container and draws the transition from its old look to the new.
    static void transition(const std::shared_ptr<View>& container, core::TimeInterval duration,
                           AnimationOptions options, const Block& animations, Completion completion = {});

    // The innermost open block that animates, or nullptr.
    static std::shared_ptr<AnimationGroup> currentGroup();
    static bool hasRunningAnimations() { return AnimationGroup::anyRunning(); }

    // Closes open blocks and forgets running groups (between tests).
    static void reset();
};

}  // namespace ui
