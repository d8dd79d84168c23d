/*
 * Runs the shared currency updater against a local HTTPS server and checks which notifications it
 * sends, what it stores and when an update is due. The fixture points the bank host at the server,
 * makes its certificate authority known and registers a Recorder. A test then sets a reply for the
 * rate list path and calls update(), which runs the main loop until the Recorder hears a finish or
 * a failure. The updater is a singleton that outlives each test, so the fixture clears its list
 * time at the start and stops it at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CurrencyTestBundle.h"
#include "core/Clock.h"
#include "core/DateFormatter.h"
#include "core/FileManager.h"
#include "core/PropertyList.h"
#include "core/RunLoop.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "net/TLSSettings.h"
#include "support/SleepPassing.h"
#include "support/TestServer.h"

namespace currencytest {
namespace {

using testsupport::TestReply;
using testsupport::TestServer;

core::Decimal dec(const char* text) { return *core::Decimal::fromString(text); }

// The read result is used unchecked, so the fixture file has to exist.
std::string fixtureText() {
    auto data = core::FileManager::read(fixture("kursliste.xml"));
    return std::string(data->begin(), data->end());
}

// Reads texts in the form "10.01.2014 12:00", to the minute. The result is dereferenced unchecked,
// so the literal must match the pattern.
core::Date listTime(const char* text) { return *core::DateFormatter("dd.MM.yyyy HH:mm", "no_NB").dateFromString(text); }

// Writes down every notification with the updater's state at that moment.
struct Recorder : BizCurrencyUpdaterObserver {
    std::vector<std::string> events;
    void didStartUpdatingCurrency() override { events.push_back(state("start")); }
    void didFinishUpdatingCurrency() override {
        events.push_back(state("finish"));
        // The merged rates are there when the finish is heard.
        auto dollar = BizCurrency::currencyFromISO("US");
        // Kept for the test to compare later, since the rates must be in place during the callback
        // and not just after the loop has run on.
        finishedWithDollar = dollar ? dollar->medianCurrency()->toString() : "none";
    }
    void didFailUpdatingCurrency() override { events.push_back(state("fail")); }
    // The suffix records the running flag at the moment of the call. "start+running" followed by a
    // plain "finish" means that the flag is already cleared when observers hear the end, so they
    // may start a new update from there.
    static std::string state(const char* name) {
        return std::string(name) + (BizCurrencyUpdater::sharedInstance()->isUpdatingCurrencies() ? "+running" : "");
    }
    // An update has ended when the last event is not a start. Searching from position 0 tests the
    // prefix, so "start+running" counts as a start too. An empty list means that nothing has ended
    // yet.
    bool ended() const { return !events.empty() && events.back().rfind("start", 0) != 0; }
    std::string finishedWithDollar;
};

// The member order matters: the bundle is built before the server and before the updater is
// fetched, and it is destroyed after them. The constructor body can therefore use all of them.
class UpdaterTest : public ::testing::Test {
protected:
    UpdaterTest() : server(TestServer::Scheme::HTTPS) {
        // Must come before the first request, or the TLS connection to the test server would not
        // be accepted. The setting is static and outlives the fixture, so the destructor sets it
        // again.
        net::TLSSettings::setAdditionalCAFile(server.writeAuthorityFile());
        bundle.setBankWebHost("127.0.0.1:" + std::to_string(server.port()));
        // Clears a list time that an earlier test may have left in the singleton.
        updater->saveLastUpdated(std::nullopt);
        token = BizCurrencyUpdaterAddObserver(recorder);
    }
    ~UpdaterTest() override {
        updater->stopUpdating();
        // Lets work that is already queued on the main loop run while the server, bundle and
        // recorder still exist; the members are destroyed after this body.
        core::RunLoop::main().runUntilIdle();
        net::TLSSettings::setAdditionalCAFile("");
    }

    // Starts an update and runs the main loop until it has ended.
    std::vector<std::string> update(bool useCache = false) {
        // Without this, the end of the previous update would satisfy ended() at once and the wait
        // would return too early.
        recorder->events.clear();
        updater->startUpdatingCurrencies(useCache);
        EXPECT_TRUE(testsupport::runPassingSleeps([&] { return recorder->ended(); }, 20.0));
        return recorder->events;
    }

    static constexpr const char* kPath = BizCurrencyUpdater::kRateListPath;
    CurrencyTestBundle bundle;
    TestServer server;
    std::shared_ptr<BizCurrencyUpdater> updater = BizCurrencyUpdater::sharedInstance();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    core::ObserverToken token;
};

TEST_F(UpdaterTest, NetworkUpdateStartsThenFinishesWithTheRatesMerged) {
    server.route(kPath, TestReply::text(fixtureText()));
    EXPECT_EQ(update(), (std::vector<std::string>{"start+running", "finish"}));
    EXPECT_EQ(recorder->finishedWithDollar, "6.15");
    EXPECT_FALSE(updater->isUpdatingCurrencies());
    // The stored time is the one written in the list, not the time of the download.
    EXPECT_EQ(updater->getLastUpdated(), listTime("10.01.2014 12:00"));
    EXPECT_EQ(server.hits(kPath), 1);
    const auto request = server.lastRequest(kPath);
    EXPECT_EQ(request.header("Accept-Encoding"), "compress, gzip");
    // A successful download leaves this file behind; update(true) reads it in the tests further
    // down.
    EXPECT_TRUE(core::FileManager::fileExists(core::FileManager::documentsDirectory() + "/currencyCache"));

    // An observer may start again at once; the list is fetched again.
    EXPECT_EQ(update(), (std::vector<std::string>{"start+running", "finish"}));
    EXPECT_EQ(server.hits(kPath), 2);
}

TEST_F(UpdaterTest, OneUpdateAtATime) {
    TestReply slow = TestReply::text(fixtureText());
    // A slow reply keeps the first update running while the calls below are made.
    slow.delivery = TestReply::Delivery::Trickle;
    server.route(kPath, slow);
    updater->startUpdatingCurrencies();
    EXPECT_TRUE(updater->isUpdatingCurrencies());
    // The due rule looks at the stored data and not at the running flag, so it still says yes
    // during an update.
    EXPECT_TRUE(updater->shouldUpdateCurrency());
    updater->startUpdatingCurrencies();
    // Asking for the cached list is ignored as well while an update runs: one start, one finish
    // and one request in all.
    updater->startUpdatingCurrencies(true);
    ASSERT_TRUE(testsupport::runPassingSleeps([&] { return recorder->ended(); }, 20.0));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start+running", "finish"}));
    EXPECT_EQ(server.hits(kPath), 1);
}

// Takes away the reasons for an update one at a time: no list time, no "US" record, a missing note
// price, and at last the age. A list is due again 86700 seconds, 24 hours and 5 minutes, after its
// own time, so one from 12:00 is due at 12:05 the next day.
TEST_F(UpdaterTest, DueRule) {
    auto clock = core::ManualClock::install();
    EXPECT_TRUE(updater->shouldUpdateCurrency());  // no list time

    const auto stored = listTime("10.01.2014 12:00");
    updater->saveLastUpdated(stored);
    // One minute after the list time, so age cannot be the reason in the next checks.
    clock->setNow(stored.timeIntervalSince1970() + 60);
    EXPECT_TRUE(updater->shouldUpdateCurrency());  // no "US" currency

    auto dollar = BizCurrency::currency();
    dollar->setIso("US");
    dollar->setCashBuyPrice(dec("5.9"));
    EXPECT_TRUE(updater->shouldUpdateCurrency());  // one note price missing
    dollar->setCashSellPrice(dec("6.4"));

    struct Case {
        const char* now;
        bool due;
    };
    const Case cases[] = {{"10.01.2014 12:00", false},
                          {"11.01.2014 12:04", false},
                          {"11.01.2014 12:05", true},
                          {"12.01.2014 08:00", true}};
    for (const auto& c : cases) {
        clock->setNow(listTime(c.now).timeIntervalSince1970());
        EXPECT_EQ(updater->shouldUpdateCurrency(), c.due) << c.now;
    }
    // Checks the limit to the second: 86699 is not yet due, and one more second is. The loop left
    // the clock at a later day, so it is set back first.
    clock->setNow(stored.timeIntervalSince1970() + 86699);
    EXPECT_FALSE(updater->shouldUpdateCurrency());
    clock->advance(1);
    EXPECT_TRUE(updater->shouldUpdateCurrency());
}

TEST_F(UpdaterTest, FailuresKeepTheStoredRatesAndTheirTime) {
    server.route(kPath, TestReply::text(fixtureText()));
    ASSERT_EQ(update(), (std::vector<std::string>{"start+running", "finish"}));
    const auto stored = updater->getLastUpdated();
    // Carries another rate and a later time than the stored list, so a partial merge would show in
    // either the 6.15 or the stored time.
    const std::string later = rateList({record("US", "USD", "9.99")}, "12.01.2014 12:00");

    TestReply cut = TestReply::text(later);
    cut.delivery = TestReply::Delivery::CutOff;
    // Half the text in a complete reply, in contrast to the one above, where the text is whole but
    // its delivery breaks off. The first has to be noticed by the parser.
    TestReply truncatedBody = TestReply::text(later.substr(0, later.size() / 2));
    TestReply errorPage = TestReply::text("<html><body><h1>Service unavailable</h1>", 503);
    TestReply empty = TestReply::text("");
    for (const auto& reply : {cut, truncatedBody, errorPage, empty}) {
        server.route(kPath, reply);
        EXPECT_EQ(update(), (std::vector<std::string>{"start+running", "fail"})) << reply.body;
        EXPECT_FALSE(updater->isUpdatingCurrencies());
        EXPECT_EQ(BizCurrency::currencyFromISO("US")->medianCurrency(), dec("6.15"));
        EXPECT_EQ(updater->getLastUpdated(), stored);
    }
}

TEST_F(UpdaterTest, CachedListServesOffline) {
    server.route(kPath, TestReply::text(fixtureText()));
    ASSERT_EQ(update(), (std::vector<std::string>{"start+running", "finish"}));
    // With the record gone from the store, its return below can come just from the cached list.
    BizCurrency::deleteCurrency(BizCurrency::currencyFromISO("JP"));
    ASSERT_TRUE(BizCurrency::save());

    bundle.setBankWebHost("127.0.0.1:1");  // nothing listens there
    // The failed download must leave the cache file as it was, because the next update reads it.
    EXPECT_EQ(update(), (std::vector<std::string>{"start+running", "fail"}));

    // The cached list parses without a request and reports only its end.
    EXPECT_EQ(update(true), (std::vector<std::string>{"finish"}));
    EXPECT_NE(BizCurrency::currencyFromISO("JP"), nullptr);
    EXPECT_EQ(server.hits(kPath), 1);
}

TEST_F(UpdaterTest, CachedListWithoutCacheFileDownloads) {
    server.route(kPath, TestReply::text(fixtureText()));
    EXPECT_EQ(update(true), (std::vector<std::string>{"start+running", "finish"}));
    EXPECT_EQ(server.hits(kPath), 1);

    (void)core::FileManager::write(core::FileManager::documentsDirectory() + "/currencyCache", std::string("<broken"), false);
    // A cache file that exists but cannot be parsed ends in a failure. There is no fallback to a
    // download, so the hit count stays at 1.
    EXPECT_EQ(update(true), (std::vector<std::string>{"fail"}));
    EXPECT_EQ(server.hits(kPath), 1);
}

// The order of precedence is the environment, then the user's Settings.plist, then the bundle.
// Each step adds a stronger source while the weaker ones stay in place.
TEST_F(UpdaterTest, RateListHostFollowsTheUsersSettingsAndTheEnvironment) {
    // The rates come from the user's own host once a settings file or the environment names one.
    server.route(kPath, TestReply::text(fixtureText()));
    const std::string local = "127.0.0.1:" + std::to_string(server.port());
    // Names under .invalid are reserved and do not resolve, so the update below can succeed just
    // through the user's setting.
    bundle.setBankWebHost("bank.invalid");
    core::Value::Dictionary user{{"BankWebHost", core::Value(local)}};
    ASSERT_TRUE(core::FileManager::createDirectory(core::FileManager::preferencesDirectory(), true));
    ASSERT_TRUE(core::FileManager::write(core::FileManager::preferencesDirectory() + "/Settings.plist",
                                         *core::PropertyList::write(core::Value(user)), true));
    EXPECT_EQ(BizCurrencyUpdater::rateListURL(), "https://" + local + kPath);
    EXPECT_EQ(update(), (std::vector<std::string>{"start+running", "finish"}));
    EXPECT_EQ(server.hits(kPath), 1);

    setenv("SOLVRA_SETTING_BankWebHost", "env.example:8443", 1);
    EXPECT_EQ(BizCurrencyUpdater::rateListURL(), std::string("https://env.example:8443") + kPath);
    // The variable belongs to the whole process and would override the host of later tests.
    unsetenv("SOLVRA_SETTING_BankWebHost");
}

TEST_F(UpdaterTest, RemovedObserversHearNothing) {
    server.route(kPath, TestReply::text(fixtureText()));
    auto other = std::make_shared<Recorder>();
    auto otherToken = BizCurrencyUpdaterAddObserver(other);
    BizCurrencyUpdaterRemoveObserver(otherToken);
    // The fixture's own recorder shows that notifications were sent, so the empty list below is
    // due to the removal.
    EXPECT_EQ(update(), (std::vector<std::string>{"start+running", "finish"}));
    EXPECT_TRUE(other->events.empty());
}

}  // namespace
}  // namespace currencytest
