/*
 * Drives a scroll view with window touches and a hand-moved clock, then checks where it rests and
 * what it told its delegate. The fixture puts a 320 by 200 view over content five pages wide in a
 * shown window. The drag helper turns two points into a timed touch sequence whose step count sets
 * the finger's speed. Recorder keeps the delegate calls and the reported offsets in order of
 * arrival, so a test can compare both the path and the end. Springing, paging and gliding take
 * time, so tests advance the clock before they check the resting offset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "UiTest.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

namespace {

using gfx::Point;
using gfx::Rect;

class Recorder : public ui::ScrollViewDelegate {
public:
    // The offset is read inside the callback, so the list holds the positions as they were
    // reported, not only the final one.
    void scrollViewDidScroll(ui::ScrollView& view) override {
        calls.push_back("didScroll");
        offsets.push_back(view.contentOffset());
    }
    void scrollViewWillBeginDragging(ui::ScrollView&) override { calls.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(ui::ScrollView&, bool decelerate) override {
        calls.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ui::ScrollView&) override { calls.push_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ui::ScrollView&) override { calls.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override { calls.push_back("didEndScrollingAnimation"); }

    // The calls without the repeated did-scrolls.
    std::vector<std::string> milestones() const {
        std::vector<std::string> out;
        // A run of did-scrolls shrinks to one entry, but a did-scroll after some other call is
        // kept: begin, didScroll, didScroll, end, didScroll gives begin, didScroll, end,
        // didScroll. Tests can then ignore how many frames a movement took.
        for (const auto& c : calls)
            if (c != "didScroll" || out.empty() || out.back() != "didScroll") out.push_back(c);
        return out;
    }
    std::vector<std::string> calls;
    std::vector<Point> offsets;
};

class ScrollViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = showInWindow(root);
        // 1600 points of content in a 320-point view allow offsets from 0 to 1280. The heights are
        // equal, so nothing scrolls vertically.
        scroll->setContentSize({320 * 5, 200});
        scroll->setDelegate(recorder);
        root->view()->addSubview(scroll);
    }
    // A drag of the one finger from one window point to another in steps of 1/60 s.
    void drag(Point from, Point to, int steps = 10, bool lift = true) {
        window->sendTouch(ui::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            // Time moves before each touch, so 30 steps last half a second and 3 steps a
            // twentieth. The lift shares its moment with the last move.
            clock->advance(1.0 / 60);
            double t = double(i) / steps;
            window->sendTouch(ui::TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        if (lift) window->sendTouch(ui::TouchPhase::Ended, to);
    }
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ScrollView> scroll = std::make_shared<ui::ScrollView>(Rect(0, 0, 320, 200));
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(ScrollViewTest, ANonAnimatedOffsetChangeCallsDidScrollBeforeItReturns) {
    scroll->setContentOffset({100, 0});
    ASSERT_EQ(recorder->calls, std::vector<std::string>{"didScroll"});
    EXPECT_EQ(recorder->offsets.back(), Point(100, 0));
    EXPECT_EQ(scroll->bounds().origin, Point(100, 0));
    // The same offset again changes nothing and tells nothing.
    scroll->setContentOffset({100, 0});
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(ScrollViewTest, AnAnimatedOffsetChangeScrollsOnTheClockThroughIntermediateOffsets) {
    scroll->setContentOffset({960, 0}, true);
    EXPECT_EQ(scroll->contentOffset(), Point(0, 0));
    advance(1);
    EXPECT_EQ(scroll->contentOffset(), Point(960, 0));
    // The end call comes once and after the last did-scroll. The loop below uses open ranges, 0 to
    // 640 and 320 to 960, so a single jump to 960 would satisfy neither.
    EXPECT_EQ(recorder->milestones(), (std::vector<std::string>{"didScroll", "didEndScrollingAnimation"}));
    // At least one did-scroll on each page crossed.
    for (double page : {320.0, 640.0})
        EXPECT_TRUE(std::any_of(recorder->offsets.begin(), recorder->offsets.end(),
                                [&](Point p) { return p.x > page - 320 && p.x < page + 320 && p.x != 960; }))
            << page;
}

TEST_F(ScrollViewTest, PagingEndsOnAPageBoundary) {
    scroll->setPagingEnabled(true);
    struct Case {
        double dx;
        int steps;
        double page;
    };
    // A slow drag less than half a page comes back; past half a page it turns; a quick flick
    // turns one page even when short.
    for (auto c : std::vector<Case>{{-100, 30, 0}, {-200, 30, 320}, {-60, 3, 640}, {120, 3, 320}}) {
        // The cases build on one another: the view rests at 0, 320, 640 and then 320 again, each
        // drag starting where the last one ended. Clearing the calls makes front and back belong
        // to this drag.
        recorder->calls.clear();
        drag({200, 100}, {200 + c.dx, 100}, c.steps);
        advance(1);
        EXPECT_EQ(scroll->contentOffset(), Point(c.page, 0)) << c.dx << " in " << c.steps;
        EXPECT_EQ(std::fmod(scroll->contentOffset().x, 320), 0);
        EXPECT_FALSE(scroll->isDecelerating());
        EXPECT_EQ(recorder->milestones().front(), "willBeginDragging");
        // Even the slow drag that falls back to its page reports the settling as a deceleration.
        EXPECT_EQ(recorder->milestones().back(), "didEndDecelerating");
    }
}

TEST_F(ScrollViewTest, ADragFollowsTheFingerAndAFlickDeceleratesInsideTheContent) {
    scroll->setContentSize({320, 2000});
    // The finger stays down so that the dragging state can be checked before the lift. It travels
    // 100 points in a sixth of a second, fast enough to glide on.
    drag({100, 150}, {100, 50}, 10, false);
    // The pan starts after 10 points of movement, then follows the finger.
    EXPECT_NEAR(scroll->contentOffset().y, 90, 1);
    EXPECT_TRUE(scroll->isDragging());
    window->sendTouch(ui::TouchPhase::Ended, {100, 50});
    EXPECT_TRUE(scroll->isDecelerating());
    advance(3);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_GT(scroll->contentOffset().y, 200);
    // 2000 points of content less the 200-point view leaves 1800 as the last resting offset.
    EXPECT_LE(scroll->contentOffset().y, 1800);
    EXPECT_EQ(recorder->milestones(),
              (std::vector<std::string>{"willBeginDragging", "didScroll", "didEndDragging(decelerate)",
                                        "willBeginDecelerating", "didScroll", "didEndDecelerating"}));
}

TEST_F(ScrollViewTest, ADragPastTheEdgeSpringsBackOrStopsWithoutBounce) {
    drag({100, 100}, {250, 100}, 30);
    advance(1);
    EXPECT_EQ(scroll->contentOffset(), Point(0, 0));
    scroll->setBounces(false);
    // The first drag may have recorded negative offsets while bouncing, so they are dropped before
    // the drag without bounce is judged.
    recorder->offsets.clear();
    drag({100, 100}, {250, 100}, 30);
    for (auto p : recorder->offsets) EXPECT_GE(p.x, 0);
}

TEST_F(ScrollViewTest, ScrollingTurnedOffIgnoresDragsAndATapStillReachesAButtonInside) {
    auto button = std::make_shared<ui::Button>();
    button->setFrame(Rect(10, 10, 80, 40));
    int taps = 0;
    button->addAction(ui::TouchUpInside, [&](ui::Control&) { ++taps; });
    scroll->addSubview(button);
    window->sendTouch(ui::TouchPhase::Began, {30, 30});
    window->sendTouch(ui::TouchPhase::Ended, {30, 30});
    EXPECT_EQ(taps, 1);
    // A drag that starts on the button scrolls and cancels its touch.
    drag({30, 30}, {-100, 30}, 10);
    EXPECT_EQ(taps, 1);
    EXPECT_GT(scroll->contentOffset().x, 0);
    // This comes right after a fast lift, so it must also stop the glide; otherwise the advance
    // below would carry the offset away from 0.
    scroll->setContentOffset({0, 0});
    scroll->setScrollEnabled(false);
    drag({200, 100}, {20, 100}, 10);
    advance(1);
    EXPECT_EQ(scroll->contentOffset(), Point(0, 0));
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesAsLittleAsNeeded) {
    // The right edge at 500 less the 320-point width gives 180. The next rect, 200 to 300, already
    // lies inside 180 to 500, and the one at 50 aligns the left edge instead.
    scroll->scrollRectToVisible(Rect(400, 0, 100, 50), false);
    EXPECT_EQ(scroll->contentOffset(), Point(180, 0));
    scroll->scrollRectToVisible(Rect(200, 0, 100, 50), false);
    EXPECT_EQ(scroll->contentOffset(), Point(180, 0));
    scroll->scrollRectToVisible(Rect(50, 0, 10, 10), false);
    EXPECT_EQ(scroll->contentOffset(), Point(50, 0));
    // Never past the end of the content.
    scroll->scrollRectToVisible(Rect(1500, 0, 400, 10), false);
    EXPECT_EQ(scroll->contentOffset(), Point(1280, 0));
}

TEST_F(ScrollViewTest, InsetsWidenTheRestingOffsets) {
    scroll->setContentInset({10, 0, 30, 0});
    scroll->setContentSize({320, 500});
    EXPECT_EQ(scroll->minimumOffset(), Point(0, -10));
    // The content exceeds the view by 500 - 200 = 300 points, and the bottom inset of 30 is added
    // to that.
    EXPECT_EQ(scroll->maximumOffset(), Point(0, 330));
}

}  // namespace
