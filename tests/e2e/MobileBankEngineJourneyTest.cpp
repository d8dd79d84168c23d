#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WindowJourney.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/AIMobileBankWebViewController.h"
#include "shell/SolvraAppDelegate.h"
#include "support/TemporaryHome.h"
#include "ui/Application.h"
#include "ui/WebView.h"

namespace {

// The app in its window on a display of its own, its mobile bank from the demo peers.
using MobileBankEngineJourneyTest = journey::WindowJourney;

TEST_F(MobileBankEngineJourneyTest, TheWebEngineDrawsTheMobileBankPageScrollsItAndTheRuleCatchesTheWayBack) {
    ASSERT_TRUE(window->launch(delegate));
    auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(delegate->menuViewController()->navigationController());
    ASSERT_NE(root, nullptr);
    settle();
    // The mouse on the window, as a person clicks the tile.
    auto tile = driver.findByIdentifier("menu.mobileBank");
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(click(tile->convertPointToWindow(tile->bounds().center())));
    window->turn();
    driver.finishAnimations();
    auto page = std::dynamic_pointer_cast<AIMobileBankWebViewController>(root->presentedViewController());
    ASSERT_NE(page, nullptr);
    auto web = page->webView();
    ASSERT_TRUE(web->engine().loadsPages());
    ASSERT_TRUE(turnUntil([&] { return !web->isLoading() && web->displayedText().find("Tuv Mobilbank") != std::string::npos; }))
        << web->displayedText();
    driver.finishAnimations();
    // The page's own script engine ran the marker script on the new-window link.
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.querySelectorAll('a[target=\"_blank\"]').length"), "0");
    settle();
    EXPECT_TRUE(window->screenshot(testsupport::artifactPath("e2e-mobile-bank-webkit.png")));

    // A swipe scrolls the page itself.
    ASSERT_TRUE(driver.swipe(web, ui::SwipeUp, 150));
    EXPECT_TRUE(turnUntil([&] { return std::stoi("0" + web->stringByEvaluatingJavaScriptFromString("window.scrollY")) > 0; }, 10));
    settle();
    EXPECT_TRUE(window->screenshot(testsupport::artifactPath("e2e-mobile-bank-webkit-scrolled.png")));

    // The way back to the app is caught by the page's rule before anything loads.
    std::string at = web->stringByEvaluatingJavaScriptFromString(
        "(function(){var r = document.querySelector('a[href$=\"kontoluke/frontpage\"]').getBoundingClientRect();"
        "return Math.round(r.left + 10) + ',' + Math.round(r.top + r.height / 2);})()");
    auto comma = at.find(',');
    ASSERT_NE(comma, std::string::npos) << at;
    gfx::Point link = web->convertPointToWindow({std::stod(at.substr(0, comma)), std::stod(at.substr(comma + 1))});
    ASSERT_TRUE(driver.tapAt(link));
    EXPECT_TRUE(turnUntil([&] {
        driver.advance(0.05);
        return root->presentedViewController() == nullptr;
    }));
}

}  // namespace
