/*
 * Tests the article and category models without any screen. The parsing tests pass XML straight to
 * the category reader, while the others download from a local server and count the calls made to a
 * listener. Downloads finish on the main run loop, so a test starts one, runs the loop until the
 * expected count is reached and then reads the model. The fixture owns the article listener, so it
 * outlives the models and can show that a released model stays silent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "articles/ArticleCategory.h"
#include "articles/ArticleListModel.h"
#include "articles/CategoryListModel.h"
#include "core/RunLoop.h"
#include "net/ManualReachability.h"
#include "net/Reachability.h"
#include "support/TestServer.h"

using testsupport::TestReply;
using testsupport::TestServer;

namespace {

struct CategoryCase {
    const char* name;
    const char* body;
    std::vector<std::string> titles;
};

class CategoryParsingTable : public ::testing::TestWithParam<CategoryCase> {};

// Compares whole lists, so a missing, extra or reordered category fails the test.
TEST_P(CategoryParsingTable, ListsTheCategoriesInDocumentOrder) {
    std::vector<std::string> titles;
    for (const auto& category : ArticleCategory::categoriesFromData(GetParam().body)) titles.push_back(category->title());
    EXPECT_EQ(titles, GetParam().titles);
}

// The rows fix the reader's edge cases: equal titles are not merged, categories under another root
// are ignored, text that is not XML gives an empty list, and of two titles in one category the
// last one, B, is kept.
INSTANTIATE_TEST_SUITE_P(
    Feeds, CategoryParsingTable,
    ::testing::Values(
        CategoryCase{"TwoWithTheSameTitle",
                     "<categories><category><title>Spare</title></category><category><title>Spare</title></category>"
                     "<category><title>Bolig</title></category></categories>",
                     {"Spare", "Spare", "Bolig"}},
        CategoryCase{"AnotherRoot", "<feed><category><title>Spare</title></category></feed>", {}},
        CategoryCase{"NotXML", "Service unavailable", {}},
        CategoryCase{"LastTitleCounts", "<categories><category><title>A</title><title>B</title></category></categories>",
                     {"B"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ArticleCategoryTest, ReadsEveryField) {
    auto categories = ArticleCategory::categoriesFromData(
        "<categories><category><title>Spare</title><categoryId>7</categoryId><description>Om sparing</description>"
        "<iconURL>https://a.example/i.png</iconURL><articleListURL>https://a.example/feed?cat=7</articleListURL>"
        "</category><category/></categories>");
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0]->id(), "7");
    EXPECT_EQ(categories[0]->categoryDescription(), "Om sparing");
    EXPECT_EQ(categories[0]->imageURL(), "https://a.example/i.png");
    EXPECT_EQ(categories[0]->articleListURL(), "https://a.example/feed?cat=7");
    // An empty category element still counts as a category, with empty strings for its missing
    // fields.
    EXPECT_TRUE(categories[1]->title().empty());
    EXPECT_TRUE(categories[1]->articleListURL().empty());
}

struct ArticleListener : ArticleListModelDelegate {
    int ready = 0;
    int failed = 0;
    void dataIsReady() override { ++ready; }
    bool implementsDataIsReady() const override { return true; }
    void dataDidFail(const core::Error&) override { ++failed; }
};

// Only downloadFailed is counted; a failure reported through categoriesDownloadFailed alone would
// leave failed at 0 and make the waiting test time out.
struct CategoryListener : CategoryListModelDelegate {
    int ready = 0;
    int failed = 0;
    void categoryListReady() override { ++ready; }
    void categoriesDownloadFailed() override {}
    void downloadFailed() override { ++failed; }
};

class ArticleModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared reachability is global state. It is fixed to reachable here so the result
        // does not depend on the machine's network, and TearDown clears it for the tests that
        // follow.
        net::Reachability::setShared(std::make_shared<net::ManualReachability>(true));
        // The channel description is the same address as its link, which is the case where the
        // model reports an empty description.
        server_.route("/feed", TestReply::text("<rss><channel><title>Artikler</title><link>https://a.example</link>"
                                               "<description>https://a.example</description><item><title>A</title>"
                                               "</item><item><title>B</title></item></channel></rss>"));
        server_.route("/empty", TestReply::text("<rss><channel><title>Tom</title><description>Ingen</description>"
                                                "</channel></rss>"));
        server_.route("/broken", TestReply::text("no feed here"));
        server_.route("/categories", TestReply::text("<categories><category><title>Spare</title></category></categories>"));
    }
    void TearDown() override { net::Reachability::setShared(nullptr); }

    // Builds a model without starting its download. The caller gets the only reference the fixture
    // hands out, which lets a test destroy the model by resetting it.
    std::shared_ptr<ArticleListModel> articles(const std::string& path) {
        auto model = std::make_shared<ArticleListModel>(core::URL::parse(server_.url(path)));
        model->setDelegate(articleListener_);
        return model;
    }
    // Returns as soon as the condition holds, or false when the timeout of 15 runs out.
    bool settle(const std::function<bool()>& done) { return core::RunLoop::main().runUntil(done, 15); }

    TestServer server_;
    std::shared_ptr<ArticleListener> articleListener_ = std::make_shared<ArticleListener>();
};

TEST_F(ArticleModelTest, AFeedFillsTheModelAndTellsTheScreen) {
    auto model = articles("/feed");
    // Creating the model and setting its delegate loads nothing by themselves.
    EXPECT_EQ(model->numberOfArticles(), 0u);
    model->startDownload();
    ASSERT_TRUE(settle([&] { return articleListener_->ready == 1; }));
    EXPECT_EQ(model->numberOfArticles(), 2u);
    EXPECT_EQ(model->articleAtIndex(1)->title(), "B");
    EXPECT_EQ(model->listTitle(), "Artikler");
    EXPECT_EQ(model->listDescription(), "");  // it only repeated the link
}

TEST_F(ArticleModelTest, AChannelWithoutItemsIsAResult) {
    auto model = articles("/empty");
    model->startDownload();
    // A valid channel with no items is reported as ready, not as failed; the list screen is what
    // turns it into an error text.
    ASSERT_TRUE(settle([&] { return articleListener_->ready == 1; }));
    EXPECT_EQ(model->numberOfArticles(), 0u);
    EXPECT_EQ(model->listDescription(), "Ingen");
}

TEST_F(ArticleModelTest, FailuresReachTheScreenAndKeepTheEarlierChannel) {
    auto model = articles("/feed");
    model->startDownload();
    ASSERT_TRUE(settle([&] { return articleListener_->ready == 1; }));
    // Points the same model at a bad reply, so the two articles already loaded are there to be
    // lost.
    model->setRssURL(core::URL::parse(server_.url("/broken")));
    model->startDownload();
    ASSERT_TRUE(settle([&] { return articleListener_->failed == 1; }));
    // Lets work still queued after the failure run first, so a late clearing of the articles would
    // be noticed.
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(model->numberOfArticles(), 2u);
}

TEST_F(ArticleModelTest, AModelLetGoMidLoadTellsNobody) {
    auto model = articles("/feed");
    model->startDownload();
    // Drops the last reference held by the test while the download is under way.
    model.reset();
    // The condition never holds, so the loop runs for the whole timeout and gives the reply time
    // to arrive. The sum then covers both success and failure calls.
    core::RunLoop::main().runUntil([] { return false; }, 0.5);
    EXPECT_EQ(articleListener_->ready + articleListener_->failed, 0);
}

TEST_F(ArticleModelTest, CategoriesArePublishedOrReportedAsFailed) {
    auto listener = std::make_shared<CategoryListener>();
    auto model = std::make_shared<CategoryListModel>();
    model->setDelegate(listener);
    model->downloadFromURL(server_.url("/categories"));
    ASSERT_TRUE(settle([&] { return listener->ready == 1; }));
    ASSERT_EQ(model->getCategories().size(), 1u);
    EXPECT_EQ(model->getCategoryAtIndex(0)->title(), "Spare");
    // The bad reply must be reported as a failure and leave the one category from the first
    // download in place.
    model->downloadFromURL(server_.url("/broken"));
    ASSERT_TRUE(settle([&] { return listener->failed == 1; }));
    EXPECT_EQ(model->getCategories().size(), 1u);
}

}  // namespace
