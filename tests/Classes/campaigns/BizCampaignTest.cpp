/*
 * These tests run the campaign loader against a local server and check the order of requests, the
 * reports to its delegate and what is stored afterwards. configure writes a settings file, gives
 * the loader that data, an address lookup and the recorder; run then starts loading and waits for
 * the finish report. The remaining tests call the static functions for storing, reading and the
 * reload rule, which work through the user defaults.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "campaigns/BizCampaign.h"
#include "core/Clock.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "shell/BizLocalizedData.h"
#include "support/SleepPassing.h"
#include "support/TestServer.h"

namespace {

using testsupport::TestReply;
using testsupport::TestServer;

// Nothing listens there: the download fails.
constexpr const char* kRefused = "http://127.0.0.1:1/b";

std::string rss(const std::string& title) {
    return "<rss><channel><title>Channel</title><item><title>" + title + "</title><link>https://bank.test/" + title +
           "</link></item></channel></rss>";
}

// Counts the loader's reports and collects titles. Nothing is cleared between runs, so a test that
// loads twice must reset what it checks.
class Recorder : public BizCampaignDelegate {
public:
    void bizCampaignDidFinishLoadingCampaignElements(BizCampaign&, const BizCampaign::Elements& elements) override {
        ++finishes;
        // The dash keeps an element without a title visible in the list instead of letting it
        // vanish from the comparison.
        for (const auto& element : elements) titles.push_back(element->title().value_or("-"));
    }
    void bizCampaignDidStartDownloadingCampaignElements(BizCampaign&) override { ++starts; }

    int finishes = 0;
    int starts = 0;
    std::vector<std::string> titles;
};

class BizCampaignTest : public ::testing::Test {
protected:
    // A "Campaigns" section of RSS entries, one per URLKey, in this order.
    void configure(const std::vector<std::string>& keys) {
        std::string entries;
        for (const auto& key : keys)
            entries += "<dict><key>typeString</key><string>RSSFeed</string><key>URLKey</key><string>" + key +
                       "</string></dict>";
        const std::string path = core::FileManager::documentsDirectory() + "/LocalizedData.plist";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before BizLocalizedData is given its path.
        std::ofstream(path) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Campaigns</key><array>" +
                                   entries + "</array></dict></plist>";
        loader->setLocalizedData(std::make_shared<BizLocalizedData>(path));
        // The map is consulted at the time of each lookup, and an unknown key is answered with
        // itself.
        loader->setAddressForKey([this](const std::string& key) {
            auto found = addresses.find(key);
            return found == addresses.end() ? key : found->second;
        });
        loader->setDelegate(recorder);
    }

    // Returns false if no finish report arrives within the time limit. The wait tests for finishes
    // above zero, so a second run without a reset would return at once on the old count.
    bool run() {
        loader->startLoadingAllCampaignElements();
        return testsupport::runPassingSleeps([&] { return recorder->finishes > 0; }, 20.0);
    }

    std::vector<std::string> requestedPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : server.requests()) paths.push_back(request.path);
        return paths;
    }

    // Declared before the loader and therefore destroyed after it, so the server still exists
    // while the loader goes away.
    TestServer server;
    std::shared_ptr<BizCampaign> loader = std::make_shared<BizCampaign>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::map<std::string, std::string> addresses;
};

}  // namespace

TEST_F(BizCampaignTest, FeedsLoadFromTheLastEntryOneAtATimeAndFailuresAreLeftOut) {
    server.route("/a", TestReply::text(rss("A")));
    server.route("/c", TestReply::text(rss("C")));
    server.route("/e", TestReply::text(""));
    addresses = {{"A", server.url("/a")}, {"B", kRefused}, {"C", server.url("/c")},
                 {"E", server.url("/e")}, {"Mail", "mailto:x@bank.test"}, {"Empty", ""}};
    // "Missing" has no text: the lookup answers the key itself, which is no address.
    configure({"A", "Missing", "B", "Mail", "Empty", "E", "C"});
    ASSERT_TRUE(run());
    // Working back from the end, the order is C, E, Empty, Mail, B, Missing, A. Only C, E and A
    // reach the server; B goes to the refused port, and the other three are skipped.
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/c", "/e", "/a"}));
    EXPECT_EQ(recorder->titles, (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(recorder->finishes, 1);
    // C, E, B and A each start a download. B counts although it fails, whereas an entry without a
    // usable address is passed over without a start report.
    EXPECT_EQ(recorder->starts, 4);

    auto stored = BizCampaign::loadCampaignElements();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2u);
    EXPECT_EQ((*stored)[0]->title(), "C");
}

TEST_F(BizCampaignTest, ARunWithoutFeedsReportsAnEmptyArrayAndStoresNothing) {
    addresses = {{"B", kRefused}};
    configure({"B"});
    ASSERT_TRUE(run());
    EXPECT_TRUE(recorder->titles.empty());
    // A run that yields no elements must not write an empty archive under the key.
    EXPECT_FALSE(core::UserDefaults::standard()->dataForKey(BizCampaign::kElementArrayKey));

    // With no entries at all there is nothing to download, yet the delegate must still get its
    // finish report.
    configure({});
    recorder->finishes = 0;
    ASSERT_TRUE(run());
    EXPECT_EQ(recorder->finishes, 1);
}

TEST_F(BizCampaignTest, AStopDuringADownloadSendsNoReport) {
    TestReply hang = TestReply::text(rss("A"));
    // The held reply keeps the download of A open, so the stop is certain to arrive in the middle
    // of it. A is the last entry and so the first one loaded.
    hang.delivery = TestReply::Delivery::Hang;
    server.route("/a", hang);
    server.route("/b", TestReply::text(rss("B")));
    addresses = {{"A", server.url("/a")}, {"B", server.url("/b")}};
    configure({"B", "A"});
    loader->startLoadingAllCampaignElements();
    ASSERT_TRUE(testsupport::runPassingSleeps([&] { return server.hits("/a") == 1; }, 20.0));
    loader->stopLoadingCampaingElements();
    // The reply is released only after the stop, and the run loop is drained so that a late
    // completion would have its chance to report or to move on to B. The queue must also be back
    // at position 0.
    server.releaseHungReplies();
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(recorder->finishes, 0);
    EXPECT_EQ(server.hits("/b"), 0);
    EXPECT_EQ(loader->queuePosition(), 0);
}

TEST_F(BizCampaignTest, StoredElementsSurviveTheProcessSlot) {
    auto first = std::make_shared<APCampaignElement>();
    first->setTypeString("YouTube");
    first->setTitle("Film");
    first->setPublishedDate(core::Date(1300000000));
    auto second = std::make_shared<APCampaignElement>();
    second->setTypeString("RSSFeed");
    BizCampaign::saveCampaignElements({first, second});
    // A loader going away empties the slot; the defaults keep the archive.
    loader.reset();
    auto stored = BizCampaign::loadCampaignElements();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2u);
    // A different pointer with equal values shows that the elements were decoded from the archive
    // and not handed back from memory.
    EXPECT_NE((*stored)[0], first);
    EXPECT_EQ(*(*stored)[0], *first);
    EXPECT_EQ(*(*stored)[1], *second);
}

TEST_F(BizCampaignTest, ReloadRuleByTimeAndLanguage) {
    auto clock = core::ManualClock::install();
    auto defaults = core::UserDefaults::standard();
    defaults->setString("nb", BizCampaign::kUserSetLanguageKey);
    // Asking has a side effect: the first call answers yes and records the reload, so the same
    // question right afterwards gets no.
    EXPECT_TRUE(BizCampaign::shouldReloadCampaignElements());
    EXPECT_FALSE(BizCampaign::shouldReloadCampaignElements());
    // Just short of the limit: 21600.9 seconds after the recorded reload is still too early, while
    // the 21601 seconds further down are enough.
    clock->setNow(clock->now() + 21600.9);
    EXPECT_FALSE(BizCampaign::shouldReloadCampaignElements());
    // A changed language forces a reload even though the time alone would not, and the new
    // language is then stored as the one loaded.
    defaults->setString("en", BizCampaign::kUserSetLanguageKey);
    EXPECT_TRUE(BizCampaign::shouldReloadCampaignElements());
    EXPECT_EQ(defaults->stringForKey(BizCampaign::kLanguageKey), "en");
    clock->setNow(clock->now() + 21601);
    EXPECT_TRUE(BizCampaign::shouldReloadCampaignElements());
    EXPECT_FALSE(BizCampaign::shouldReloadCampaignElements());
}
