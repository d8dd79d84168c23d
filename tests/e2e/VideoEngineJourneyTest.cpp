/*
 * Checks a video page against the real web engine by running scripts in the loaded document. The
 * base fixture brings up the display, the peers and the window; the test launches the app, pushes
 * the page and turns the window's loop until it has loaded. It then reads the frame's address and
 * size, and looks in the demo server's request log for the player and the still.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WindowJourney.h"
#include "articles/ArticleScreenClasses.h"
#include "articles/YoutubeItem.h"
#include "articles/YoutubeVideoId.h"
#include "articles/YoutubeWebViewController.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/BizSettings.h"
#include "shell/SolvraAppDelegate.h"
#include "support/TemporaryHome.h"
#include "ui/Application.h"
#include "ui/WebView.h"

namespace {

// A video page in the app's window, laid out by the web engine: one frame of 316 × 200 on the
// video's embed address.
class VideoEngineJourneyTest : public journey::WindowJourney {
protected:
    // The base calls this before it starts the peers and opens the window, so the classes are
    // registered by the time the app launches.
    void install() override { ArticleScreenClasses::registerAll(); }
};

TEST_F(VideoEngineJourneyTest, TheEngineLaysOutOnePlayerFrameOnTheEmbedAddress) {
    ASSERT_TRUE(window->launch(delegate));
    auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(delegate->menuViewController()->navigationController());
    ASSERT_NE(root, nullptr);
    auto item = std::make_shared<YoutubeItem>();
    item->setYoutubeId("MobilB4nk-1");
    item->setVideoTitle("Kom i gang med mobilbanken");
    auto page = std::make_shared<YoutubeWebViewController>(item);
    root->pushViewController(page, false);
    root->setNavigationBarHidden(false, false);
    auto web = page->theWebView();
    ASSERT_TRUE(web);
    ASSERT_TRUE(web->engine().loadsPages());
    ASSERT_TRUE(turnUntil([&] { return !web->isLoading(); })) << web->displayedText();
    const std::string frame = "document.querySelectorAll('iframe')";
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(frame + ".length"), "1");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(frame + "[0].src"), YoutubeVideoId::embedLink("MobilB4nk-1"));
    // Script results come back as strings, so width and height are joined in the script into one
    // value to compare.
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(frame + "[0].clientWidth + 'x' + " + frame + "[0].clientHeight"),
              "316x200");

    // The frame's host is mapped to the demo server, whose authority signed it: the player and
    // its still are fetched and shown.
    auto served = [&](const std::string& hostKey, const std::string& path) {
        // Only a request answered with 200 counts; one that arrived but failed does not.
        for (const auto& request : demo->server().status().requests()) {
            if (request.host == BizSettings::stringForKey(hostKey) && request.path == path && request.status == 200) return true;
        }
        return false;
    };
    // Polled, because the frame's own requests can still be under way when the outer page has
    // stopped loading.
    EXPECT_TRUE(turnUntil([&] {
        return served("VideoServiceHost", "/embed/MobilB4nk-1") && served("VideoThumbnailHost", "/vi/MobilB4nk-1/hqdefault.jpg");
    }));
    settle();
    EXPECT_TRUE(window->screenshot(testsupport::artifactPath("e2e-video-webkit.png")));
}

}  // namespace
