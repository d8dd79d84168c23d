/*
 * Drives synthetic touches through a window and compares what a view, a button or a gesture
 * recognizer reported with the expected sequence. The fixture puts one recording view in a key
 * window; tests send began, moved and ended phases to the window, which delivers them to the view
 * under the point or to recognizers. Time comes from the manual clock of the base fixture, so tap
 * counts, long presses and velocities depend on explicit advance() calls between touches.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "ui/Button.h"
#include "ui/LongPressGestureRecognizer.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/Window.h"

namespace {

using gfx::Point;
using gfx::Rect;
using Journal = std::vector<std::string>;

// Journals touch callbacks as text, so one comparison covers both their order and their number.
// The began entry carries the tap count of the first touch in the set.
class TouchView : public ui::View {
public:
    using View::View;
    Journal touches;
    void touchesBegan(const ui::TouchSet& t, const ui::Event&) override { touches.push_back("began " + std::to_string(t.front()->tapCount())); }
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override { touches.push_back("moved"); }
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override { touches.push_back("ended"); }
    void touchesCancelled(const ui::TouchSet&, const ui::Event&) override { touches.push_back("cancelled"); }
};

class TouchTest : public uitest::UiTest {
protected:
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
    // At (20, 20) in the window, so window point (50, 50) is (30, 30) in this view.
    std::shared_ptr<TouchView> target = std::make_shared<TouchView>(Rect(20, 20, 200, 200));
    void SetUp() override {
        // The base call comes first because it resets the shared application, on which the window
        // is then made key.
        UiTest::SetUp();
        window->makeKeyAndVisible();
        window->addSubview(target);
    }
    // Sends evenly spaced moves 0.02 seconds apart, the last one at the end point, then lifts
    // there without further delay. From x 50 to 150 in 4 steps the moves land on 75, 100, 125 and
    // 150. Steps must be above zero for a move to be sent.
    void drag(Point from, Point to, int steps = 4) {
        window->sendTouch(ui::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            advance(0.02);
            window->sendTouch(ui::TouchPhase::Moved, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        }
        window->sendTouch(ui::TouchPhase::Ended, to);
    }
    // Both phases happen at the same clock time, so the gap between two taps is whatever the test
    // advances.
    void tap(Point at) {
        window->sendTouch(ui::TouchPhase::Began, at);
        window->sendTouch(ui::TouchPhase::Ended, at);
    }
};

TEST_F(TouchTest, TouchesGoToTheHitViewAndQuickTapsCount) {
    tap({50, 50});
    advance(0.1);
    // Two points away and 0.1 seconds later still counts as the second tap of a series; the
    // one-second gap below starts the count at 1 again.
    tap({52, 50});
    advance(1.0);
    tap({50, 50});
    EXPECT_EQ(target->touches, (Journal{"began 1", "ended", "began 2", "ended", "began 1", "ended"}));
    ui::Application::shared().beginIgnoringInteractionEvents();
    // Dropped entirely: the journal keeps its six entries from the three earlier taps.
    tap({50, 50});
    ui::Application::shared().endIgnoringInteractionEvents();
    EXPECT_EQ(target->touches.size(), 6u);
}

TEST_F(TouchTest, ButtonsSendTouchUpInsideOrOutside) {
    auto button = std::make_shared<ui::Button>();
    // Inside the target, so in window coordinates the button covers x 30 to 110 and y 30 to 70.
    button->setFrame(Rect(10, 10, 80, 40));
    target->addSubview(button);
    Journal events;
    button->addAction(ui::TouchDown, [&](ui::Control&) { events.push_back("down"); });
    button->addAction(ui::TouchUpInside, [&](ui::Control&) { events.push_back("up inside"); });
    button->addAction(ui::TouchUpOutside, [&](ui::Control&) { events.push_back("up outside"); });
    button->addAction(ui::TouchDragExit, [&](ui::Control&) { events.push_back("exit"); });
    tap({60, 50});
    EXPECT_FALSE(button->isHighlighted());
    // The first move, to (120, 137.5), already leaves the button. The three later moves stay
    // outside and add no second exit.
    drag({60, 50}, {300, 400});
    EXPECT_EQ(events, (Journal{"down", "up inside", "down", "exit", "up outside"}));
    button->setEnabled(false);
    tap({60, 50});
    EXPECT_EQ(events.size(), 5u);
    EXPECT_TRUE(target->touches.empty());  // the button keeps its touches
}

TEST_F(TouchTest, ATapRecognizerOnAnAncestorCancelsTheViewsTouches) {
    auto tapRecognizer = std::make_shared<ui::TapGestureRecognizer>();
    int taps = 0;
    tapRecognizer->addTarget([&](ui::GestureRecognizer& r) {
        // The counter lives in the test and is captured by reference, so it also shows that the
        // drag below adds nothing.
        ++taps;
        EXPECT_EQ(r.locationInView(target.get()), Point(30, 30));
    });
    window->addGestureRecognizer(tapRecognizer);
    tap({50, 50});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(target->touches, (Journal{"began 1", "cancelled"}));
    drag({50, 50}, {150, 50});  // too far for a tap
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(target->touches.back(), "ended");

    tapRecognizer->setNumberOfTapsRequired(2);
    // Separates the coming pair from the earlier touches; the pair then adds one recognition, not
    // two.
    advance(1.0);
    tap({50, 50});
    advance(0.1);
    tap({50, 50});
    EXPECT_EQ(taps, 2);
}

TEST_F(TouchTest, ALongPressBeginsAfterItsDurationOnTheClock) {
    auto press = std::make_shared<ui::LongPressGestureRecognizer>();
    Journal states;
    press->addTarget([&](ui::GestureRecognizer& r) { states.push_back(std::to_string(static_cast<int>(r.state()))); });
    target->addGestureRecognizer(press);
    window->sendTouch(ui::TouchPhase::Began, {50, 50});
    advance(0.49);
    EXPECT_TRUE(states.empty());
    // The clock now stands 0.51 seconds after the touch began. The two checks bracket the default
    // duration between 0.49 and 0.51 seconds, and no move or lift is needed to trigger it.
    advance(0.02);
    EXPECT_EQ(states, (Journal{"1"}));  // began
    window->sendTouch(ui::TouchPhase::Ended, {50, 50});
    EXPECT_EQ(states, (Journal{"1", "3"}));  // ended
    EXPECT_EQ(target->touches, (Journal{"began 1", "cancelled"}));

    states.clear();
    window->sendTouch(ui::TouchPhase::Began, {50, 50});
    advance(0.2);
    window->sendTouch(ui::TouchPhase::Ended, {50, 50});  // lifted too early
    // Runs well past the duration to show that the lift also stopped the pending recognition.
    advance(1.0);
    EXPECT_TRUE(states.empty());
}

TEST_F(TouchTest, SwipesRecognizeOnlyTheirDirection) {
    struct Case {
        const char* name;
        std::uint32_t direction;
        Point to;
        bool recognized;
    };
    // Each drag takes 0.08 seconds from (50, 50). The slanted case goes 80 right and 70 down,
    // while the accepted right swipe strays by 2 over 130 points.
    const Case cases[] = {
        {"right", ui::SwipeRight, {180, 52}, true},
        {"left wanted, right made", ui::SwipeLeft, {180, 52}, false},
        {"up", ui::SwipeUp, {52, -20}, true},
        {"too short", ui::SwipeRight, {80, 50}, false},
        {"too slanted", ui::SwipeRight, {130, 120}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Walks a copy, because removing a recognizer changes the list being read. Without the
        // removal, recognizers of earlier cases would stay on the shared target.
        for (const auto& r : std::vector(target->gestureRecognizers())) target->removeGestureRecognizer(*r);
        auto swipe = std::make_shared<ui::SwipeGestureRecognizer>();
        swipe->setDirection(c.direction);
        int count = 0;
        swipe->addTarget([&](ui::GestureRecognizer&) { ++count; });
        target->addGestureRecognizer(swipe);
        advance(1.0);
        drag({50, 50}, c.to);
        EXPECT_EQ(count, c.recognized ? 1 : 0);
    }
}

TEST_F(TouchTest, APanReportsTranslationFromWhereItBegan) {
    auto pan = std::make_shared<ui::PanGestureRecognizer>();
    std::vector<Point> translations;
    pan->addTarget([&](ui::GestureRecognizer& r) {
        translations.push_back(static_cast<ui::PanGestureRecognizer&>(r).translationInView(target.get()));
    });
    target->addGestureRecognizer(pan);
    // The pan begins at the first move, y 70, and measures from there: translations are 0, 20, 40
    // and 60, then 60 again at the end. The 20 points before it began are not counted.
    drag({50, 50}, {50, 130}, 4);  // moves of 20 points each
    ASSERT_EQ(translations.size(), 5u);  // began, three changes, ended
    EXPECT_EQ(translations.front(), Point(0, 0));
    EXPECT_EQ(translations.back(), Point(0, 60));
    // 20 points in 0.02 seconds make 1000 points per second.
    EXPECT_NEAR(pan->velocityInView(nullptr).y, 1000, 1);
}

}  // namespace
