/*
 * Tests the article page: its loading and reveal, its tracking, the choice of which addresses it
 * opens itself, and its buttons. Tests configure the page before pushing it, then wait for the web
 * view to finish. Real loads run on the main run loop, while delays and animations move with the
 * driver's clock, so the two are advanced separately. Address decisions are tested by calling the
 * page's web view callbacks directly, with a recording opener showing what was handed to the
 * system.
 */
#include <memory>
#include <string>
#include <vector>

#include "ArticleScreenTest.h"
#include "articles/ArticleListViewController.h"
#include "articles/ArticleViewController.h"
#include "articles/CategoryListViewController.h"
#include "VuzoRed/TrackingPathConstants.h"

namespace {

// Counts the requests to close, since the page leaves popping to its delegate.
struct Closer : ArticleViewControllerDelegate {
    int pops = 0;
    void popViewController() override { ++pops; }
};

class ArticlePageTest : public ArticleScreenTest {
protected:
    void SetUp() override {
        ArticleScreenTest::SetUp();
        server.route("/artikkel", html("<div id=\"header\">Topp</div><p>Sparetips for unge</p>"));
        page->setDelegate(closer);
    }
    // The /Kampanje argument is the sub-path that turns up in the tracked paths, between
    // /Startside and the name of the screen.
    void configure(const std::string& address, const std::optional<std::string>& feed = std::nullopt) {
        page->setURLStringTitle(address, "Artikler", true, true, feed, std::string("/Kampanje"), std::nullopt);
    }
    // The web view may not exist yet, and it may be idle before its request has begun, so its
    // loading state alone does not prove that the page has loaded.
    bool waitForLoad() {
        return settle([&] { return page->webView() && !page->webView()->isLoading() && !page->requestStarted(); });
    }
    // Asks the page for its verdict on a clicked link; nothing is loaded by the call itself.
    bool pageDecides(const std::string& address) {
        return page->webViewShouldStartLoadWithRequestNavigationType(
            *page->webView(), net::URLRequest::withURLString(address), ui::WebViewNavigationType::LinkClicked);
    }
    bool frameDecides(const std::string& address) {
        return page->webViewShouldStartFrameLoadWithRequestNavigationType(
            *page->webView(), net::URLRequest::withURLString(address), ui::WebViewNavigationType::Other);
    }

    std::shared_ptr<Closer> closer = std::make_shared<Closer>();
    std::shared_ptr<ArticleViewController> page = std::make_shared<ArticleViewController>();
};

TEST_F(ArticlePageTest, AnAddressGivenTwiceLoadsOnceAndIsTrackedTwice) {
    configure(server.url("/artikkel"));
    push(page);
    // Giving the same address again must not fetch the page a second time, yet it counts as
    // another view, hence one hit and two equal tracked paths.
    configure(server.url("/artikkel"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(server.hits("/artikkel"), 1);
    const std::string path = std::string(TrackingRootPath) + "/Startside/Kampanje/Artikkel";
    EXPECT_EQ(tracked, (std::vector<std::string>{path, path}));
    EXPECT_TRUE(page->rightButton());
    EXPECT_TRUE(page->navigationItem()->rightBarButtonItem());
}

TEST_F(ArticlePageTest, ThePageShowsOneSecondAfterItsLoad) {
    configure(server.url("/artikkel"));
    push(page);
    ASSERT_TRUE(waitForLoad());
    // The load is over, but the page stays covered by the indicator until the delay has passed.
    // The steps of 0.9 and 0.2 fall on either side of one second.
    EXPECT_TRUE(page->webView()->isHidden());
    EXPECT_TRUE(page->activityIndicator()->isAnimating());
    driver.advance(0.9);
    EXPECT_TRUE(page->webView()->isHidden());
    driver.advance(0.2);
    EXPECT_FALSE(page->webView()->isHidden());
    EXPECT_FALSE(page->activityIndicator()->isAnimating());
    EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
}

TEST_F(ArticlePageTest, TwoQuickReloadsLoadOnce) {
    configure(server.url("/artikkel"));
    push(page);
    ASSERT_TRUE(waitForLoad());
    page->reloadButtonClicked(*page);
    // The second click comes while the first reload is still pending and must be dropped. The two
    // hits are the first load and one reload.
    page->reloadButtonClicked(*page);
    ASSERT_TRUE(settle([&] { return !page->webView()->isLoading() && !page->reloadClicked(); }));
    EXPECT_EQ(server.hits("/artikkel"), 2);
}

TEST_F(ArticlePageTest, AFailedLoadShowsTheErrorText) {
    // Relies on nothing listening on port 1 of the local machine, so the connection fails without
    // outside network access.
    configure("http://127.0.0.1:1/nowhere");
    push(page);
    ASSERT_TRUE(settle([&] { return !page->errorMessageLabel()->isHidden(); }));
    EXPECT_TRUE(page->webView()->isHidden());
    EXPECT_FALSE(page->activityIndicator()->isAnimating());
    EXPECT_EQ(page->errorMessageLabel()->text(), RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(
                                                     "WebViewErrorMessageKey", ""));
}

TEST_F(ArticlePageTest, TheSiteLoadsInsideAndOtherAddressesLeaveOrAreDropped) {
    configure(server.url("/artikkel"));
    push(page);
    ASSERT_TRUE(waitForLoad());
    // Only https is marked as openable, so the opener declines http and file addresses and the
    // cases can cover both outcomes.
    opener->setCanOpenScheme("https", true);
    struct Case {
        std::string address;
        bool frame;
        bool loads;
        bool handedToSystem;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1/artikkel?id=2", false, true, false},
        {"https://www.127.0.0.1/a", false, false, true},            // another host, also a sub-domain
        {"https://www.tuv.no/", false, false, true},                // the system opened it
        {"http://www.tuv.no/", false, true, true},                  // the system declined a web address
        {"file:///etc/passwd", false, false, true},                 // declined and not a web address
        {"https://video.example/embed/1", true, true, false},       // a frame of another site stays a frame
        {"javascript:alert(1)", true, false, false},
    };
    for (const auto& c : cases) {
        // Forgets the previous case's addresses, so a non-empty list belongs to this one.
        opener->clear();
        EXPECT_EQ(c.frame ? frameDecides(c.address) : pageDecides(c.address), c.loads) << c.address;
        EXPECT_EQ(!opener->openedURLs().empty(), c.handedToSystem) << c.address;
    }
}

TEST_F(ArticlePageTest, TheCategoriesButtonOpensTheArticlesOrTheCategoriesBehindThePage) {
    server.route("/feed", testsupport::TestReply::text("<rss><channel><title>F</title></channel></rss>"));
    server.route("/kategorier", testsupport::TestReply::text("<categories/>"));
    struct Case {
        std::optional<std::string> feed;
        bool articleList;
    };
    // The feed address selects the screen: with feed=categories in the query, or with no feed at
    // all, the category list opens; the plain feed address opens the article list.
    const std::vector<Case> cases = {
        {server.url("/feed?lang=nb"), true},
        {server.url("/kategorier?feed=categories"), false},
        {std::nullopt, false},
    };
    configure(server.url("/artikkel"));
    push(page);
    for (const auto& c : cases) {
        // Configuring the page again tracks the article too, so the button's own path is the last
        // entry, not the only one.
        tracked.clear();
        configure(server.url("/artikkel"), c.feed);
        page->pressedCategoriesButton(*page);
        driver.finishAnimations();
        auto top = navigation->topViewController();
        if (c.articleList) {
            ASSERT_TRUE(std::dynamic_pointer_cast<ArticleListViewController>(top));
        } else {
            auto categories = std::dynamic_pointer_cast<CategoryListViewController>(top);
            ASSERT_TRUE(categories);
            EXPECT_EQ(categories->blogURL(), c.feed);
            EXPECT_EQ(categories->trackingSubPath(), std::optional<std::string>("/Kampanje"));
        }
        ASSERT_FALSE(tracked.empty());
        // The same path is tracked whichever of the two lists opens.
        EXPECT_EQ(tracked.back(), std::string(TrackingRootPath) + "/Startside/Kampanje/Kategoriliste");
        // Returns to the article page, from which the next case presses the button.
        navigation->popViewControllerAnimated(false);
        driver.finishAnimations();
    }
}

TEST_F(ArticlePageTest, HomeStopsThePageAndAsksTheDelegateToClose) {
    configure(server.url("/artikkel"));
    push(page);
    page->pressedbackButton(*page);
    EXPECT_EQ(closer->pops, 1);
    // With its delegate cleared, the web view can no longer report to the page being closed, even
    // if the load was still running.
    EXPECT_FALSE(page->webView()->delegate());
    EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
}

}  // namespace
