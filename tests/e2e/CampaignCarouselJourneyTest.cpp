/*
 * Flicks through the menu's campaign carousel as a person would and checks what the cards show and
 * what some of them open. launch() starts the demo peers and the app and fills menu and area,
 * which the other helpers dereference, so it has to come first. The one test is a single
 * continuous route: each swipe counts from the card where the previous step stopped, so adding or
 * removing a swipe shifts the steps after it. Loading is awaited by polling a condition with a
 * limit, while gestures and animations are moved on through the driver.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "articles/YoutubeArticleListCell.h"
#include "articles/YoutubeArticleListViewController.h"
#include "campaigns/AICampaignView.h"
#include "campaigns/AICampaignWallCell.h"
#include "campaigns/AIMenuCampaignDelegate.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "shell/AIImageView.h"
#include "shell/AIMenuViewController.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/JourneySteps.h"
#include "support/SleepPassing.h"
#include "support/TemporaryHome.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"

namespace {

using Cards = std::vector<std::string>;

// The app on the demo peers, no quick balance: the menu's carousel shows the bank's feeds.
class CampaignCarouselJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        journey::startAfresh(opener);
        journey::installMenuCards();
    }
    void TearDown() override {
        journey::stopRatesAndAlerts();
        journey::removeMenuCards();
        journey::forgetApplicationAndStore();
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test wraps the
    // call in ASSERT_NO_FATAL_FAILURE. Without that it would go on with a null area.
    void launch() {
        // The peers are created before the launch so that the app's first requests already have
        // someone to answer them.
        demo = std::make_unique<testsupport::DemoPeers>();
        ASSERT_TRUE(headless.launch(delegate));
        menu = delegate->menuViewController();
        ASSERT_NE(menu, nullptr);
        auto connection = AIMenuCampaignDelegate::of(*menu);
        ASSERT_NE(connection, nullptr);
        area = connection->campaignView();
        ASSERT_NE(area, nullptr);
    }
    // Null when no card is selected or the selected cell is of another class, so callers check it
    // or pass it to an asserted gesture.
    std::shared_ptr<AICampaignWallCell> centreCard() const {
        return std::dynamic_pointer_cast<AICampaignWallCell>(area->campaignWallView()->selectedWallViewCell());
    }
    // The centre card's remote picture has arrived, or it has none.
    bool pictureShown() const {
        auto card = centreCard();
        // No card yet counts as not shown, which keeps a polling caller waiting instead of
        // crashing.
        if (!card) return false;
        const auto& picture = card->substituteImageView();
        return !picture || picture->imageURLString().empty() || picture->image();
    }
    void swipeCards(ui::SwipeDirection direction) {
        ASSERT_TRUE(driver.swipe(centreCard(), direction, 200));
        // Twenty steps of 0.05 give the wheel one second to slow down and snap before the
        // remaining animations are finished.
        for (int i = 0; i < 20; ++i) driver.advance(0.05);
        driver.finishAnimations();
    }

    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<AIMenuViewController> menu;
    std::shared_ptr<AICampaignView> area;
};

}  // namespace

TEST_F(CampaignCarouselJourneyTest, TheMenuPagesThroughTheBanksFeedsAndOpensThem) {
    ASSERT_NO_FATAL_FAILURE(launch());
    journey::waitForRates(driver);
    // The activation offer of a fresh start, skipped.
    auto skip = driver.findByIdentifier("biaPopup.skip");
    // Asserted, because the pop-up must be found and closed before the carousel beneath it is
    // used.
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(driver.tap(skip));
    driver.finishAnimations();
    EXPECT_EQ(driver.findByIdentifier("biaPopup.skip"), nullptr);
    // The feeds load one after another on the demo server; the spinner covers the area meanwhile.
    ASSERT_TRUE(testsupport::runPassingSleeps([&] { return !area->bizCampaign() && !area->spinnerView(); }, 30));
    driver.runUntilIdle();
    const Cards cards{"Rssfeed0", "Rssfeed1", "Rssfeed2", "Rssfeed3", "Rssfeed4", "ActivateBalance"};
    // The exact order matters: the fixed indexes further down (3, 5 and 2) and the kinds list both
    // rely on it.
    ASSERT_EQ(area->theCards(), cards);
    // Runs parallel to cards: kinds[2] is the type expected of cards[2], the video feed.
    const std::vector<std::string> kinds{"PublishableContentFeed", "RSSFeed", "YouTube", "FacebookFeed", "TwitterFeed",
                                         "ActivateBalance"};

    // A person flicks through every card; each one shows its own feed's first entry.
    for (std::size_t page = 0; page < cards.size(); ++page) {
        // The first card is already in the centre, so six cards take five swipes.
        if (page > 0) {
            ASSERT_NO_FATAL_FAILURE(swipeCards(ui::SwipeLeft));
        }
        ASSERT_EQ(area->campaignWallView()->selectedIndex(), static_cast<int>(page));
        // Only an EXPECT, so a picture that fails to arrive is reported with its card's name and
        // the remaining cards are still visited.
        EXPECT_TRUE(testsupport::runPassingSleeps([&] { return pictureShown(); }, 20)) << cards[page];
        driver.runUntilIdle();
        auto card = centreCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->campaignElement()->typeString(), kinds[page]);
        journey::screenshot(driver, "e2e-cards-" + std::to_string(page) + "-" + kinds[page] + ".png");
    }

    // Back to the social-network card: a tap opens the post in the browser, on the touch site.
    swipeCards(ui::SwipeRight);
    // The loop ended on index 5, so two swipes to the right go 5, 4, 3. The index check that
    // follows also catches a swipe that failed inside the helper.
    swipeCards(ui::SwipeRight);
    ASSERT_EQ(area->campaignWallView()->selectedIndex(), 3);
    // Emptied before the tap, so that the comparison with a one-element list proves this tap
    // opened exactly one address.
    opener->clear();
    ASSERT_TRUE(driver.tap(centreCard()));
    driver.runUntilIdle();
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"https://touch.facebook.com/tuvbank/posts/1234567890"});
    // The short-message card opens the bank's page there.
    swipeCards(ui::SwipeLeft);
    opener->clear();
    ASSERT_TRUE(driver.tap(centreCard()));
    driver.runUntilIdle();
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"https://mobile.twitter.com/tuvbank"});
    // The card's highlight goes half a second after the tap.
    driver.advance(AICampaignView::kUnhighlightDelay + 0.05);
    EXPECT_FALSE(centreCard()->wallViewCardBackground()->isHighlighted());

    // The offer card brings the activation pop-up back.
    swipeCards(ui::SwipeLeft);
    ASSERT_EQ(area->campaignWallView()->selectedIndex(), 5);
    ASSERT_TRUE(driver.tap(centreCard()));
    driver.finishAnimations();
    auto skipAgain = driver.findByIdentifier("biaPopup.skip");
    ASSERT_NE(skipAgain, nullptr);
    journey::screenshot(driver, "e2e-cards-activation-offer.png");
    ASSERT_TRUE(driver.tap(skipAgain));
    driver.finishAnimations();

    // The video card opens the bank's video list.
    for (int i = 0; i < 3; ++i) swipeCards(ui::SwipeRight);
    // Three swipes from index 5 end on 2.
    ASSERT_EQ(area->campaignWallView()->selectedIndex(), 2);
    ASSERT_TRUE(driver.tap(centreCard()));
    driver.finishAnimations();
    // The list is looked for on top of the menu's own navigation stack, not as a presented screen;
    // any other class there gives null.
    auto list = std::dynamic_pointer_cast<YoutubeArticleListViewController>(menu->navigationController()->topViewController());
    ASSERT_NE(list, nullptr);
    // The table is tested for null first, since the poll may run before the list has one.
    EXPECT_TRUE(testsupport::runPassingSleeps(
        [&] { return list->tableView() && list->tableView()->numberOfRowsInSection(0) >= 10; }, 20));
    driver.runUntilIdle();
    driver.finishAnimations();
    EXPECT_TRUE(testsupport::runPassingSleeps([&] {
        driver.runUntilIdle();
        for (const auto& cell : list->tableView()->visibleCells()) {
            auto row = std::dynamic_pointer_cast<YoutubeArticleListCell>(cell);
            if (!row || !row->videoImage()->image()) return false;
        }
        // With no visible cells the loop above finds nothing to reject, so an empty table has to
        // be refused here or the wait would end too early.
        return !list->tableView()->visibleCells().empty();
    }, 20));
    EXPECT_TRUE(journey::rowShowing(*list->tableView(), "Fem sparetips for unge"));
    journey::screenshot(driver, "e2e-cards-video-list.png");
}
