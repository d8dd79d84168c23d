/*
 * Runs the category list screen against a local server and checks what it shows when the answer
 * comes before the screen does, as a list or as a failure, and what happens when categories are
 * chosen one after the other. Setting the address starts the fetch, so the tests choose the order
 * by calling configure first and then either waiting or pushing. The categories in the served list
 * point back to the same server, which lets a test count the article fetches.
 */
#include <memory>
#include <string>

#include "ArticleScreenTest.h"
#include "articles/ArticleListViewController.h"
#include "articles/CategoryListViewController.h"

namespace {

class CategoryListScreenTest : public ArticleScreenTest {
protected:
    void SetUp() override {
        ArticleScreenTest::SetUp();
        server.route("/categories", testsupport::TestReply::text(
                                        "<categories><category><title>Sparing</title><articleListURL>" +
                                        server.url("/spare") + "</articleListURL></category><category><title>Bolig</title>"
                                        "<articleListURL>" + server.url("/bolig") + "</articleListURL></category></categories>"));
        // The category element is the usual one, but the root is not "categories"; the screen has
        // to treat this as a failure and not as a short list.
        server.route("/other-root", testsupport::TestReply::text("<feed><category><title>Sparing</title></category></feed>"));
        for (const char* path : {"/spare", "/bolig"})
            server.route(path, testsupport::TestReply::text("<rss><channel><item><title>A</title></item></channel></rss>"));
    }
    // Starts the fetch without needing the screen on display. The "/Blogg" given here turns up
    // later in the tracked path of the article list.
    void configure(const std::string& path) {
        categories->setURLStringTitleTrackingSubPathSearchURL(server.url(path), "Artikler", std::string("/Blogg"), std::nullopt);
    }

    std::shared_ptr<CategoryListViewController> categories = std::make_shared<CategoryListViewController>();
};

TEST_F(CategoryListScreenTest, AResultBeforeTheScreenAppearsFillsItWithoutASpinner) {
    configure("/categories");
    // Waits on the model, as the screen has not been pushed yet; the push below then finds the
    // result in place.
    ASSERT_TRUE(settle([&] { return categories->categoryListModel()->getCategories().size() == 2; }));
    push(categories);
    EXPECT_FALSE(categories->activityIndicator()->isAnimating());
    EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_EQ(categories->tableView()->numberOfRowsInSection(0), 2u);
    EXPECT_EQ(categories->leftTitleLable()->text(), "Artikler");
    // The heading is in the screen's own label, so the navigation title stays empty.
    EXPECT_EQ(categories->navigationItem()->title(), "");
}

TEST_F(CategoryListScreenTest, AFailureBeforeTheScreenAppearsShowsTheErrorTextWithoutASpinner) {
    configure("/other-root");
    ASSERT_TRUE(settle([&] { return categories->hasFailed(); }));
    push(categories);
    EXPECT_FALSE(categories->activityIndicator()->isAnimating());
    EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_TRUE(categories->tableView()->isHidden());
    EXPECT_FALSE(categories->errorMessageLabel()->isHidden());
}

TEST_F(CategoryListScreenTest, ASecondCategoryReusesTheOneArticleList) {
    configure("/categories");
    push(categories);
    ASSERT_TRUE(settle([&] { return categories->tableView()->numberOfRowsInSection(0) == 2; }));
    // Taken before a row is chosen, so the comparisons further down would reveal a new list made
    // for a category.
    auto articles = categories->articleListViewController();
    categories->tableViewDidSelectRowAtIndexPath(*categories->tableView(), {0, 0});
    driver.finishAnimations();
    EXPECT_EQ(navigation->topViewController(), articles);
    ASSERT_TRUE(settle([&] { return articles->articleListModel()->numberOfArticles() == 1; }));
    // The article list has to leave the stack first, because the second choice pushes the very
    // same object again.
    navigation->popViewControllerAnimated(false);
    driver.finishAnimations();
    categories->tableViewDidSelectRowAtIndexPath(*categories->tableView(), {0, 1});
    driver.finishAnimations();
    EXPECT_EQ(categories->articleListViewController(), articles);
    EXPECT_EQ(navigation->topViewController(), articles);
    EXPECT_EQ(articles->articleListModel()->rssURL()->absoluteString(), server.url("/bolig"));
    // The reused list must also fetch from its new address, and do so once.
    ASSERT_TRUE(settle([&] { return server.hits("/bolig") == 1; }));
    EXPECT_EQ(tracked.back(), std::string("/mobileapp/solvra/iphone/hovedversjon/Startside/Blogg/Artikkelliste"));
}

}  // namespace
