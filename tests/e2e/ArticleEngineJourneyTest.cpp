#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "articles/ArticleScreenClasses.h"
#include "articles/ArticleViewController.h"
#include "host/Driver.h"
#include "host/WindowHost.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/BizSettings.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/TemporaryHome.h"
#include "support/VirtualDisplay.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/ClassRegistry.h"
#include "ui/Responder.h"
#include "ui/Screen.h"
#include "ui/WebView.h"

namespace {

// An article of the demo site in the app's window, drawn by the web engine with its picture and
// styles; the page's own header is hidden by the article page.
class ArticleEngineJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!testsupport::VirtualDisplay::ensure(reason)) GTEST_SKIP() << reason;
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ArticleScreenClasses::registerAll();
        demo = std::make_unique<testsupport::DemoPeers>();
        window = std::make_unique<host::WindowHost>(host::WindowHost::Options{"Solvra", false, 1});
        auto opened = window->open();
        ASSERT_TRUE(opened) << opened.error().localizedDescription();
    }
    void TearDown() override {
        ui::WebView::setEngineFactory(nullptr);
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
    }
    bool turnUntil(const std::function<bool()>& condition, double seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition() && std::chrono::steady_clock::now() < end) window->turn();
        return condition();
    }

    host::Driver driver;
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::unique_ptr<host::WindowHost> window;
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
};

TEST_F(ArticleEngineJourneyTest, TheEngineShowsTheArticleWithItsPictureAndWithoutTheSiteHeader) {
    ASSERT_TRUE(window->launch(delegate));
    auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(delegate->menuViewController()->navigationController());
    ASSERT_NE(root, nullptr);
    auto page = std::dynamic_pointer_cast<ArticleViewController>(ui::ClassRegistry::shared().create("ArticleViewController"));
    ASSERT_TRUE(page);
    const std::string site = "https://" + BizSettings::stringForKey("ArticleSiteHost");
    page->setURLStringTitle(site + "/artikler/11.html", "Artikler", true, true, site + "/rss/kategorier?feed=categories",
                            std::string("/Kampanje"), std::nullopt);
    root->pushViewController(page, false);
    root->setNavigationBarHidden(false, false);
    auto web = page->webView();
    ASSERT_TRUE(web);
    ASSERT_TRUE(web->engine().loadsPages());
    ASSERT_TRUE(turnUntil([&] { return !web->isLoading() && !page->requestStarted(); })) << web->displayedText();
    ASSERT_TRUE(turnUntil([&] {
        driver.advance(0.1);
        return !web->isHidden();
    }));
    ASSERT_TRUE(turnUntil([&] {
        return web->stringByEvaluatingJavaScriptFromString("document.images.length && document.images[0].complete && "
                                                           "document.images[0].naturalWidth > 0 ? 'yes' : 'no'") == "yes";
    }));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('header').style.display"), "none");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("getComputedStyle(document.querySelector('h1')).color"),
              "rgb(11, 94, 63)");
    for (int i = 0; i < 25; ++i) window->turn();
    EXPECT_TRUE(window->screenshot(testsupport::artifactPath("e2e-article-webkit.png")));
}

}  // namespace
