/*
 * Drives the campaign area through whole downloads and quick balance changes, and checks which
 * cards it plans, in which order, and how it answers taps, closes and appearances. The feeds come
 * from a local server: serve stores settings entries, and the loader factory writes them to a
 * settings file when the area asks for a loader. Quick balance state sits in a fake service whose
 * fields are set first and then announced with bizBalanceInAppUpdated. Cards are compared by name,
 * so an expected list also fixes their order on the wall. A run is over once bizCampaign is null
 * again, which is what the tests wait for.
 */
#include "campaigns/AICampaignView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "VuzoRed/RozUviDuzure.h"
#include "campaigns/AICampaignWallCell.h"
#include "campaigns/CampaignScreenClasses.h"
#include "core/Clock.h"
#include "core/FileManager.h"
#include "core/JSON.h"
#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "quick-balance/BizBalanceInApp.h"
#include "shell/BizLocalizedData.h"
#include "support/SleepPassing.h"
#include "support/TestServer.h"
#include "Classes/campaigns/FakeCampaignBalanceService.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace {

using testsupport::TestReply;
using testsupport::TestServer;
using Cards = std::vector<std::string>;

// A feed of one entry: publishable (with a body text, so element 0 is the publishable card)
// or a plain article without one.
struct Feed {
    std::string title;
    bool publishable = false;
    std::string published = "2026-12-15 09:30:00";
};

// Only the publishable form carries the publication date and the content:encoded text. For a plain
// feed the published field is ignored, so changing it there has no effect.
std::string body(const Feed& feed) {
    if (feed.publishable)
        return "<feed><entry><title>" + feed.title + "</title><link>https://bank.test/" + feed.title +
               "</link><published>" + feed.published + "</published><content:encoded>Tekst</content:encoded></entry></feed>";
    return "<rss><channel><item><title>" + feed.title + "</title><link>https://bank.test/" + feed.title +
           "</link></item></channel></rss>";
}

// Records what the area hands on, in call order. An element without a type is kept as "-", so that
// it shows up in a failed comparison instead of going unnoticed.
class Delegate : public AICampaignViewDelegate {
public:
    void campaignViewDidSelectCampaignElement(AICampaignView&, const std::shared_ptr<APCampaignElement>& e) override {
        selected.push_back(e->typeString().value_or("-"));
    }
    void reauthBalanceInApp() override { ++reauths; }
    std::vector<std::string> selected;
    int reauths = 0;
};

class AICampaignViewTest : public ::testing::Test {
protected:
    // The balance service is a shared instance that outlives a single test, so it is reset on both
    // sides: accounts left by one test would otherwise turn up in the next.
    void SetUp() override {
        CampaignScreenClasses::registerAll();
        BizBalanceInApp::resetSharedInstance();
    }
    void TearDown() override { BizBalanceInApp::resetSharedInstance(); }

    // A new area on the fake service, as its interface file makes it.
    std::shared_ptr<AICampaignView> makeArea() {
        // The message label must be a subview, with its identifier set, before awakeFromInterface
        // runs, just as it would be when loaded from an interface file. Service, loader factory
        // and delegate are set before that call too. The factory captures the fixture, so an area
        // must not start a run after its test has ended.
        auto area = std::make_shared<AICampaignView>(gfx::Rect{0, 0, 320, 180});
        auto label = std::make_shared<ui::Label>(gfx::Rect{30, 40, 260, 100});
        label->setAccessibilityIdentifier(AICampaignView::kMessageLabelIdentifier);
        label->setHidden(true);
        area->addSubview(label);
        area->setBalanceService(service);
        area->setLoaderFactory([this] { return loader(); });
        area->setDelegate(delegate);
        area->awakeFromInterface();
        return area;
    }

    // Both card sections list the feeds in settings order; the last one loads first.
    void serve(const std::vector<Feed>& feeds) {
        // Replaces the entries of the previous call. An area that already exists picks up the new
        // feeds at its next download, because the entries are read when a loader is made and not
        // when the area is made.
        entries.clear();
        for (std::size_t i = 0; i < feeds.size(); ++i) {
            // The generation number grows with each feed served, so a second call in the same test
            // gets new paths, such as /feed0-1 and then /feed0-2. An earlier route is never
            // answered in place of the new one.
            const std::string path = "/feed" + std::to_string(i) + "-" + std::to_string(++generation);
            server.route(path, TestReply::text(body(feeds[i])));
            const std::string type = feeds[i].publishable ? "PublishableContentFeed" : "RSSFeed";
            entries += "<dict><key>typeString</key><string>" + type + "</string><key>URLKey</key><string>" +
                       server.url(path) + "</string></dict>";
        }
    }
    std::shared_ptr<BizCampaign> loader() {
        const std::string path = core::FileManager::documentsDirectory() + "/LocalizedData.plist";
        // The same entries fill both lists, so a test sees the same feeds whether the area loads
        // with or without quick balance. The stream is a temporary that closes at the end of this
        // statement, so the file is complete before BizLocalizedData is given its path.
        std::ofstream(path) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Campaigns</key><array>" +
                                   entries + "</array><key>BalanceInAppCampaigns</key><array>" + entries +
                                   "</array></dict></plist>";
        auto made = std::make_shared<BizCampaign>();
        made->setLocalizedData(std::make_shared<BizLocalizedData>(path));
        // The entries hold full server addresses as their keys, so the lookup hands each key back
        // unchanged.
        made->setAddressForKey([](const std::string& key) { return key; });
        return made;
    }
    // Runs the area's campaign download to its end.
    void download(AICampaignView& area) {
        area.startDownloadingCampaigns();
        // A fatal assertion in a helper leaves only the helper. After a timeout the calling test
        // goes on and will most likely fail on its card list as well.
        ASSERT_TRUE(testsupport::runPassingSleeps([&] { return !area.bizCampaign(); }, 20.0));
    }
    // The shared service holds as many accounts as the fake shows, for the account cards' drawing.
    void shareAccounts(int count) {
        // Builds the reply text by hand, with a comma before each account but the first. A count
        // of 2 gives Konto 0 with id A0 and Konto 1 with id A1; a count of 0 gives an empty list.
        std::string list;
        for (int i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + R"({"name":"Konto )" + std::to_string(i) + R"(","currency":"NOK","id":"A)" +
                    std::to_string(i) + R"("})";
        BizBalanceInApp::sharedInstance()->fetchedAccounts(core::JSON::read(R"({"accountList":[)" + list + "]}").value());
    }
    // Asks the area for a card the way the wall does, with no old view to reuse. The index is the
    // place in theCards at the time of the call, so it shifts once a card is closed. The result is
    // null if the view is not a wall cell.
    std::shared_ptr<AICampaignWallCell> cellAt(AICampaignView& area, int index) {
        return std::dynamic_pointer_cast<AICampaignWallCell>(
            area.wallViewViewForIndexReusingView(*area.campaignWallView(), index, nullptr));
    }
    // Calls the wall's selection callback directly, without going through touch handling. The area
    // gets both the cell and the index, and nothing here checks that they belong together.
    void tap(AICampaignView& area, AICampaignWallCell& cell, int index) {
        area.wallViewDidSelectViewAtIndex(*area.campaignWallView(), cell, index);
    }
    // One account is made per front status, so {0, 0} gives Account0 and Account1. The service
    // fields and the shared accounts must be in place before the last call, since that is when the
    // area looks at them and plans its cards.
    void activate(AICampaignView& area, std::vector<int> fronts) {
        service->activated = true;
        service->pending = false;
        service->frontStatuses = std::move(fronts);
        shareAccounts(static_cast<int>(service->frontStatuses.size()));
        area.bizBalanceInAppUpdated();
    }

    // Members are destroyed in reverse order, so the server outlives the service and the delegate
    // declared below it.
    TestServer server;
    std::string entries;
    int generation = 0;
    std::shared_ptr<FakeCampaignBalanceService> service = std::make_shared<FakeCampaignBalanceService>();
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
};

}  // namespace

// The state before any download: the offer card is already planned, but the wall stays hidden
// until a run has ended.
TEST_F(AICampaignViewTest, StartsWithTheOfferUnderTheSpinnerAndHearsTheService) {
    auto area = makeArea();
    EXPECT_EQ(area->theCards(), Cards{"ActivateBalance"});
    EXPECT_FALSE(area->isShowingBalanceInApp());
    ASSERT_NE(area->spinnerView(), nullptr);
    EXPECT_TRUE(area->campaignWallView()->isHidden());
    EXPECT_EQ(service->delegate.lock(), area);
    // The indicator sits in the middle of the cover, on whole points.
    const auto& indicator = area->spinnerView()->subviews().front();
    // Truncation keeps the indicator off half points. An indicator 37 wide would give (320 - 37) *
    // 0.5 = 141.5 and has to sit at 141.
    EXPECT_EQ(indicator->frame().origin.x, std::trunc((320 - indicator->frame().width()) * 0.5));
    EXPECT_EQ(area->campaignWallView()->unFocusAlpha(), 1.0f);
}

// The number in a card name is the element's place in loading order. Element 0 gets a card only
// when it is publishable, so without a body text the list begins at Rssfeed1. The ActivateBalance
// offer closes the list unless a token is stored.
TEST_F(AICampaignViewTest, CampaignCardListsFollowTheFeedsAndTheStoredToken) {
    struct {
        const char* name;
        std::vector<Feed> feeds;  // settings order: the last one is element 0
        bool tokenStored;
        Cards cards;
    } cases[] = {
        {"three feeds, element 0 publishable", {{"C"}, {"B"}, {"A", true}}, false,
         {"Rssfeed0", "Rssfeed1", "Rssfeed2", "ActivateBalance"}},
        {"element 0 without a body text", {{"C"}, {"B"}, {"A"}}, false, {"Rssfeed1", "Rssfeed2", "ActivateBalance"}},
        {"a token can be reloaded", {{"B"}, {"A", true}}, true, {"Rssfeed0", "Rssfeed1"}},
        {"no feed could be read", {}, false, {"ActivateBalance"}},
    };
    for (const auto& c : cases) {
        service->tokenStored = c.tokenStored;
        serve(c.feeds);
        auto area = makeArea();
        download(*area);
        EXPECT_EQ(area->theCards(), c.cards) << c.name;
        EXPECT_EQ(area->spinnerView(), nullptr) << c.name;
        EXPECT_FALSE(area->campaignWallView()->isHidden()) << c.name;
        EXPECT_EQ(area->numberOfPagesInWallView(*area->campaignWallView()), static_cast<int>(c.cards.size())) << c.name;
        // A run that reads no feed still ends and shows the wall, but leaves the elements unset
        // rather than as an empty list.
        EXPECT_EQ(area->campaignElements().has_value(), !c.feeds.empty()) << c.name;
    }
    // Each card shows its own element: Rssfeed1 is the second feed loaded.
    serve({{"C"}, {"B"}, {"A", true}});
    auto area = makeArea();
    download(*area);
    EXPECT_EQ(cellAt(*area, 1)->campaignElement()->title(), "B");
    // The offer has no feed behind it, yet its cell still carries an element, whose type tells the
    // tap handling which card it is.
    EXPECT_EQ(cellAt(*area, 3)->campaignElement()->typeString(), "ActivateBalance");
}

// With quick balance on, the order is the information cards not yet closed, the publishable card,
// one card per account and then the settings card, which is there even when no account is shown.
TEST_F(AICampaignViewTest, QuickBalanceCardListsFollowTheClosedCardsAndTheAccounts) {
    auto defaults = core::UserDefaults::standard();
    struct {
        const char* name;
        bool infoCardsClosed;
        bool publishable;
        std::vector<int> accounts;
        Cards cards;
    } cases[] = {
        {"info cards closed, no publishable card, two accounts", true, false, {0, 0},
         {"Account0", "Account1", "DeactivateBalance"}},
        {"no shown account", true, false, {}, {"DeactivateBalance"}},
        {"fresh, with a publishable card", false, true, {1},
         {"BalanceActivated", "BalanceActivated2", "Rssfeed0", "Account0", "DeactivateBalance"}},
    };
    for (const auto& c : cases) {
        // The defaults outlive each case, so both branches write both keys. This has to happen
        // before makeArea, because a new area takes up the closed state when it is made.
        if (c.infoCardsClosed) {
            defaults->setInteger(1, AICampaignView::kShowBalanceActivated1Key);
            defaults->setInteger(1, AICampaignView::kShowBalanceActivated2Key);
        } else {
            defaults->removeObjectForKey(AICampaignView::kShowBalanceActivated1Key);
            defaults->removeObjectForKey(AICampaignView::kShowBalanceActivated2Key);
        }
        // Only the publishable card of the feeds is shown with quick balance.
        serve({{"B"}, {"A", c.publishable}});
        auto area = makeArea();
        download(*area);
        activate(*area, c.accounts);
        EXPECT_TRUE(area->isShowingBalanceInApp()) << c.name;
        EXPECT_EQ(area->theCards(), c.cards) << c.name;
        EXPECT_EQ(area->spinnerView(), nullptr) << c.name;
    }
}

// One area walks through all the states in turn. Each block starts from what the block before it
// left behind, so the blocks can't be reordered or run alone.
TEST_F(AICampaignViewTest, QuickBalanceStateChangesReplanTheArea) {
    serve({{"A", true}});
    auto area = makeArea();
    download(*area);
    ASSERT_EQ(area->theCards(), (Cards{"Rssfeed0", "ActivateBalance"}));

    // Pending: the spinner covers the cards, which stay.
    service->pending = true;
    area->bizBalanceInAppUpdated();
    EXPECT_NE(area->spinnerView(), nullptr);
    EXPECT_EQ(area->theCards(), (Cards{"Rssfeed0", "ActivateBalance"}));

    // Signing in: the cards and the feeds go, and a running run stops.
    area->startDownloadingCampaigns();
    ASSERT_NE(area->bizCampaign(), nullptr);
    service->performingAuthorization = true;
    area->bizBalanceInAppUpdated();
    EXPECT_TRUE(area->theCards().empty());
    EXPECT_EQ(area->bizCampaign(), nullptr);
    EXPECT_FALSE(area->campaignElements());
    EXPECT_NE(area->spinnerView(), nullptr);

    // Active while a run goes on: nothing until the run reports.
    service->performingAuthorization = false;
    service->pending = false;
    service->activated = true;
    service->frontStatuses = {0};
    shareAccounts(1);
    // The order matters: the run must be under way when the update arrives. The area then switches
    // to quick balance at once but leaves the list empty under the spinner, and plans the cards
    // when the run ends.
    area->startDownloadingCampaigns();
    area->bizBalanceInAppUpdated();
    EXPECT_TRUE(area->isShowingBalanceInApp());
    EXPECT_TRUE(area->theCards().empty());
    EXPECT_NE(area->spinnerView(), nullptr);
    ASSERT_TRUE(testsupport::runPassingSleeps([&] { return !area->bizCampaign(); }, 20.0));
    EXPECT_EQ(area->theCards(), (Cards{"BalanceActivated", "BalanceActivated2", "Rssfeed0", "Account0", "DeactivateBalance"}));
    EXPECT_EQ(area->spinnerView(), nullptr);

    // A failed start shows the message in place of the wall, at once and again at the run's end.
    service->failed = true;
    area->startDownloadingCampaigns();
    area->bizBalanceInAppUpdated();
    const auto& label = area->campaignMessageLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Quick balance is not available right now. Please try again later.");
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(area->campaignWallView()->isHidden());
    // The spinner goes although the run is still under way, since it would otherwise cover the
    // message.
    EXPECT_EQ(area->spinnerView(), nullptr);
    ASSERT_TRUE(testsupport::runPassingSleeps([&] { return !area->bizCampaign(); }, 20.0));
    // The end of a run normally reveals the wall. While the failure lasts it must leave the
    // message standing.
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(area->campaignWallView()->isHidden());

    // Deactivated: back to the campaigns, downloaded anew.
    service->failed = false;
    service->activated = false;
    area->bizBalanceInAppUpdated();
    EXPECT_FALSE(area->isShowingBalanceInApp());
    // The run from the failure block has ended, so a loader here can only come from a run that the
    // update itself started.
    EXPECT_NE(area->bizCampaign(), nullptr);
    EXPECT_TRUE(label->isHidden());
    ASSERT_TRUE(testsupport::runPassingSleeps([&] { return !area->bizCampaign(); }, 20.0));
    EXPECT_EQ(area->theCards(), (Cards{"Rssfeed0", "ActivateBalance"}));

    // A second download during a run is ignored; a new sign-in goes to the menu.
    area->startDownloadingCampaigns();
    auto running = area->bizCampaign();
    area->startDownloadingCampaigns();
    // Comparing the loader objects shows that the first run goes on untouched, and is not replaced
    // by an equal one.
    EXPECT_EQ(area->bizCampaign(), running);
    area->forceReauth();
    EXPECT_EQ(delegate->reauths, 1);
}

// Two kinds of memory are tested. An information card is closed for good by a flag, while the
// publishable card is closed for one publication date and returns when the feed carries another.
TEST_F(AICampaignViewTest, ClosedCardsStayClosedUntilThePublishableCardChanges) {
    serve({{"A", true, "2026-12-15 09:30:00"}});
    auto area = makeArea();
    download(*area);
    activate(*area, {0});
    ASSERT_EQ(area->theCards(), (Cards{"BalanceActivated", "BalanceActivated2", "Rssfeed0", "Account0", "DeactivateBalance"}));

    // The first information card's close button, then the publishable card's.
    auto first = cellAt(*area, 0);
    first->closeButton()->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(area->theCards(), (Cards{"BalanceActivated2", "Rssfeed0", "Account0", "DeactivateBalance"}));
    // Closing the first card moved the publishable card from index 2 to index 1.
    auto publishable = cellAt(*area, 1);
    publishable->closeButton()->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(area->theCards(), (Cards{"BalanceActivated2", "Account0", "DeactivateBalance"}));
    // A closed card's action does nothing once it is gone; the account card has none.
    area->didCloseActivateBalance();
    area->didClosePublishableCard();
    EXPECT_EQ(area->theCards().size(), 3u);
    auto account = cellAt(*area, 1);
    account->closeButton()->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(area->theCards().size(), 3u);

    auto defaults = core::UserDefaults::standard();
    // Only the card that was closed leaves a trace. The second card's key stays absent instead of
    // being written as 0.
    EXPECT_EQ(defaults->integerForKey(AICampaignView::kShowBalanceActivated1Key), 1);
    EXPECT_FALSE(defaults->hasValueForKey(AICampaignView::kShowBalanceActivated2Key));
    // What is stored is the card's own publication date, not the moment of closing. That is what
    // makes the comparison with a later feed possible.
    EXPECT_EQ(defaults->dateForKey(AICampaignView::kClosedPublishableCardDateKey), area->campaignElements()->front()->publishedDate());

    // A new area remembers; the same publication date keeps the card hidden, a new one brings it back.
    serve({{"A", true, "2026-12-15 09:30:00"}});
    // Nothing calls bizBalanceInAppUpdated on this second area, so it plans the list without quick
    // balance although the service is still active. Its two flags are checked before any download,
    // which shows that they come from the stored defaults.
    auto again = makeArea();
    EXPECT_FALSE(again->showActivatedCard1());
    EXPECT_TRUE(again->showActivatedCard2());
    download(*again);
    EXPECT_EQ(again->theCards(), Cards{"ActivateBalance"});
    serve({{"A", true, "2026-12-16 09:30:00"}});
    again->startDownloadingCampaigns();
    ASSERT_TRUE(testsupport::runPassingSleeps([&] { return !again->bizCampaign(); }, 20.0));
    EXPECT_EQ(again->theCards(), (Cards{"Rssfeed0", "ActivateBalance"}));
}

// A close action left over from the cell's first use would close BalanceActivated too when the
// button is touched. Reuse therefore has to drop the old action before adding the new one.
TEST_F(AICampaignViewTest, AReusedCellClosesOnlyTheCardItShows) {
    serve({{"A", true}});
    auto area = makeArea();
    download(*area);
    activate(*area, {});
    auto cell = cellAt(*area, 0);  // BalanceActivated
    auto reused = std::dynamic_pointer_cast<AICampaignWallCell>(
        area->wallViewViewForIndexReusingView(*area->campaignWallView(), 1, cell));  // BalanceActivated2
    ASSERT_EQ(reused, cell);
    reused->closeButton()->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(area->theCards(), (Cards{"BalanceActivated", "Rssfeed0", "DeactivateBalance"}));
}

// The cells are made outside the area and are all tapped at index 0, so the handling must follow
// the element in the cell and not the area's own card list.
TEST_F(AICampaignViewTest, TapsAreTrackedAndHandedOnByCardKind) {
    TrackingRecorder tracking;
    auto area = makeArea();
    const std::string feed = RozUviDuzure::webTrendPathMainPath("/Startside", "/Feed", "");
    // A tracking sub path goes between the feed path and the type's own ending, as Twitter shows
    // with its doubled part. A null subPath leaves the element's value unset. Both information
    // cards and an unknown type are neither tracked nor handed on.
    struct {
        const char* type;
        const char* subPath;
        std::vector<std::string> records;
        bool handedOn;
    } cases[] = {
        {"RSSFeed", "/Artikler", {"page " + feed + "/Artikler/"}, true},
        {"YouTube", nullptr, {"page " + feed + "/YouTubeListe/"}, true},
        {"FacebookFeed", nullptr, {"page " + feed + "/Facebook/"}, true},
        {"TwitterFeed", "/Twitter", {"page " + feed + "/Twitter/Twitter/"}, true},
        {"PublishableContentFeed", nullptr,
         {"event BalanceApp/Promotion/Click/-1", "page " + feed + "/PublishableContent"}, true},
        {"ActivateBalance", nullptr, {"page " + feed + "/ActivateBalance/"}, true},
        {"DeactivateBalance", nullptr, {"page " + feed + "/DeactivateBalance/"}, true},
        {"BalanceActivated", nullptr, {}, false},
        {"BalanceActivated2", nullptr, {}, false},
        {"Unknown", nullptr, {}, false},
    };
    for (const auto& c : cases) {
        auto cell = AICampaignWallCell::fromInterface();
        auto element = std::make_shared<APCampaignElement>();
        element->setTypeString(std::string(c.type));
        if (c.subPath) element->setTrackingSubPath(std::string(c.subPath));
        cell->setCampaignElement(element);
        // The recorder keeps collecting over all cases, so the count before the tap marks where
        // this case's records begin.
        const auto before = tracking.records().size();
        delegate->selected.clear();
        tap(*area, *cell, 0);
        auto records = tracking.records();
        EXPECT_EQ(std::vector<std::string>(records.begin() + static_cast<long>(before), records.end()), c.records) << c.type;
        EXPECT_EQ(delegate->selected, c.handedOn ? std::vector<std::string>{c.type} : std::vector<std::string>{}) << c.type;
    }
}

// No feed is loaded, so the account cards follow the two information cards directly: Account0 at
// index 2, Account1 at 3 and Account2 at 4, with the fronts loading, failed and ready in that
// order.
TEST_F(AICampaignViewTest, OnlyAReadyAccountCardFlipsAndTheWallStopsScrolling) {
    auto area = makeArea();
    activate(*area, {BizBalanceInAppAccount::Loading, BizBalanceInAppAccount::Failed, BizBalanceInAppAccount::Ready});
    ASSERT_EQ(area->theCards(), (Cards{"BalanceActivated", "BalanceActivated2", "Account0", "Account1", "Account2",
                                       "DeactivateBalance"}));
    auto scroll = area->campaignWallView()->scrollView();
    for (int index : {2, 3}) {
        tap(*area, *cellAt(*area, index), index);
        EXPECT_TRUE(scroll->isScrollEnabled()) << index;
    }
    EXPECT_TRUE(delegate->selected.empty());
    tap(*area, *cellAt(*area, 4), 4);
    // Disabled scrolling is the visible sign that the card has flipped. An account tap stays
    // within the area, so the delegate hears nothing.
    EXPECT_FALSE(scroll->isScrollEnabled());
    EXPECT_TRUE(delegate->selected.empty());

    // A new centre card turns scrolling on and fetches an account card's sums.
    service->sumFetches.clear();
    area->wallViewSelectedIndexChanged(*area->campaignWallView(), 3);
    EXPECT_TRUE(scroll->isScrollEnabled());
    // The fetch gets the account's number, 1, and not the wall index, 3. The settings card at
    // index 5 has no account and adds no fetch.
    EXPECT_EQ(service->sumFetches, std::vector<int>{1});
    area->wallViewSelectedIndexChanged(*area->campaignWallView(), 5);
    EXPECT_EQ(service->sumFetches, std::vector<int>{1});
}

// The method works from the card's name alone, so names such as Account3 can be tried although the
// area holds no such card. Of the feed cards, Rssfeed0 is tracked as a promotion and Rssfeed1 is
// not.
TEST_F(AICampaignViewTest, AppearanceEventsByCard) {
    TrackingRecorder tracking;
    auto area = makeArea();
    struct {
        const char* card;
        const char* record;
    } cases[] = {
        {"BalanceActivated", "event BalanceApp/ServiceActivated/Step1/-1"},
        {"BalanceActivated2", "event BalanceApp/ServiceActivated/Step2/-1"},
        {"DeactivateBalance", "page /iPhoneApp/BalanceApp/AddAccount/"},
        {"ActivateBalance", "event BalanceApp/Promotion/Show/-1"},
        {"Rssfeed0", "event BalanceApp/Promotion/Show/-1"},
        {"Rssfeed1", nullptr},
        {"Account3", "event BalanceApp/BalanceInfo/Overview"},
    };
    for (const auto& c : cases) {
        const auto before = tracking.records().size();
        area->cardDidAppear(c.card);
        auto records = tracking.records();
        if (!c.record) {
            EXPECT_EQ(records.size(), before) << c.card;
            continue;
        }
        ASSERT_EQ(records.size(), before + 1) << c.card;
        // Only the beginning is compared, because a record may go on after the listed part. A
        // result of 0 from rfind with start 0 means that the record begins with the text.
        EXPECT_EQ(records.back().rfind(c.record, 0), 0u) << c.card << ": " << records.back();
    }
}

TEST_F(AICampaignViewTest, EachTapClearsItsOwnCardsHighlightHalfASecondLater) {
    // The clock is replaced before the area exists and before any tap, so that the highlight
    // delays run on manual time.
    auto clock = core::ManualClock::install();
    auto area = makeArea();
    activate(*area, {});
    auto first = cellAt(*area, 0);
    auto second = cellAt(*area, 1);
    tap(*area, *first, 0);
    EXPECT_TRUE(first->wallViewCardBackground()->isHighlighted());
    clock->advance(0.3);
    tap(*area, *second, 1);
    clock->advance(0.25);
    // The time is now 0.55. The first tap was at 0 and is cleared at 0.5; the second was at 0.3
    // and is due at 0.8, which the last step reaches. A single shared delay would fail one of
    // these checks.
    EXPECT_FALSE(first->wallViewCardBackground()->isHighlighted());
    EXPECT_TRUE(second->wallViewCardBackground()->isHighlighted());
    clock->advance(0.25);
    EXPECT_FALSE(second->wallViewCardBackground()->isHighlighted());
}

// "Rssfeed" and "Account" both have seven letters, so one fixed position serves both. A missing or
// unreadable number gives 0, which the caller can't tell from a real card 0.
TEST_F(AICampaignViewTest, CardNumbersAreReadFromTheEighthCharacter) {
    EXPECT_EQ(AICampaignView::extractIndexFromString("Rssfeed12"), 12);
    EXPECT_EQ(AICampaignView::extractIndexFromString("Account3"), 3);
    EXPECT_EQ(AICampaignView::extractIndexFromString("Account"), 0);
    EXPECT_EQ(AICampaignView::extractIndexFromString("Rssfeedx"), 0);
}

TEST_F(AICampaignViewTest, ADownloadUnderWayEndsWhenTheAppTerminates) {
    TestReply hang = TestReply::text(body({"A", true}));
    // A reply that hangs keeps the run open, so only the notification can end it. The entry is
    // written by hand because serve routes ordinary replies only.
    hang.delivery = TestReply::Delivery::Hang;
    server.route("/hang", hang);
    entries = "<dict><key>typeString</key><string>RSSFeed</string><key>URLKey</key><string>" + server.url("/hang") +
              "</string></dict>";
    auto area = makeArea();
    area->startDownloadingCampaigns();
    ASSERT_NE(area->bizCampaign(), nullptr);
    core::NotificationCenter::defaultCenter().post(ui::Application::kWillTerminateNotification);
    // Checked straight after the post without running the loop, so the area must drop its loader
    // within the notification call itself.
    EXPECT_EQ(area->bizCampaign(), nullptr);
}
