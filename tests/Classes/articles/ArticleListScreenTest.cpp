/*
 * Drives the article list screen against a local server, from the feed download to the rows, the
 * search and the opened article. Each test sets the address, title and optional search template
 * before pushing the screen, then runs the loop until the activity indicator stops, and only then
 * reads the views. The fixture holds a reference to the list, which the last test gives up to
 * check what happens to a load in progress.
 */
#include <memory>
#include <string>

#include "ArticleScreenTest.h"
#include "articles/ArticleListViewController.h"
#include "articles/ArticleViewController.h"
#include "articles/ContentListLook.h"

namespace {

class ArticleListScreenTest : public ArticleScreenTest {
protected:
    void SetUp() override {
        ArticleScreenTest::SetUp();
        // The ampersand is escaped twice: reading the XML leaves an entity in the description,
        // which has to be decoded once more before the row can show a plain ampersand.
        server.route("/feed", testsupport::TestReply::text(
                                  "<rss><channel><title>Sparing</title><item><title>Spar smart</title>"
                                  "<link>" + server.url("/a1") + "</link>"
                                  "<pubDate>Mon, 30 Dec 2013 12:00:00 +0000</pubDate>"
                                  "<description>Tips &amp;amp; r&#229;d</description></item></channel></rss>"));
        server.route("/empty", testsupport::TestReply::text("<rss><channel><title>Tom</title></channel></rss>"));
        server.route("/broken", testsupport::TestReply::text("Service unavailable"));
        server.route("/search", testsupport::TestReply::text("<rss><channel><title>Treff</title></channel></rss>"));
        server.route("/a1", html("<p>Artikkel</p>"));
    }
    // The address must be set before the push, since showing the screen is what the tests rely on
    // to start the load.
    void open(const std::string& path, const std::optional<std::string>& searchTemplate) {
        list->setURLStringWithTitleWithSearchURL(server.url(path), "Sparing", searchTemplate);
        push(list);
    }
    bool loaded() {
        return settle([&] { return !list->activityIndicator()->isAnimating(); });
    }

    std::shared_ptr<ArticleListViewController> list = std::make_shared<ArticleListViewController>();
};

TEST_F(ArticleListScreenTest, AFeedFillsTheRowsWithoutASearchBarWhenThereIsNoTemplate) {
    open("/feed", std::nullopt);
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(list->tableView()->tableHeaderView());
    EXPECT_TRUE(list->searchBar()->isHidden());
    EXPECT_FALSE(list->tableView()->isHidden());
    EXPECT_TRUE(list->errorMessageLabel()->isHidden());
    EXPECT_EQ(list->bannerTitleLabel()->text(), "Sparing");
    EXPECT_EQ(list->leftTitleLable()->text(), "Sparing");
    auto cell = std::dynamic_pointer_cast<ArticleListTableViewCell>(list->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), "Spar smart");
    EXPECT_EQ(cell->descriptionLabel()->text(), "30.12.2013 - Tips & r\xC3\xA5" "d");
    // The row's text is the date, a dash and the description; the single run covers only the ten
    // characters of 30.12.2013, which makes just the date bold.
    ASSERT_EQ(cell->descriptionLabel()->textRuns().size(), 1u);
    const auto& date = cell->descriptionLabel()->textRuns()[0];
    EXPECT_EQ(date.start, 0u);
    EXPECT_EQ(date.length, 10u);
    EXPECT_TRUE(date.font.isBold());
    EXPECT_EQ(date.font.pointSize(), 10);
    EXPECT_EQ(cell->backgroundColor(), gfx::Color::fromWhite(ContentListLook::kEvenRowGrey, 1));
}

TEST_F(ArticleListScreenTest, AFeedWithoutItemsOrAFailedDownloadShowsTheErrorText) {
    // A feed with no items and a reply that is not XML must look the same to the user. Each path
    // gets a new screen, so nothing shown for the first can satisfy the checks for the second.
    for (const char* path : {"/empty", "/broken"}) {
        auto shown = std::make_shared<ArticleListViewController>();
        shown->setURLStringWithTitleWithSearchURL(server.url(path), "Sparing", std::nullopt);
        push(shown);
        ASSERT_TRUE(settle([&] { return !shown->activityIndicator()->isAnimating(); })) << path;
        EXPECT_TRUE(shown->tableView()->isHidden()) << path;
        EXPECT_FALSE(shown->errorMessageLabel()->isHidden()) << path;
        EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible()) << path;
        navigation->popViewControllerAnimated(false);
        driver.finishAnimations();
    }
}

TEST_F(ArticleListScreenTest, TheSearchAsksForTheTypedTextAsOneValue) {
    // %@ marks where the typed text goes in the template.
    open("/feed", server.url("/search?q=%@&lang=nb"));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(list->tableView()->tableHeaderView(), list->searchBar());
    list->searchBar()->setText("bolig & l\xC3\xA5n=1");
    list->searchBarSearchButtonClicked(*list->searchBar());
    // The indicator had already stopped after the first feed, so the hit count is needed to show
    // that the search request has reached the server.
    ASSERT_TRUE(settle([&] { return server.hits("/search") == 1 && !list->activityIndicator()->isAnimating(); }));
    // The typed & and = are escaped as %26 and %3D, otherwise they would end the q value and add a
    // parameter; the template's own &lang=nb stays as it is.
    EXPECT_EQ(server.lastRequest("/search").target, "/search?q=bolig%20%26%20l%C3%A5n%3D1&lang=nb");
    EXPECT_EQ(list->titleString(), "Search: bolig & l\xC3\xA5n=1");
    EXPECT_EQ(list->searchBar()->text(), "");
    // The table is scrolled down by the height of its header, which puts the search bar just above
    // the visible part.
    EXPECT_EQ(list->tableView()->contentOffset().y, ContentListLook::kSearchBarHeight);
}

TEST_F(ArticleListScreenTest, ARowOpensItsArticleWithTheListsTitleAndTemplate) {
    open("/feed", server.url("/search?q=%@"));
    ASSERT_TRUE(loaded());
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), {0, 0});
    driver.finishAnimations();
    auto page = list->articleViewController();
    ASSERT_TRUE(page);
    EXPECT_EQ(navigation->topViewController(), page);
    EXPECT_EQ(page->URLString(), server.url("/a1"));
    EXPECT_EQ(page->viewTitle(), "Sparing");
    // The article receives the template with its placeholder unfilled, so it can run searches of
    // its own.
    EXPECT_EQ(page->searchPageURL(), std::optional<std::string>(server.url("/search?q=%@")));
    EXPECT_FALSE(page->navigationItem()->rightBarButtonItem());
    page->pressedbackButton(*page);
    driver.finishAnimations();
    EXPECT_EQ(navigation->topViewController(), list);
}

TEST_F(ArticleListScreenTest, AListLeftWhileItLoadsHearsNothing) {
    open("/feed", std::nullopt);
    // Leaves the screen before the loop has been run to wait for the feed.
    navigation->popViewControllerAnimated(false);
    driver.finishAnimations();
    std::weak_ptr<ArticleListViewController> gone = list;
    list.reset();
    // The fixture's reference was the last one: neither the navigation controller nor the pending
    // download keeps the list alive.
    EXPECT_TRUE(gone.expired());
    // The condition is never true, so the loop runs for the full timeout and a late reply has time
    // to arrive. The hit count then confirms that the request was really sent.
    core::RunLoop::main().runUntil([] { return false; }, 0.5);
    EXPECT_EQ(server.hits("/feed"), 1);
}

}  // namespace
