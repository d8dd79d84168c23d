/*
 * Checks the two sets of values an animated view has: the model, which takes the new value at
 * once, and the presentation, which moves towards it as the test clock advances. Each test starts
 * an animation through Animator, steps the clock with advance, and compares both sets along with
 * the moment the completion runs. Completions are delivered on a later turn of the run loop, even
 * when there is nothing to animate. Interrupted animations, nested blocks, the named begin and
 * commit form, and view transitions are covered as well.
 */
#include <gtest/gtest.h>

#include <optional>

#include "UiTest.h"
#include "ui/Animator.h"
#include "ui/View.h"

namespace {

using gfx::Point;
using gfx::Rect;
using ui::AnimationOptions;
using ui::Animator;
using ui::View;

class AnimationTest : public uitest::UiTest {
protected:
    std::shared_ptr<View> view = std::make_shared<View>(Rect(0, 0, 100, 100));
};

TEST_F(AnimationTest, ModelChangesAtOncePresentationFollowsTheClockCompletionAfterTheDuration) {
    struct Case {
        const char* name;
        AnimationOptions curve;
    };
    // Both curves are symmetric, so they share the halfway values: alpha 0.5, and a centre halfway
    // between x = 50 and x = 150, which is 100.
    for (const auto& c : {Case{"linear", AnimationOptions::CurveLinear}, Case{"ease in-out", AnimationOptions::CurveEaseInOut}}) {
        SCOPED_TRACE(c.name);
        // A fresh view for each case, since the one before ended with alpha 0 and a moved centre.
        view = std::make_shared<View>(Rect(0, 0, 100, 100));
        std::optional<bool> finished;
        Animator::animate(1.0, 0, c.curve, [&] {
            view->setAlpha(0);
            view->setCenter({150, 50});
        }, [&](bool f) { finished = f; });
        EXPECT_EQ(view->alpha(), 0);
        EXPECT_EQ(view->center(), Point(150, 50));
        EXPECT_EQ(view->presentationAlpha(), 1);
        advance(0.5);
        EXPECT_NEAR(view->presentationAlpha(), 0.5, 1e-6);
        EXPECT_NEAR(view->presentationCenter().x, 100, 1e-4);
        EXPECT_FALSE(finished.has_value());
        // 0.99 of the 1.0 duration has passed, and the completion must still wait; the next step
        // reaches exactly 1.0.
        advance(0.49);
        EXPECT_FALSE(finished.has_value());
        advance(0.01);
        ASSERT_TRUE(finished.has_value());
        EXPECT_TRUE(*finished);
        EXPECT_EQ(view->presentationAlpha(), 0);
        EXPECT_FALSE(view->hasAnimations());
    }
}

TEST_F(AnimationTest, EaseInOutIsSlowAtTheEndsLinearIsNot) {
    Animator::animate(1.0, [&] { view->setAlpha(0); });
    advance(0.1);
    // A linear fade would stand at 0.9 here, so a value above 0.95 shows that easing is the
    // default curve.
    EXPECT_GT(view->presentationAlpha(), 0.95);  // eased: little of the change so far
    auto linear = std::make_shared<View>(Rect(0, 0, 1, 1));
    Animator::animate(1.0, 0, AnimationOptions::CurveLinear, [&] { linear->setAlpha(0); });
    // The second animation counts from its own start, not from that of the first, so 0.1 has
    // passed for it as well.
    advance(0.1);
    EXPECT_NEAR(linear->presentationAlpha(), 0.9, 1e-5);
}

TEST_F(AnimationTest, DelayHoldsTheOldValueAndPushesTheCompletionBack) {
    bool done = false;
    // Duration 0.2 after a delay of 0.3: the fade starts at 0.3, is halfway at 0.4 and completes
    // at 0.5.
    Animator::animate(0.2, 0.3, AnimationOptions::CurveLinear, [&] { view->setAlpha(0); }, [&](bool) { done = true; });
    advance(0.3);
    EXPECT_EQ(view->presentationAlpha(), 1);
    advance(0.1);
    EXPECT_NEAR(view->presentationAlpha(), 0.5, 1e-5);
    EXPECT_FALSE(done);
    advance(0.1);
    EXPECT_TRUE(done);
}

TEST_F(AnimationTest, SettingThePropertyOutsideAnAnimationInterruptsIt) {
    std::optional<bool> finished;
    Animator::animate(1.0, [&] { view->setAlpha(0); }, [&](bool f) { finished = f; });
    advance(0.2);
    view->setAlpha(0.7);
    // The drawing jumps to the new value at once, with no trace left of the running fade.
    EXPECT_EQ(view->presentationAlpha(), 0.7);
    EXPECT_FALSE(finished.has_value());  // delivered on a later turn, never inside the setter
    runUntilIdle();
    ASSERT_TRUE(finished.has_value());
    // False tells the caller that the animation was cut short.
    EXPECT_FALSE(*finished);
    // Runs past the original end at 1.0, where a leftover animation would report a second time,
    // with true.
    advance(2);
    EXPECT_FALSE(*finished);
}

TEST_F(AnimationTest, BeginFromCurrentStateStartsWhereTheDrawingIs) {
    Animator::animate(1.0, 0, AnimationOptions::CurveLinear, [&] { view->setAlpha(0); });
    advance(0.5);
    // The drawing stands at 0.5 while the model is already 0. Starting from the drawing, the way
    // to 1 passes 0.75 at half time.
    Animator::animate(1.0, 0, AnimationOptions::CurveLinear | AnimationOptions::BeginFromCurrentState,
                      [&] { view->setAlpha(1); });
    EXPECT_NEAR(view->presentationAlpha(), 0.5, 1e-5);
    advance(0.5);
    EXPECT_NEAR(view->presentationAlpha(), 0.75, 1e-5);

    // Without the option the new animation starts from the previous target.
    auto other = std::make_shared<View>(Rect(0, 0, 1, 1));
    Animator::animate(1.0, 0, AnimationOptions::CurveLinear, [&] { other->setAlpha(0); });
    advance(0.5);
    Animator::animate(1.0, 0, AnimationOptions::CurveLinear, [&] { other->setAlpha(1); });
    // The drawing was at 0.5, but the new fade starts from the model value 0, so it jumps back.
    EXPECT_NEAR(other->presentationAlpha(), 0, 1e-5);
}

TEST_F(AnimationTest, CompletionsComeEvenWhenNothingAnimates) {
    struct Case {
        const char* name;
        double duration;
        bool changes;
        bool enabled;
    };
    // Three ways to have nothing to draw over time: no duration, no changed property, and
    // animations switched off.
    const Case cases[] = {
        {"zero duration", 0, true, true},
        {"no change", 0.5, false, true},
        {"animations off", 0.5, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Animator::setAnimationsEnabled(c.enabled);
        view = std::make_shared<View>(Rect(0, 0, 100, 100));
        std::optional<bool> finished;
        Animator::animate(c.duration, [&] { if (c.changes) view->setAlpha(0.25); }, [&](bool f) { finished = f; });
        // Where alpha is changed, it takes its target straight away; the unchanged view stays at
        // 1.
        EXPECT_EQ(view->presentationAlpha(), c.changes ? 0.25 : 1);
        EXPECT_FALSE(finished.has_value());
        // The clock is not advanced, so even the cases with a duration of 0.5 complete without
        // waiting for it.
        runUntilIdle();
        ASSERT_TRUE(finished.has_value());
        EXPECT_TRUE(*finished);
        // The switch applies to all animations, so it goes back on before the next case.
        Animator::setAnimationsEnabled(true);
    }
}

TEST_F(AnimationTest, NamedAnimationsTellTheirNameWhenTheyStop) {
    std::vector<std::string> stopped;
    Animator::beginAnimations("StartSearchAnimation");
    // The settings between begin and commit belong to the open block and are made before the frame
    // changes, so they govern that change.
    Animator::setAnimationDuration(0.3);
    Animator::setAnimationCurve(ui::AnimationCurve::Linear);
    Animator::setAnimationDidStop([&](const std::string& name, bool finished) {
        stopped.push_back(name + (finished ? " finished" : " stopped"));
    });
    view->setFrame(Rect(0, 100, 100, 100));
    Animator::commitAnimations();
    advance(0.15);
    // Half of 0.3 has passed on a linear curve, so y is halfway from 0 to 100.
    EXPECT_NEAR(view->presentationFrame().y(), 50, 1e-3);
    EXPECT_EQ(view->frame().y(), 100);
    advance(0.15);
    // The handler gets the name given to beginAnimations, which lets one handler serve several
    // animations.
    EXPECT_EQ(stopped, std::vector<std::string>{"StartSearchAnimation finished"});
}

TEST_F(AnimationTest, NestedBlocksEachKeepTheirOwnTiming) {
    bool outer = false, inner = false;
    auto other = std::make_shared<View>(Rect(0, 0, 1, 1));
    Animator::animate(1.0, [&] {
        view->setAlpha(0);
        // The inner block completes at 0.2 and does not wait for the outer one, nor does it
        // shorten the outer duration of 1.0.
        Animator::animate(0.2, [&] { other->setAlpha(0); }, [&](bool) { inner = true; });
    }, [&](bool) { outer = true; });
    advance(0.2);
    EXPECT_TRUE(inner);
    EXPECT_FALSE(outer);
    advance(0.8);
    EXPECT_TRUE(outer);
}

TEST_F(AnimationTest, TransitionsReplaceTheViewAndCompleteAfterTheDuration) {
    struct Case {
        const char* name;
        AnimationOptions kind;
    };
    for (const auto& c : {Case{"flip", AnimationOptions::TransitionFlipFromLeft}, Case{"curl", AnimationOptions::TransitionCurlUp},
                          Case{"cross-dissolve", AnimationOptions::TransitionCrossDissolve}}) {
        SCOPED_TRACE(c.name);
        auto container = std::make_shared<View>(Rect(0, 0, 100, 100));
        auto from = std::make_shared<View>(Rect(0, 0, 100, 100));
        auto to = std::make_shared<View>(Rect(0, 0, 100, 100));
        // The old view needs a superview, because the new one takes its place there.
        container->addSubview(from);
        bool done = false;
        Animator::transition(from, to, 0.5, c.kind, [&](bool f) { done = f; });
        // The views are swapped at once; only the drawing of the change takes time, and the
        // container holds its state meanwhile.
        EXPECT_EQ(from->superview(), nullptr);
        EXPECT_EQ(to->superview(), container);
        ASSERT_TRUE(container->transition().has_value());
        EXPECT_TRUE(Animator::hasRunningAnimations());
        advance(0.5);
        EXPECT_TRUE(done);
        EXPECT_FALSE(container->transition().has_value());
        // The transition must be cleared at its end, or the animator would go on reporting work to
        // do.
        EXPECT_FALSE(Animator::hasRunningAnimations());
    }
}

}  // namespace
