/*
 * Loads one article in a real web view and asks the page itself, by script, whether it was drawn
 * as intended. The test launches the app, pushes an article page made through the class registry
 * and then waits in turn for the load, the showing of the view and the picture. Only then are the
 * styles read, since earlier they might not have been applied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WindowJourney.h"
#include "articles/ArticleScreenClasses.h"
#include "articles/ArticleViewController.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/BizSettings.h"
#include "shell/SolvraAppDelegate.h"
#include "support/TemporaryHome.h"
#include "ui/Application.h"
#include "ui/WebView.h"
#include "ui/ClassRegistry.h"

namespace {

// An article of the demo site in the app's window, drawn by the web engine with its picture and
// styles; the page's own header is hidden by the article page.
class ArticleEngineJourneyTest : public journey::WindowJourney {
protected:
    // The test creates the page by its class name, which works only for registered classes.
    void install() override { ArticleScreenClasses::registerAll(); }
};

TEST_F(ArticleEngineJourneyTest, TheEngineShowsTheArticleWithItsPictureAndWithoutTheSiteHeader) {
    ASSERT_TRUE(window->launch(delegate));
    auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(delegate->menuViewController()->navigationController());
    ASSERT_NE(root, nullptr);
    auto page = std::dynamic_pointer_cast<ArticleViewController>(ui::ClassRegistry::shared().create("ArticleViewController"));
    ASSERT_TRUE(page);
    // The article and its category feed share the host taken from the settings.
    const std::string site = "https://" + BizSettings::stringForKey("ArticleSiteHost");
    page->setURLStringTitle(site + "/artikler/11.html", "Artikler", true, true, site + "/rss/kategorier?feed=categories",
                            std::string("/Kampanje"), std::nullopt);
    root->pushViewController(page, false);
    root->setNavigationBarHidden(false, false);
    auto web = page->webView();
    ASSERT_TRUE(web);
    ASSERT_TRUE(web->engine().loadsPages());
    // Both the web view and the page's own request have to be finished; on a timeout the text
    // shown so far goes into the failure message.
    ASSERT_TRUE(turnUntil([&] { return !web->isLoading() && !page->requestStarted(); })) << web->displayedText();
    // Each check moves the driver's time on by a tenth of a second, so that the delayed showing of
    // the view comes due.
    ASSERT_TRUE(turnUntil([&] {
        driver.advance(0.1);
        return !web->isHidden();
    }));
    // An image that failed to load also counts as complete, so a natural width above zero is what
    // proves that the picture arrived.
    ASSERT_TRUE(turnUntil([&] {
        return web->stringByEvaluatingJavaScriptFromString("document.images.length && document.images[0].complete && "
                                                           "document.images[0].naturalWidth > 0 ? 'yes' : 'no'") == "yes";
    }));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.getElementById('header').style.display"), "none");
    // The computed colour comes from the site's stylesheet, as a heading without one would not be
    // this green.
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("getComputedStyle(document.querySelector('h1')).color"),
              "rgb(11, 94, 63)");
    settle();
    EXPECT_TRUE(window->screenshot(testsupport::artifactPath("e2e-article-webkit.png")));
}

}  // namespace
