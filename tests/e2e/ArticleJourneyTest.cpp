/*
 * Walks through the article screens as a customer would: menu card, article page, categories,
 * list, search, an article from the search, and back to a second category. The fixture launches
 * the app without a window against the demo peers and keeps the menu and its navigation
 * controller. Each step acts, waits with settle() or pageShown() for content that loads in the
 * background, and then looks at the top screen through top(). The controllers found on the way are
 * kept, so that going back can be checked by identity.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "articles/ArticleListViewController.h"
#include "articles/ArticleViewController.h"
#include "articles/CategoryListViewController.h"
#include "campaigns/AICampaignView.h"
#include "campaigns/AICampaignWallCell.h"
#include "campaigns/AIMenuCampaignDelegate.h"
#include "core/RunLoop.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/BizSettings.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/JourneySteps.h"
#include "support/SleepPassing.h"
#include "support/TemporaryHome.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"

namespace {

// The articles on the demo article site, opened from the menu's article card.
class ArticleJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        journey::startAfresh(opener);
        journey::installMenuCards();
        // The demo is up before the launch, so requests made from then on have someone to answer
        // them.
        demo = std::make_unique<testsupport::DemoPeers>();
        // A fatal failure here ends SetUp, and the test body is then skipped, so it can rely on
        // menu and root being set. TearDown runs all the same.
        ASSERT_TRUE(headless.launch(delegate));
        menu = delegate->menuViewController();
        ASSERT_NE(menu, nullptr);
        root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
        ASSERT_NE(root, nullptr);
        driver.runUntilIdle();
    }
    void TearDown() override {
        journey::stopRatesAndAlerts();
        journey::removeMenuCards();
        journey::forgetApplicationAndStore();
    }
    static std::string site(const std::string& path) { return "https://" + BizSettings::stringForKey("ArticleSiteHost") + path; }
    template <class Screen>
    std::shared_ptr<Screen> top() const {
        // Gives null when the top screen is of another type, so asserting the result also checks
        // which screen was reached.
        return std::dynamic_pointer_cast<Screen>(root->topViewController());
    }
    bool settle(const std::function<bool()>& done) {
        // The outcome is taken before the remaining work and animations are run. Those run even
        // after a timeout, so a failed wait still leaves the screen at rest.
        bool ok = core::RunLoop::main().runUntil(done, 20);
        driver.runUntilIdle();
        driver.finishAnimations();
        return ok;
    }
    // Skips the activation offer, waits for the card feeds and taps the article card.
    std::shared_ptr<ArticleViewController> openArticleCard() {
        // The offer may or may not be there, so its absence is not a failure.
        if (auto skip = driver.findByIdentifier("biaPopup.skip")) {
            driver.tap(skip);
            driver.finishAnimations();
        }
        auto connection = AIMenuCampaignDelegate::of(*menu);
        if (!connection) return nullptr;
        auto area = connection->campaignView();
        if (!area) return nullptr;
        // The feeds have arrived once both the single campaign and the spinner are gone; before
        // that the wall may not hold the card yet.
        if (!testsupport::runPassingSleeps([&] { return !area->bizCampaign() && !area->spinnerView(); }, 30)) return nullptr;
        driver.runUntilIdle();
        // Looked up again on each call, because every swipe puts another cell in the centre.
        auto centre = [&] { return std::dynamic_pointer_cast<AICampaignWallCell>(area->campaignWallView()->selectedWallViewCell()); };
        // Swipes at most six times and not at all if the article card is already in the centre. A
        // missing cell ends the loop too, and the check after it turns both that and a wrong card
        // into null.
        for (int page = 0; page < 6 && centre() && centre()->campaignElement()->typeString() != "RSSFeed"; ++page) {
            driver.swipe(centre(), ui::SwipeLeft, 200);
            // Twenty steps of 0.05 make one second, which lets the wall come to rest before the
            // next cell is read.
            for (int i = 0; i < 20; ++i) driver.advance(0.05);
            driver.finishAnimations();
        }
        if (!centre() || centre()->campaignElement()->typeString() != "RSSFeed") return nullptr;
        journey::screenshot(driver, "e2e-article-card.png");
        driver.tap(centre());
        driver.runUntilIdle();
        driver.finishAnimations();
        return top<ArticleViewController>();
    }
    bool pageShown(const std::shared_ptr<ArticleViewController>& page) {
        // The web view may not exist at first, so it is tested before it is asked anything.
        if (!settle([&] { return page->webView() && !page->webView()->isLoading() && !page->requestStarted(); }))
            return false;
        // A loaded page stays hidden until its delay has passed. The time is moved just beyond
        // that, without really waiting.
        driver.advance(ArticleViewController::kShowDelay + 0.1);
        driver.finishAnimations();
        return !page->webView()->isHidden();
    }

    // Members are destroyed in reverse order, so the controllers held here go before the demo, and
    // the driver goes last.
    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<AIMenuViewController> menu;
    std::shared_ptr<AIAppletTransitionViewController> root;
};

TEST_F(ArticleJourneyTest, TheMenusArticleCardLeadsToThePageCategoriesASearchAndAnArticle) {
    journey::waitForRates(driver);
    auto page = openArticleCard();
    ASSERT_TRUE(page);
    ASSERT_TRUE(pageShown(page));
    EXPECT_EQ(page->URLString(), site("/artikler/11.html"));
    EXPECT_NE(page->webView()->displayedText().find("Slik f\u00e5r du boligl\u00e5n"), std::string::npos);
    journey::screenshot(driver, "e2e-article-page.png");

    // The handler is called directly with the page as sender, in place of a tap on the button.
    page->pressedCategoriesButton(*page);
    auto categories = top<CategoryListViewController>();
    ASSERT_TRUE(categories);
    // The rows come from a feed, so their number tells when it has been read. Three rows make row
    // 2 the last, which is the one chosen at the end.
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
    // Typing goes to the focused field, so the tap has to come first.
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
    // The condition holds at once, so this only lets the pop and its animation finish.
    settle([] { return true; });
    // Comparing pointers proves that going back shows the same list, not a new one of the same
    // type.
    ASSERT_EQ(top<ArticleListViewController>(), list);
    list->pressedbackButton(*list);
    settle([] { return true; });
    ASSERT_EQ(top<CategoryListViewController>(), categories);
    categories->tableViewDidSelectRowAtIndexPath(*categories->tableView(), {0, 2});
    // The second category reuses the list controller from the first. It still carries its earlier
    // content at this point, so the wait below looks for the new title.
    ASSERT_EQ(top<ArticleListViewController>(), list);
    ASSERT_TRUE(settle([&] { return list->articleListModel()->listTitle() == "Pensjon"; }));
    journey::screenshot(driver, "e2e-article-second-category.png");
}

}  // namespace
