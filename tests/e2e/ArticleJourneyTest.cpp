#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "articles/ArticleListViewController.h"
#include "articles/ArticleScreenClasses.h"
#include "articles/ArticleViewController.h"
#include "articles/CategoryListViewController.h"
#include "core/RunLoop.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/BizSettings.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/JourneySteps.h"
#include "support/TemporaryHome.h"
#include "ui/Application.h"
#include "ui/ClassRegistry.h"
#include "ui/RecordingURLOpener.h"

namespace {

// The articles on the demo article site. The menu's feed card is not there yet, so the journey
// opens the article page as the card will: by class name, on the menu's stack, with the site's
// category feed.
class ArticleJourneyTest : public ::testing::Test {
protected:
    struct Closer : ArticleViewControllerDelegate {
        std::weak_ptr<AIAppletTransitionViewController> root;
        void popViewController() override {
            if (auto stack = root.lock()) {
                stack->setNavigationBarHidden(true, true);
                stack->popViewControllerAnimated(true);
            }
        }
    };

    void SetUp() override {
        journey::startAfresh(opener);
        CurrencyLaunchHooks::install();
        ArticleScreenClasses::registerAll();
        demo = std::make_unique<testsupport::DemoPeers>();
        ASSERT_TRUE(headless.launch(delegate));
        menu = delegate->menuViewController();
        ASSERT_NE(menu, nullptr);
        root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
        ASSERT_NE(root, nullptr);
        closer->root = root;
        driver.runUntilIdle();
    }
    void TearDown() override {
        journey::stopRatesAndAlerts();
        journey::forgetApplicationAndStore();
    }
    static std::string site(const std::string& path) { return "https://" + BizSettings::stringForKey("ArticleSiteHost") + path; }
    template <class Screen>
    std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(root->topViewController());
    }
    bool settle(const std::function<bool()>& done) {
        bool ok = core::RunLoop::main().runUntil(done, 20);
        driver.runUntilIdle();
        driver.finishAnimations();
        return ok;
    }
    bool pageShown(const std::shared_ptr<ArticleViewController>& page) {
        if (!settle([&] { return page->webView() && !page->webView()->isLoading() && !page->requestStarted(); }))
            return false;
        driver.advance(ArticleViewController::kShowDelay + 0.1);
        driver.finishAnimations();
        return !page->webView()->isHidden();
    }

    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<AIMenuViewController> menu;
    std::shared_ptr<AIAppletTransitionViewController> root;
    std::shared_ptr<Closer> closer = std::make_shared<Closer>();
};

TEST_F(ArticleJourneyTest, ThePageLeadsToTheCategoriesTheirArticlesASearchAndAnArticle) {
    auto page = std::dynamic_pointer_cast<ArticleViewController>(ui::ClassRegistry::shared().create("ArticleViewController"));
    ASSERT_TRUE(page);
    page->setDelegate(closer);
    page->setURLStringTitle(site("/artikler/1.html"), "Artikler", true, true, site("/rss/kategorier?feed=categories"),
                            std::string("/Kampanje"), site("/rss/sok?q=%@"));
    root->pushViewController(page, true);
    root->setNavigationBarHidden(false, true);
    ASSERT_TRUE(pageShown(page));
    EXPECT_NE(page->webView()->displayedText().find("Fem enkle sparetips for unge"), std::string::npos);
    journey::screenshot(driver, "e2e-article-page.png");

    page->pressedCategoriesButton(*page);
    auto categories = top<CategoryListViewController>();
    ASSERT_TRUE(categories);
    ASSERT_TRUE(settle([&] { return categories->tableView()->numberOfRowsInSection(0) == 3; }));
    EXPECT_TRUE(journey::rowShowing(*categories->tableView(), "Bolig og l\u00e5n"));
    journey::screenshot(driver, "e2e-article-categories.png");

    categories->tableViewDidSelectRowAtIndexPath(*categories->tableView(), {0, 0});
    auto list = top<ArticleListViewController>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(settle([&] { return list->articleListModel()->numberOfArticles() == 10; }));
    journey::screenshot(driver, "e2e-article-list.png");

    // The bar is pulled into sight, as a finger would.
    list->tableView()->setContentOffset(gfx::Point(0, 0), false);
    ASSERT_TRUE(driver.tap(list->searchBar()->textField()));
    ASSERT_TRUE(driver.type("spar"));
    list->searchBarSearchButtonClicked(*list->searchBar());
    ASSERT_TRUE(settle([&] { return list->articleListModel()->numberOfArticles() > 0; }));
    EXPECT_EQ(list->titleString(), "Search: spar");
    journey::screenshot(driver, "e2e-article-search.png");

    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), {0, 0});
    auto article = top<ArticleViewController>();
    ASSERT_TRUE(article);
    ASSERT_TRUE(pageShown(article));
    journey::screenshot(driver, "e2e-article-from-search.png");

    article->pressedbackButton(*article);
    settle([] { return true; });
    ASSERT_EQ(top<ArticleListViewController>(), list);
    list->pressedbackButton(*list);
    settle([] { return true; });
    ASSERT_EQ(top<CategoryListViewController>(), categories);
    categories->tableViewDidSelectRowAtIndexPath(*categories->tableView(), {0, 2});
    ASSERT_EQ(top<ArticleListViewController>(), list);
    ASSERT_TRUE(settle([&] { return list->articleListModel()->listTitle() == "Pensjon"; }));
    journey::screenshot(driver, "e2e-article-second-category.png");
}

}  // namespace
