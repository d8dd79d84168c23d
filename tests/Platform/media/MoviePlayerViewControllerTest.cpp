/*
 * Runs a movie player screen through presenting, handing the film's URL to the application's
 * opener, and closing, with a manual clock in place of real time. The player is presented on the
 * fixture's root controller, and settle() then moves the clock and drains the main run loop before
 * the presentation state is checked. The URLs recorded by the opener show whether the film was
 * handed over, and how often.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "media/MoviePlayerViewController.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace {

class MoviePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = core::ManualClock::install();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        ui::Animator::reset();
        ui::Application::shared().setURLOpener(opener);
        window = std::make_shared<ui::Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // Queued work is drained first, so that it still meets this test's application state and
        // not the one after the reset.
        core::RunLoop::main().runUntilIdle();
        ui::Application::shared().reset();
    }
    // The clock has to move before the loop is drained, so that work falling due within that step
    // is run in the same call.
    void settle() {
        clock->advance(1);
        core::RunLoop::main().runUntilIdle();
    }

    std::shared_ptr<core::ManualClock> clock;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window;
};

TEST_F(MoviePlayerTest, HandsTheMovieToTheDesktopAndPostsWillExitFullScreenOnClose) {
    // This makes the difference to the next test: there http has no handler, and the player ends
    // up not playing.
    opener->setCanOpenScheme("http", true);
    auto player = std::make_shared<media::MoviePlayerViewController>(*core::URL::parse("http://127.0.0.1:1/film.mp4"));
    int exits = 0;
    auto token = core::NotificationCenter::defaultCenter().addObserver(
        media::MoviePlayerController::kWillExitFullscreenNotification, nullptr,
        [&](const core::Notification&) { ++exits; });

    media::presentMoviePlayerViewController(*root, player);
    EXPECT_TRUE(player->moviePlayer().isFullscreen());
    settle();
    EXPECT_EQ(root->presentedViewController(), player);
    EXPECT_EQ(player->view()->frame(), ui::Screen::main().applicationFrame()) << "covers the whole application";
    EXPECT_TRUE(player->prefersStatusBarHidden());
    EXPECT_EQ(opener->openedURLs(), (std::vector<std::string>{"http://127.0.0.1:1/film.mp4"}));
    EXPECT_TRUE(player->moviePlayer().isPlaying());
    EXPECT_EQ(exits, 0);

    // The button is looked up by identifier and sent a touch, so closing takes the way through the
    // control instead of a direct call to done().
    for (const auto& view : player->view()->subviews()) {
        if (view->accessibilityIdentifier() == "done") {
            std::dynamic_pointer_cast<ui::Control>(view)->sendActionsForControlEvents(ui::TouchUpInside);
        }
    }
    // Counted before settle(), so the notification has to be posted during the tap itself, ahead
    // of the finished dismissal.
    EXPECT_EQ(exits, 1);
    settle();
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_FALSE(player->moviePlayer().isFullscreen());
    EXPECT_EQ(opener->openedURLs().size(), 1u) << "played once";
}

TEST_F(MoviePlayerTest, WithoutAPlayerTheScreenStillClosesCleanly) {
    auto player = std::make_shared<media::MoviePlayerViewController>(*core::URL::parse("http://127.0.0.1:1/film.mp4"));
    media::presentMoviePlayerViewController(*root, player, false);
    settle();
    EXPECT_FALSE(player->moviePlayer().isPlaying());
    player->done();
    settle();
    EXPECT_FALSE(root->presentedViewController());
}

}  // namespace
