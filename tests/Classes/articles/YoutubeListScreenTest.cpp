/*
 * Runs the video screens from feed to player: the list with its thumbnails, error text, search bar
 * and home button, the page a tapped video opens, and the plug-in player screen. Feeds come from
 * the shared test server, while pictures come from a second server over TLS, whose authority the
 * client has to be told about. Fetches run in the background, so a test sets an address, pushes
 * the screen and waits with settle before it checks. Host settings, the extra authority and the
 * device profile apply to the whole process and are reset after each test.
 */
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include <httplib.h>

#include "ArticleScreenTest.h"
#include "articles/ContentListLook.h"
#include "articles/YoutubeArticleListViewController.h"
#include "articles/YoutubeVideoViewController.h"
#include "articles/YoutubeWebViewController.h"
#include "loopback-server/Certificates.h"
#include "loopback-server/LoopbackServer.h"
#include "net/TLSSettings.h"
#include "shell/BizDevice.h"
#include "support/TilePNG.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationItem.h"
#include "ui/ScrollView.h"

namespace {

// The thumbnail host: answers every picture a little slowly and counts how many requests it
// serves at the same time. "/vi/broken/hqdefault.jpg" answers bytes that are no image.
class ThumbnailServer {
public:
    ThumbnailServer()
        : authority_(loopback::CertificateAuthority::make("Thumbnail Authority", 1)),
          identity_(authority_.issue("127.0.0.1", {"IP:127.0.0.1"}, 1)),
          picture_(testsupport::tilePNG(gfx::Color(0.8, 0.2, 0.1, 1))) {
        // Made in the body, once the other members exist, because the handler uses them through
        // this.
        server_ = std::make_unique<loopback::LoopbackServer>(
            [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); },
            identity_.certificate(), identity_.key());
    }
    // "127.0.0.1:<port>", the value of the host setting.
    std::string host() const { return "127.0.0.1:" + std::to_string(server_->port()); }
    // SOLVRA_HOME must be set before the call, as a null pointer cannot become a string; SetUp
    // therefore calls this after the base set-up. The stream is a temporary that closes at the end
    // of its statement, so the file is complete when the path is returned.
    std::string writeAuthorityFile() const {
        const std::string path = std::string(std::getenv("SOLVRA_HOME")) + "/thumbnail-authority.pem";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << authority_.identity().certificatePEM();
        return path;
    }
    int served() const { return served_; }
    int peak() const { return peak_; }

private:
    void answer(const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex_);
            // Raising the count and comparing it with the peak must be one step. The atomic alone
            // would not do, since another request could change the peak between the load and the
            // store.
            peak_ = std::max(peak_.load(), ++inFlight_);
        }
        // The pause lies outside the lock. Inside it, requests would wait for each other, and the
        // overlap that peak_ measures would be lost.
        server_->pause(kAnswerMs);
        {
            std::lock_guard lock(mutex_);
            --inFlight_;
        }
        const bool broken = request.path == "/vi/broken/hqdefault.jpg";
        response.set_content(broken ? std::string("no picture") : picture_, broken ? "text/plain" : "image/png");
        // Counted while the handler is still running, so a test that sees the number rise must
        // still wait for the client to receive and use the picture. Answers that are no image
        // count as well.
        ++served_;
    }

    // Gives loads that start close together time to overlap.
    static constexpr int kAnswerMs = 150;
    loopback::CertificateAuthority authority_;
    loopback::CertifiedKey identity_;
    std::string picture_;
    std::mutex mutex_;
    int inFlight_ = 0;
    // Atomic because the tests read the two numbers without the lock while requests are being
    // answered.
    std::atomic<int> peak_{0};
    std::atomic<int> served_{0};
    std::unique_ptr<loopback::LoopbackServer> server_;  // last: stopped first
};

// Stands in for the screen that opened the list. It counts the calls, so a test can tell one
// notice from two.
class Opener : public YoutubeArticleListViewControllerDelegate {
public:
    void popViewController() override { ++pops; }
    int pops = 0;
};

class YoutubeListScreenTest : public ArticleScreenTest {
protected:
    void SetUp() override {
        ArticleScreenTest::SetUp();
        setenv("SOLVRA_SETTING_VideoThumbnailHost", thumbnails.host().c_str(), 1);
        setenv("SOLVRA_SETTING_VideoServiceHost", "video.example.no", 1);
        // The authority is made for this fixture and unknown to the system, so without this file
        // the thumbnail connections would be refused.
        net::TLSSettings::setAdditionalCAFile(thumbnails.writeAuthorityFile());
        std::string entries;
        // Ten videos are more than the screen shows and more than may load at once, so both limits
        // come into play.
        for (int i = 0; i < 10; ++i)
            entries += "<entry><id>http://video.example.no/feeds/videos/vid" + std::to_string(i) +
                       "</id><published>2013-12-30T10:00:00.000Z</published><media:group><media:title>Video " +
                       std::to_string(i) + "</media:title><media:description>Om video " + std::to_string(i) +
                       "</media:description></media:group></entry>";
        server.route("/videoer", testsupport::TestReply::text(feed(entries)));
        server.route("/tom", testsupport::TestReply::text(feed("")));
        // The first video's thumbnail is answered with bytes that are no image, the second one's
        // with a real picture, so one feed shows both outcomes.
        server.route("/knekt", testsupport::TestReply::text(
                                   feed("<entry><id>videos/broken</id><media:title>Uten bilde</media:title></entry>"
                                        "<entry><id>videos/vid1</id><media:title>Med bilde</media:title></entry>")));
        list->setDelegate(opener);
    }
    void TearDown() override {
        net::TLSSettings::setAdditionalCAFile("");
        unsetenv("SOLVRA_SETTING_VideoThumbnailHost");
        unsetenv("SOLVRA_SETTING_VideoServiceHost");
        // The page tests below set a device profile; it would otherwise carry over into later
        // tests.
        BizDevice::resetProfile();
        ArticleScreenTest::TearDown();
    }
    static std::string feed(const std::string& entries) {
        return "<feed xmlns=\"http://www.w3.org/2005/Atom\" xmlns:media=\"http://search.yahoo.com/mrss/\">"
               "<id>http://video.example.no/feeds/kanal</id>" + entries + "</feed>";
    }
    // The address is set first, so the fetch is already on its way when the view loads and the
    // spinner can be seen at once.
    void open(const std::string& address) {
        list->setURLStringWithTitle(address, "Videoer");
        push(list);
    }
    // Null for a row out of sight, since the table has cells only for rows on display. Scroll to a
    // row before using the result.
    std::shared_ptr<YoutubeArticleListCell> row(std::size_t index) {
        return std::dynamic_pointer_cast<YoutubeArticleListCell>(
            list->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
    }
    // Gives back whether the count was reached in time, so callers have to assert it.
    bool rowsShown(std::size_t count) {
        return settle([&] { return list->tableView()->numberOfRowsInSection(0) == count; });
    }

    // Constructed with the fixture, so its port is known when SetUp writes the host setting. It is
    // declared before the list and is therefore destroyed after it.
    ThumbnailServer thumbnails;
    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
    std::shared_ptr<YoutubeArticleListViewController> list = std::make_shared<YoutubeArticleListViewController>();
};

TEST_F(YoutubeListScreenTest, TheRowsShowTitleDateAndDescriptionAndTheirThumbnails) {
    open(server.url("/videoer"));
    EXPECT_TRUE(list->activityIndicator()->isAnimating());
    EXPECT_EQ(list->titleLabel()->text(), "Videoer");
    EXPECT_EQ(list->navigationItem()->titleView(), list->titleLabel());
    ASSERT_TRUE(rowsShown(10));
    EXPECT_FALSE(list->activityIndicator()->isAnimating());
    EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_TRUE(list->errorMessageLabel()->isHidden());
    auto first = row(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->videoTitle()->text(), "Video 0");
    EXPECT_EQ(first->descriptionLabel()->text(), "30.12.2013 - Om video 0");
    EXPECT_GT(first->descriptionLabel()->frame().height(), 0);
    // The height follows the text but is capped at the maximum.
    EXPECT_LE(first->descriptionLabel()->frame().height(), YoutubeArticleListCell::kDescriptionMaxHeight);

    // A shown row gets its picture when it comes; rows out of sight take theirs when built.
    ASSERT_TRUE(settle([&] { return thumbnails.served() == 10; }));
    ASSERT_TRUE(settle([&] { return list->youtubeListModel()->itemAtIndex(9)->videoImage() != nullptr; }));
    // The result is not used here because the next line makes the same check and reports it.
    settle([&] { return first->videoImage()->image() != nullptr; });
    EXPECT_TRUE(first->videoImage()->image());
    // There is no cell yet that could have received the picture, so it can be found only in the
    // model's item.
    EXPECT_FALSE(row(9)) << "the last row is out of sight";
    // A strip one point high at the very bottom of the content is enough to bring the last row
    // into view.
    list->tableView()->scrollRectToVisible(gfx::Rect(0, list->tableView()->contentSize().height - 1, 1, 1), false);
    driver.runUntilIdle();
    ASSERT_TRUE(row(9));
    // The pointers are equal: the newly built cell shows the picture the item already holds.
    EXPECT_EQ(row(9)->videoImage()->image(), list->youtubeListModel()->itemAtIndex(9)->videoImage());
}

TEST_F(YoutubeListScreenTest, NoMoreThanFiveThumbnailsLoadAtOnce) {
    open(server.url("/videoer"));
    ASSERT_TRUE(settle([&] { return thumbnails.served() == 10; }));
    EXPECT_LE(thumbnails.peak(), YoutubeArticleListModel::kMaxConcurrentThumbnailLoads);
    // Without a lower bound, a model that loads one picture after the other would pass as well.
    EXPECT_GE(thumbnails.peak(), 2) << "the loads run side by side";
}

TEST_F(YoutubeListScreenTest, AThumbnailThatIsNoImageLeavesItsRowWithoutPicture) {
    open(server.url("/knekt"));
    ASSERT_TRUE(rowsShown(2));
    ASSERT_TRUE(settle([&] { return list->youtubeListModel()->itemAtIndex(1)->videoImage() != nullptr; }));
    // That a picture is missing proves something only once its answer has been given and handled.
    // Hence the wait for both answers, and then for the pending work, before the checks.
    ASSERT_TRUE(settle([&] { return thumbnails.served() == 2; }));
    driver.runUntilIdle();
    EXPECT_FALSE(list->youtubeListModel()->itemAtIndex(0)->videoImage());
    EXPECT_FALSE(row(0)->videoImage()->image());
    EXPECT_TRUE(list->errorMessageLabel()->isHidden());
}

TEST_F(YoutubeListScreenTest, AFailedFetchOrAFeedWithoutEntriesShowsTheErrorText) {
    for (const std::string path : {"/finnes-ikke", "/tom"}) {
        // A fresh screen for each address: on a reused one the error text from the first round
        // could end the second wait too early. An address without a route and a feed with no
        // entries must look the same to the user.
        auto screen = std::make_shared<YoutubeArticleListViewController>();
        screen->setURLStringWithTitle(server.url(path), "Videoer");
        push(screen);
        ASSERT_TRUE(settle([&] { return !screen->errorMessageLabel()->isHidden(); })) << path;
        EXPECT_TRUE(screen->tableView()->isHidden()) << path;
        EXPECT_FALSE(screen->activityIndicator()->isAnimating()) << path;
        EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible()) << path;
        EXPECT_EQ(screen->errorMessageLabel()->text(), ContentListLook::errorText());
    }
}

TEST_F(YoutubeListScreenTest, AFeedThatAnswersBeforeTheViewLoadsIsShownWithoutASpinner) {
    list->setURLStringWithTitle(server.url("/videoer"), "Videoer");
    // Waits on the model because the screen is not shown yet; pushing it earlier would bring up
    // the spinner.
    ASSERT_TRUE(settle([&] { return list->youtubeListModel()->numberOfArticles() == 10; }));
    push(list);
    EXPECT_FALSE(list->activityIndicator()->isAnimating());
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 10u);
}

TEST_F(YoutubeListScreenTest, ATappedVideoOpensItsPageAndTheHomeButtonTellsTheOpener) {
    open(server.url("/videoer"));
    ASSERT_TRUE(rowsShown(10));
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(), ui::IndexPath::forRow(2, 0));
    driver.finishAnimations();
    auto page = std::dynamic_pointer_cast<YoutubeWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    // The page gets the model's own item, not another with the same contents.
    EXPECT_EQ(page->item(), list->youtubeListModel()->itemAtIndex(2));
    EXPECT_EQ(tracked.back(), std::string("/mobileapp/solvra/iphone/hovedversjon/Startside/Feed/YouTubeliste/Video"));
    navigation->popViewControllerAnimated(false);
    driver.finishAnimations();

    // The bar item wraps a real button, so the touch is sent to that button as a tap would be.
    auto home = AIBaseViewController::buttonOfItem(*list->navigationItem()->leftBarButtonItem());
    ASSERT_TRUE(home);
    home->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(opener->pops, 1);
}

TEST_F(YoutubeListScreenTest, TheSearchBarWaitsAboveTheRowsAndCancelPutsItBack) {
    open(server.url("/videoer"));
    ASSERT_TRUE(rowsShown(10));
    EXPECT_EQ(list->tableView()->tableHeaderView(), list->searchBar());
    // An offset equal to the bar's height places the first row at the top edge and the search bar
    // just above it, out of sight.
    EXPECT_EQ(list->tableView()->contentOffset().y, list->searchBar()->frame().height());
    EXPECT_TRUE(list->searchBar()->showsCancelButton());
    // Pulls the bar into view as a user would; otherwise the last check would hold even if
    // cancelling moved nothing.
    list->tableView()->setContentOffset(gfx::Point(0, 0), false);
    list->searchBar()->setText("spar");
    list->searchBarSearchButtonClicked(*list->searchBar());
    EXPECT_EQ(list->youtubeListModel()->numberOfArticles(), 10u) << "the search button does nothing";
    list->searchBarCancelButtonClicked(*list->searchBar());
    EXPECT_EQ(list->searchBar()->text(), "");
    EXPECT_EQ(list->tableView()->contentOffset().y, list->searchBar()->frame().height());
}

TEST_F(YoutubeListScreenTest, AListPresentedModallyIsDismissedBeforeTheOpenerIsTold) {
    // The list sits in a navigation controller of its own that is presented, so going back means
    // dismissing that controller and not popping the list from the outer stack.
    auto wrapper = std::make_shared<ui::NavigationController>(list);
    list->setURLStringWithTitle(server.url("/videoer"), "Videoer");
    navigation->presentViewController(wrapper, false);
    driver.finishAnimations();
    ASSERT_EQ(navigation->presentedViewController(), wrapper);
    list->popViewController();
    driver.finishAnimations();
    EXPECT_FALSE(navigation->presentedViewController());
    // Being dismissed must not cost the opener its notice, nor give it a second one.
    EXPECT_EQ(opener->pops, 1);
}

TEST_F(YoutubeListScreenTest, ANewAddressStartsOverAndTheOldFeedReachesNobody) {
    list->setURLStringWithTitle(server.url("/videoer"), "Videoer");
    // Holding on to the old model keeps it alive, so its delegate can be looked at after the
    // change.
    auto first = list->youtubeListModel();
    list->setURLStringWithTitle(server.url("/knekt"), "Andre");
    EXPECT_NE(list->youtubeListModel(), first);
    // With its delegate gone, an answer that still arrives for the old address has nobody to tell.
    EXPECT_FALSE(first->delegate());
    push(list);
    // The old feed has ten videos and the new one two, so the number of rows shows which one was
    // taken.
    ASSERT_TRUE(rowsShown(2));
    EXPECT_EQ(list->titleLabel()->text(), "Andre");
}

class YoutubePageTest : public YoutubeListScreenTest {
protected:
    // A page for the video, with a player button in its web view as the real engine would show.
    std::shared_ptr<YoutubeWebViewController> pageWithPlayer(const std::string& systemVersion) {
        // The version is set before the page exists, so it holds for everything the page does from
        // the start.
        BizDevice::Profile profile;
        profile.systemVersion = systemVersion;
        BizDevice::setProfile(profile);
        auto item = std::make_shared<YoutubeItem>();
        item->setYoutubeId("abc123");
        item->setVideoTitle("Sparing for unge");
        auto page = std::make_shared<YoutubeWebViewController>(item);
        // Asking for the view makes it load, and the web view that takes the button below comes
        // with it.
        page->view();
        // Must be a plain ui::Button, because the page's search passes over subclasses.
        auto player = std::make_shared<ui::Button>();
        player->addAction(ui::TouchUpInside, [this](ui::Control&) { ++plays; });
        page->theWebView()->addSubview(player);
        // Pushed last, so the button is in place when the page finishes loading and looks for it.
        push(page);
        return page;
    }
    int plays = 0;
};

TEST_F(YoutubePageTest, BelowVersionSixThePlayerStartsOnceThePageHasLoaded) {
    for (const char* version : {"5.1", "6.0", "7.0"}) {
        // The fixture is shared by all three versions, so the count starts again for each one.
        plays = 0;
        auto page = pageWithPlayer(version);
        ASSERT_TRUE(settle([&] { return !page->theWebView()->isLoading(); })) << version;
        // 5.1 gets exactly one press. 6.0 is the boundary and already gets none.
        EXPECT_EQ(plays, std::string(version) == "5.1" ? 1 : 0) << version;
        // Removes this page so that the next version starts from the same stack.
        navigation->popViewControllerAnimated(false);
        driver.finishAnimations();
    }
}

TEST_F(YoutubePageTest, ThePageShowsTheVideoFrameWithoutScrollingAndTurnsWithTheDevice) {
    auto page = pageWithPlayer("7.0");
    ASSERT_TRUE(settle([&] { return !page->theWebView()->isLoading(); }));
    EXPECT_EQ(page->title(), "Sparing for unge");
    EXPECT_FALSE(page->theWebView()->scrollView()->isScrollEnabled());
    EXPECT_TRUE(page->navigationItem()->leftBarButtonItem());
    EXPECT_TRUE(page->shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft));
    // Turning is particular to the video page; the list stays upright.
    EXPECT_FALSE(list->shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft));
    const std::string shown = page->theWebView()->displayedText();
    EXPECT_NE(shown.find("Sparing for unge"), std::string::npos) << shown;
    EXPECT_NE(shown.find("https://video.example.no/embed/abc123"), std::string::npos) << shown;
}

TEST_F(YoutubePageTest, ThePlugInScreenLoadsItsPlayerEachTimeItAppearsAndDropsItWithTheView) {
    auto item = std::make_shared<YoutubeItem>();
    item->setVideoLink("https://video.example.no/v/abc123");
    auto player = std::make_shared<YoutubeVideoViewController>();
    player->setItem(item);
    player->setTitle("Sparing");
    // The page is a single embed element: the video link with &autoplay=1 put after it, and a size
    // written with two decimals.
    EXPECT_EQ(YoutubeVideoViewController::playerPage(*item),
              "<embed src=\"https://video.example.no/v/abc123&autoplay=1\" type=\"application/x-shockwave-flash\" "
              "wmode=\"transparent\" width=\"320.00\" height=\"416.00\"></embed>");
    push(player);
    ASSERT_TRUE(player->videoWebView());
    ASSERT_TRUE(settle([&] { return !player->videoWebView()->isLoading(); }));
    // A web view that was never asked to load is not loading either, so the request shows that a
    // load did start.
    EXPECT_TRUE(player->videoWebView()->request());
    auto back = AIBaseViewController::buttonOfItem(*player->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(back->frame().size, gfx::Size(45, 30));
    auto title = std::dynamic_pointer_cast<ui::Label>(player->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Sparing");
    EXPECT_FALSE(player->shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft));
    back->sendActionsForControlEvents(ui::TouchUpInside);
    driver.finishAnimations();
    EXPECT_NE(navigation->topViewController(), player);
    // The warning comes after the screen has left the stack. The test still holds the controller,
    // so it can see that the web view was released while the controller lives on.
    player->didReceiveMemoryWarning();
    EXPECT_FALSE(player->videoWebView());
}

}  // namespace
