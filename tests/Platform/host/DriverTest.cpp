/*
 * Runs a small demo app on a host that needs no display and acts on it through a driver: finding
 * views, tapping, typing, swiping and moving the clock. The fixture launches a new delegate for
 * each test, and the tests then compare the app's own state, such as press counts and the top
 * screen, with what the driver reported or what was painted. Application, animator, responder and
 * screen are shared by the whole process, so they are reset around each test. Animations and
 * timers need the driver to move time forward before their results can be checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "DemoScreens.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "support/TemporaryHome.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/LongPressGestureRecognizer.h"
#include "ui/Responder.h"
#include "ui/Screen.h"
#include "ui/SwipeGestureRecognizer.h"

namespace {

using hosttest::DemoDelegate;

// Shared start state: the demo app launched, with no animation running and no first responder left
// from an earlier test.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These resets come before the launch because the launch builds the app on the same shared
        // objects.
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ASSERT_TRUE(headless.launch(delegate));
    }
    // Runs before the members are destroyed, so the app lets go of its state while the host and
    // driver still exist.
    void TearDown() override {
        ui::Application::shared().reset();
        ui::Screen::main().reset();
    }
    // Members are built in the order written, so moving this below the host would let the host
    // start before the clock is in place.
    host::Driver driver;  // installs the manual clock first
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::shared_ptr<DemoDelegate> delegate = std::make_shared<DemoDelegate>();
};

// Takes points and scales them to pixels: Rect(20, 94, 280, 30) at scale 2 covers x 40 to 599 and
// y 188 to 247. Dark means red below 100 on a nearly opaque pixel; green and blue are not looked
// at. The rectangle is not clipped, so it must lie inside the image.
int darkPixels(const gfx::Image& image, gfx::Rect points) {
    int count = 0;
    double s = image.scale();
    for (int y = int(points.minY() * s); y < int(points.maxY() * s); ++y)
        for (int x = int(points.minX() * s); x < int(points.maxX() * s); ++x)
            if (image.pixel(x, y).r < 100 && image.pixel(x, y).a > 200) ++count;
    return count;
}

TEST_F(DriverTest, TheDemoScreenIsDrivenAndRenderedToPNG) {
    auto first = headless.snapshot();
    ASSERT_NE(first, nullptr);
    // 320 by 480 points at two pixels per point, which is why the probes below double their point
    // coordinates.
    EXPECT_EQ(first->pixelWidth(), 640);
    EXPECT_EQ(first->pixelHeight(), 960);
    ASSERT_TRUE(headless.screenshot(testsupport::artifactPath("demo-home.png")));
    // Bar under the status bar, white page, the button's white face with its dark title.
    auto bar = first->pixel(20, 2 * (20 + 22));
    EXPECT_LT(bar.r, 200);
    EXPECT_GT(bar.b, bar.r);
    auto page = first->pixel(2 * 160, 2 * (20 + 44 + 80));
    EXPECT_EQ(page.r, 255);
    // The counts are low bounds, so letter shapes may vary, while an area left unpainted gives 0
    // and fails.
    EXPECT_GT(darkPixels(*first, gfx::Rect(20, 64 + 30, 280, 30)), 50);  // heading
    EXPECT_GT(darkPixels(*first, gfx::Rect(20, 64 + 100, 280, 44)), 20);  // button title

    auto button = driver.findByIdentifier("home.details");
    ASSERT_NE(button, nullptr);
    // The three lookups must agree on one view object, not merely on equal text.
    EXPECT_EQ(driver.findByText("Show details"), button);
    EXPECT_EQ(driver.findByLabel("Show details"), button);
    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(delegate->home->presses, 1);
    // The press is counted at once, but the change of screen is animated: until it has finished,
    // the home screen may still be in the window.
    driver.finishAnimations();
    EXPECT_FALSE(ui::Animator::hasRunningAnimations());
    auto label = driver.findByIdentifier("detail.label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->displayedText(), "Pressed 1 times");
    EXPECT_EQ(driver.findByText("Show details"), nullptr);  // the home screen left the window
    ASSERT_TRUE(driver.screenshot(testsupport::artifactPath("demo-details.png")));
    auto second = headless.snapshot();
    EXPECT_GT(darkPixels(*second, gfx::Rect(20, 64 + 40, 280, 40)), 50);
    EXPECT_NEAR(second->pixel(2 * 160, 2 * (20 + 44 + 200)).r, 245, 1);  // the grey page

    // The back button carries the home screen's title and pops.
    auto back = driver.findByText("Home");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(driver.tap(back));
    driver.finishAnimations();
    EXPECT_EQ(delegate->navigation->topViewController(), delegate->home);
    EXPECT_NE(driver.findByIdentifier("home.details"), nullptr);
}

TEST_F(DriverTest, TapsOnCoveredOrHiddenViewsAreRefused) {
    auto button = driver.findByIdentifier("home.details");
    ASSERT_NE(button, nullptr);
    // 416 is the screen's 480 points less the 20 of the status bar and the 44 of the navigation
    // bar, so the cover lies over the whole page.
    auto cover = std::make_shared<ui::View>(gfx::Rect(0, 0, 320, 416));
    delegate->home->view()->addSubview(cover);
    EXPECT_FALSE(driver.tap(button));
    // Removed first, so that hiding alone explains the second refusal.
    cover->removeFromSuperview();
    button->setHidden(true);
    EXPECT_EQ(driver.findByIdentifier("home.details"), nullptr);
    // The lookup no longer finds the hidden view, so the pointer kept from before is what tests
    // the refusal itself.
    EXPECT_FALSE(driver.tap(button));
    EXPECT_EQ(delegate->home->presses, 0);
}

// Smallest view that accepts typing: it agrees to be first responder and keeps what it receives in
// a string.
class TextTarget : public ui::View {
public:
    using View::View;
    std::string text;
    bool canBecomeFirstResponder() const override { return true; }
    void insertText(const std::string& t) override { text += t; }
    // pop_back on an empty string is undefined, hence the check. One byte goes per call, which is
    // one character for the ASCII typed here.
    void deleteBackward() override { if (!text.empty()) text.pop_back(); }
};

TEST_F(DriverTest, TypingGoesToTheFirstResponder) {
    // SetUp cleared the first responder, so there is nobody to receive the text and the driver
    // answers false.
    EXPECT_FALSE(driver.type("x"));
    auto field = std::make_shared<TextTarget>(gfx::Rect(0, 200, 320, 30));
    delegate->home->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(driver.type("12,5"));
    EXPECT_TRUE(driver.pressBackspace());
    EXPECT_EQ(field->text, "12,");
}

TEST_F(DriverTest, LongPressesAndSwipesReachTheirRecognizers) {
    auto area = std::make_shared<ui::View>(gfx::Rect(0, 200, 320, 200));
    area->setAccessibilityIdentifier("area");
    delegate->home->view()->addSubview(area);
    int presses = 0, swipes = 0;
    auto press = std::make_shared<ui::LongPressGestureRecognizer>();
    // Counting the Began state alone keeps later states of the same press from adding to the
    // number.
    press->addTarget([&](ui::GestureRecognizer& r) { if (r.state() == ui::GestureState::Began) ++presses; });
    auto swipe = std::make_shared<ui::SwipeGestureRecognizer>();
    swipe->setDirection(ui::SwipeLeft);
    swipe->addTarget([&](ui::GestureRecognizer&) { ++swipes; });
    area->addGestureRecognizer(press);
    area->addGestureRecognizer(swipe);
    ASSERT_TRUE(driver.longPress(driver.findByIdentifier("area")));
    ASSERT_TRUE(driver.swipe(area, ui::SwipeLeft));
    // The driver delivers this swipe too, but the recognizer is set to left, so the count must
    // stay at 1.
    ASSERT_TRUE(driver.swipe(area, ui::SwipeRight));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(swipes, 1);
}

TEST_F(DriverTest, AdvancingTheClockRunsTimers) {
    bool fired = false;
    core::RunLoop::main().schedule(2.0, [&] { fired = true; });
    // 1.9 stops just short of the 2.0 delay; the next 0.2 brings the total to 2.1 and passes it.
    driver.advance(1.9);
    EXPECT_FALSE(fired);
    driver.advance(0.2);
    EXPECT_TRUE(fired);
}

}  // namespace
