/*
 * Drives a download class against a local test server and compares the callbacks its delegate
 * hears, in order, with the expected list. Tests built on the shared fixture start a job, run the
 * main loop until enough callbacks have arrived, then look at the delegate, the cache file, the
 * server's hit count and the network indicator. Reachability is replaced by a hand-set object, and
 * file ages are faked through modification dates, so cache decisions do not depend on the machine
 * or on waiting. The two tests outside the fixture cover the User-Agent text, URL encoding and the
 * blocking fetch.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Recorders.h"
#include "VuzoRed/APURLConnection.h"
#include "core/Clock.h"
#include "core/Date.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/PropertyList.h"
#include "core/RunLoop.h"
#include "net/ManualReachability.h"
#include "net/Reachability.h"
#include "support/TestServer.h"
#include "ui/Application.h"

using testsupport::TestReply;
using testsupport::TestServer;
using vuzoredtest::RecordingConnectionDelegate;
using vuzoredtest::ScriptedParser;
using Kind = ScriptedParser::Kind;
using Events = std::vector<std::string>;

namespace {

std::string documentsFile(const std::string& name) { return core::FileManager::documentsDirectory() + "/" + name; }

// The age is subtracted from the current time, so 7200 makes a file two hours old and a negative
// age dates it in the future. A failed ASSERT leaves only this helper, not the test that called
// it.
void writeFile(const std::string& path, const std::string& content, double ageSeconds) {
    ASSERT_TRUE(core::FileManager::write(path, content, false));
    // The date has to be set after the write, because writing the file gives it a fresh
    // modification time.
    ASSERT_TRUE(core::FileManager::setModificationDate(path, core::Date::now().addingTimeInterval(-ageSeconds)));
}

// A missing file turns into a marker text, so a comparison fails with a readable message instead
// of reading an empty optional.
std::string readFile(const std::string& path) {
    auto data = core::FileManager::read(path);
    return data ? vuzoredtest::text(*data) : "<missing>";
}

// Each test gets a new fixture with its own server, delegate and connection. Tests that put
// another object in delegate_ must also hand it to the connection, since waitForEvents watches
// whatever delegate_ points to.
class APURLConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        reachability_ = std::make_shared<net::ManualReachability>(true);
        net::Reachability::setShared(reachability_);
        // The application object is shared by the whole process, so an indicator left on by an
        // earlier test would otherwise leak into this one.
        ui::Application::shared().setNetworkActivityIndicatorVisible(false);
        server_.route("/feed", TestReply::text("fresh body"));
        vuzoredtest::waitUntilServing(server_);
        connection_->setConnectionDelegate(delegate_);
    }
    // The shared reachability outlives the fixture unless it is cleared here, and later tests
    // would then see a hand-set network state.
    void TearDown() override { net::Reachability::setShared(nullptr); }

    // Runs the loop until the delegate has heard `count` callbacks, then lets anything
    // still queued run.
    void waitForEvents(size_t count) {
        // The limit turns a callback that never comes into a failure that prints what was heard,
        // rather than a hang. The count covers the whole list, so a test that reuses a delegate
        // must clear its events or count the earlier ones too.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return delegate_->events.size() >= count; }, 15))
            << "heard only " << testing::PrintToString(delegate_->events);
        // Without this drain a surplus callback could arrive after the caller has compared the
        // list, and go unnoticed.
        core::RunLoop::main().runUntilIdle();
    }

    // Members are destroyed in reverse order, so declaring the server first keeps it up until the
    // fixture has let go of its connection.
    TestServer server_;
    std::shared_ptr<net::ManualReachability> reachability_;
    std::shared_ptr<RecordingConnectionDelegate> delegate_ = std::make_shared<RecordingConnectionDelegate>();
    std::shared_ptr<APURLConnection> connection_ = std::make_shared<APURLConnection>();
};

}  // namespace

// Pins the order of callbacks for each way a job can end. A download opens with "start" while a
// cache hit goes straight to "data". An object or array parser adds "parsed" and then the result,
// whereas a bool parser stops after "parsed".
TEST_F(APURLConnectionTest, CallbackSequenceForEveryPath) {
    std::string refusedURL = vuzoredtest::refusedURL();
    server_.route("/empty", TestReply::text(""));
    server_.route("/missing", TestReply::text("<html>not here</html>", 404));

    struct Case {
        std::string name;
        std::string path;  // empty: the refused address
        std::optional<Kind> parser;
        bool parserSucceeds;
        bool fromCache;
        Events expected;
    };
    // "fail(error)" belongs to a transfer that broke, "fail(nil)" to an empty body or a parser
    // that gave up. An error status is no failure in itself: the 404 page goes through "data" and
    // the parser like any other body.
    const std::vector<Case> cases = {
        {"object parser", "/feed", Kind::Object, true, false, {"start", "data", "parsed", "parsed(fresh body)"}},
        {"array parser", "/feed", Kind::Array, true, false, {"start", "data", "parsed", "parsed([fresh body])"}},
        {"bool parser", "/feed", Kind::Bool, true, false, {"start", "data", "parsed"}},
        {"no parser", "/feed", std::nullopt, true, false, {"start", "data"}},
        {"cache with parser", "/feed", Kind::Object, true, true, {"data", "parsed", "parsed(cached body)"}},
        {"cache without parser", "/feed", std::nullopt, true, true, {"data"}},
        {"network error", "", Kind::Object, true, false, {"start", "fail(error)"}},
        {"empty body", "/empty", Kind::Object, true, false, {"start", "fail(nil)"}},
        {"parse failure", "/feed", Kind::Object, false, false, {"start", "data", "fail(nil)"}},
        {"bool parse failure", "/feed", Kind::Bool, false, false, {"start", "data", "fail(nil)"}},
        {"error status with body", "/missing", Kind::Object, true, false,
         {"start", "data", "parsed", "parsed(<html>not here</html>)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate_ = std::make_shared<RecordingConnectionDelegate>();
        connection_ = std::make_shared<APURLConnection>();
        connection_->setConnectionDelegate(delegate_);
        // Without a parser the job is over after "data", and the parserSucceeds column has no
        // effect.
        if (c.parser) connection_->setParserDelegate(std::make_shared<ScriptedParser>(*c.parser, c.parserSucceeds));
        std::string url = c.path.empty() ? refusedURL : server_.url(c.path);
        if (c.fromCache) {
            // Sixty seconds counts as age 0 in whole hours, which is below the maximum of 1, so
            // the file is served and no "start" is expected.
            writeFile(documentsFile("sequence.cache"), "cached body", 60);
            connection_->startDownloadingForURL(url, "sequence.cache", 1);
        } else {
            connection_->startDownloadingForURL(url);
        }
        waitForEvents(c.expected.size());
        EXPECT_EQ(delegate_->events, c.expected);
        // The indicator has to be off again after success, failure and cache hit alike; one path
        // that forgets it would leave it spinning.
        EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
        // Only this ending carries an error object. The ASSERT comes first because the next line
        // dereferences it.
        if (c.expected.back() == "fail(error)") {
            ASSERT_TRUE(delegate_->lastError);
            EXPECT_FALSE(delegate_->lastError->domain().empty());
        }
        (void)core::FileManager::remove(documentsFile("sequence.cache"));
    }
}

// A cache hit is delivered in two steps: "data" is reported synchronously inside the start call,
// and the parse result follows once the main loop runs. Callers therefore have to be ready for the
// callback before the start returns.
TEST_F(APURLConnectionTest, CacheHitReportsBeforeTheStartReturns) {
    writeFile(documentsFile("rates.xml"), "cached body", 60);
    connection_->setParserDelegate(std::make_shared<ScriptedParser>(Kind::Bool));
    connection_->startDownloadingForURL(server_.url("/feed"), "rates.xml", 1);
    // The loop has not run since the start, so whatever is in the list was reported from within
    // that call.
    EXPECT_EQ(delegate_->events, Events{"data"});
    EXPECT_EQ(delegate_->body, "cached body");
    EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_FALSE(connection_->cacheFilePath()) << "a served file is not written back";
    waitForEvents(2);
    EXPECT_EQ(delegate_->events, (Events{"data", "parsed"}));
    // Checked last, after the loop has run, so that a late request would be counted too.
    EXPECT_EQ(server_.hits("/feed"), 0);
}

// The file is served when its age in whole hours is strictly below the maximum, and when the call
// is forced or the network is unreachable. Otherwise the job downloads and overwrites the file.
TEST_F(APURLConnectionTest, CacheAgeDecidesBetweenFileAndNetwork) {
    constexpr double kHour = 3600;
    struct Case {
        std::string name;
        bool force;
        bool reachable;
        std::optional<double> fileAge;  // seconds; none: no file
        int maxAge;
        bool served;
    };
    // 2 hours and 60 seconds is 7260 s, which gives age 2: 2 < 3 serves, 2 < 2 does not. 7140 s
    // gives age 1, so a maximum of 2 serves. With a maximum of 0 not even a new file qualifies,
    // since 0 < 0 is false.
    const std::vector<Case> cases = {
        {"max age 0 always downloads", true, true, 10, 0, false},
        {"2 hours old, max 3", true, true, 2 * kHour + 60, 3, true},
        {"2 hours old, max 2", true, true, 2 * kHour + 60, 2, false},
        {"under an hour is age 0", true, true, 59 * 60, 1, true},
        {"just under 2 hours is age 1", true, true, 2 * kHour - 60, 2, true},
        {"no file", true, true, std::nullopt, 999999999, false},
        {"any age with 999999999", true, true, 5000 * kHour, 999999999, true},
        {"unforced and reachable downloads", false, true, 60, 999999999, false},
        {"unforced and unreachable serves", false, false, 60, 1, true},
        {"unforced, unreachable, max 0", false, false, 60, 0, false},
        {"unforced, unreachable, too old", false, false, 3 * kHour, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate_ = std::make_shared<RecordingConnectionDelegate>();
        connection_ = std::make_shared<APURLConnection>();
        connection_->setConnectionDelegate(delegate_);
        // This changes only what the connection is told. The local server keeps answering, so the
        // unreachable cases that reject the file still finish their download.
        reachability_->setReachable(c.reachable);
        // The cases share one file name, and a downloading case leaves "fresh body" behind, so the
        // file is removed before each case sets up its own.
        std::string path = documentsFile("age.cache");
        (void)core::FileManager::remove(path);
        if (c.fileAge) writeFile(path, "cached body", *c.fileAge);
        // The server counts hits over the whole table, so each case compares against the count it
        // started with.
        int hitsBefore = server_.hits("/feed");

        connection_->startDownloadingForURL(server_.url("/feed"), "age.cache", c.maxAge, c.force);
        if (c.served) {
            EXPECT_EQ(delegate_->events, Events{"data"});
            EXPECT_EQ(delegate_->body, "cached body");
        } else {
            // "start" is heard before the loop runs, but the body is not; that is why only the
            // downloading branch has to wait.
            EXPECT_EQ(delegate_->events, Events{"start"});
            waitForEvents(2);
            EXPECT_EQ(delegate_->body, "fresh body");
            EXPECT_EQ(readFile(path), "fresh body") << "the new body replaces the cache file";
        }
        EXPECT_EQ(server_.hits("/feed") - hitsBefore, c.served ? 0 : 1);
    }
}

// Ages are cut down to whole hours, not rounded: 9000 s is 2.5 hours and gives 2. The sign is
// dropped, so a file dated 10860 s in the future counts as 3 hours old, the same as one that far
// in the past.
TEST_F(APURLConnectionTest, CacheAgeIsWholeHoursFromTheModificationDate) {
    std::string path = documentsFile("aged");
    const std::vector<std::pair<double, long long>> ages = {
        {0, 0}, {3599, 0}, {3601, 1}, {2 * 3600 + 1800, 2}, {48 * 3600 + 5, 48}, {-(3 * 3600 + 60), 3}};
    for (auto [seconds, hours] : ages) {
        writeFile(path, "x", seconds);
        // Declared inside the loop so that a value left from the previous age cannot satisfy the
        // checks.
        std::optional<core::Date> date;
        std::optional<long long> age;
        EXPECT_TRUE(APURLConnection::cacheDoesExistAtPath(path, &date, &age));
        EXPECT_EQ(age, hours) << seconds << " seconds";
        ASSERT_TRUE(date);
    }
    // Both start out filled to show that a failed lookup empties them, so a caller never reads an
    // old date or age after false.
    std::optional<core::Date> date = core::Date(1);
    std::optional<long long> age = 7;
    EXPECT_FALSE(APURLConnection::cacheDoesExistAtPath(documentsFile("none"), &date, &age));
    EXPECT_FALSE(date);
    EXPECT_FALSE(age);
    EXPECT_FALSE(APURLConnection::cacheDoesExistAtPath(std::string(), &date, &age));
    EXPECT_FALSE(APURLConnection::cachePathForFileName(""));
    EXPECT_EQ(APURLConnection::cachePathForFileName("a.xml"), documentsFile("a.xml"));
}

// Three downloads run on one connection and one cache file. Only the first, with a good status and
// a body, may write it. The maximum age of 0 keeps the later starts from being answered by the
// file itself.
TEST_F(APURLConnectionTest, CacheFileKeepsTheLastGoodBody) {
    server_.route("/missing", TestReply::text("<html>error page</html>", 500));
    std::string path = documentsFile("currencyCache");

    connection_->startDownloadingForURL(server_.url("/feed"), "currencyCache", 0);
    waitForEvents(2);
    EXPECT_EQ(readFile(path), "fresh body");
    // The whole listing is compared, so this relies on the documents directory being empty when
    // the test begins.
    EXPECT_EQ(core::FileManager::contentsOfDirectory(core::FileManager::documentsDirectory()).take(),
              std::vector<std::string>{"currencyCache"})
        << "no temporary file is left beside the cache";

    // An error page is handed on and parsed, but does not replace the file.
    auto parser = std::make_shared<ScriptedParser>(Kind::Object);
    connection_->setParserDelegate(parser);
    // waitForEvents counts from the start of the list, so the two events of the first download
    // have to go before waiting for four new ones.
    delegate_->events.clear();
    connection_->startDownloadingForURL(server_.url("/missing"), "currencyCache", 0);
    waitForEvents(4);
    EXPECT_EQ(parser->seenBody(), "<html>error page</html>");
    EXPECT_EQ(readFile(path), "fresh body");

    // A failed download leaves it as well.
    std::string refusedURL = vuzoredtest::refusedURL();
    delegate_->events.clear();
    connection_->startDownloadingForURL(refusedURL, "currencyCache", 0);
    waitForEvents(2);
    EXPECT_EQ(delegate_->events, (Events{"start", "fail(error)"}));
    EXPECT_EQ(readFile(path), "fresh body");
}

// Progress needs a total to divide by. A chunked reply states no length, so no progress is
// reported at all. With a stated length the values must rise or stay level and end at exactly 1.
TEST_F(APURLConnectionTest, ProgressOnlyWithAKnownLengthAndNeverAboveOne) {
    std::string big(200000, 'a');
    TestReply chunked = TestReply::text(big);
    chunked.delivery = TestReply::Delivery::Chunked;
    server_.route("/chunked", chunked);
    TestReply sized = TestReply::text(big);
    server_.route("/sized", sized);
    // The stated length of a gzip reply counts compressed bytes, while the delegate receives
    // 200000 decoded ones. Dividing decoded bytes by that length would go far beyond 1, which is
    // what the upper bound catches.
    TestReply zipped = TestReply::text(big);
    zipped.encoding = TestReply::Encoding::Gzip;
    server_.route("/zipped", zipped);

    connection_->setVerboseLogging(true);
    core::LogCapture log;
    connection_->startDownloadingForURL(server_.url("/chunked"));
    waitForEvents(2);
    EXPECT_TRUE(delegate_->progress.empty());
    // -1 stands for an unknown length, which keeps it apart from a real length of 0.
    EXPECT_EQ(connection_->expectedContentLength(), -1);
    EXPECT_TRUE(log.contains(
        "APURLConnection: Connection delegate supports progress reporting, but server did not send content length."));

    for (const char* path : {"/sized", "/zipped"}) {
        SCOPED_TRACE(path);
        // A new delegate starts with an empty progress list, so values from one reply are not
        // compared with those of the next.
        delegate_ = std::make_shared<RecordingConnectionDelegate>();
        connection_->setConnectionDelegate(delegate_);
        connection_->startDownloadingForURL(server_.url(path));
        waitForEvents(2);
        EXPECT_EQ(delegate_->body, big) << "the body arrives decoded";
        ASSERT_FALSE(delegate_->progress.empty());
        for (size_t i = 0; i < delegate_->progress.size(); ++i) {
            EXPECT_LE(delegate_->progress[i], 1.0f);
            if (i) {
                EXPECT_GE(delegate_->progress[i], delegate_->progress[i - 1]);
            }
        }
        EXPECT_EQ(delegate_->progress.back(), 1.0f);
    }
}

// Neither a delegate that ignores its callbacks nor a missing one leaves an event to wait for, so
// the indicator going off is taken as the end of the job.
TEST_F(APURLConnectionTest, EmptyBodyEndsCleanlyWithAnyDelegate) {
    server_.route("/empty", TestReply::text(""));
    for (bool withDelegate : {true, false}) {
        SCOPED_TRACE(withDelegate ? "silent delegate" : "no delegate");
        auto connection = std::make_shared<APURLConnection>();
        if (withDelegate) connection->setConnectionDelegate(std::make_shared<APURLConnectionDelegate>());
        connection->setParserDelegate(std::make_shared<ScriptedParser>(Kind::Object));
        connection->startDownloadingForURL(server_.url("/empty"));
        // The indicator has to be seen on first. If it never came on, the wait below would succeed
        // at once and prove nothing.
        EXPECT_TRUE(ui::Application::shared().isNetworkActivityIndicatorVisible());
        ASSERT_TRUE(core::RunLoop::main().runUntil([] { return !ui::Application::shared().isNetworkActivityIndicatorVisible(); }, 15));
        // Hits add up over both rounds: the first leaves 1, the second 2.
        EXPECT_EQ(server_.hits("/empty"), withDelegate ? 1 : 2);
    }
    // An empty cache file ends the same way, inside the start.
    writeFile(documentsFile("empty.cache"), "", 0);
    // A file written just now has age 0, below the maximum of 5, so it is chosen although it holds
    // nothing. The failure is heard before the loop runs, and without a "start".
    connection_->startDownloadingForURL(server_.url("/feed"), "empty.cache", 5);
    EXPECT_EQ(delegate_->events, Events{"fail(nil)"});
}

// The parser is held so that the stop lands in the middle of a parse. The job then ends with
// "fail(nil)" instead of a result, even though the parser is allowed to finish.
TEST_F(APURLConnectionTest, StopDuringTheParseEndsInFailure) {
    auto parser = std::make_shared<ScriptedParser>(Kind::Object);
    parser->hold();
    connection_->setParserDelegate(parser);
    connection_->startDownloadingForURL(server_.url("/feed"));
    waitForEvents(2);
    // Hearing "data" does not mean that the parser has been entered, so this is awaited
    // separately; stopping earlier would test a different path.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return parser->entered(); }, 15));
    connection_->stopDownload();
    connection_->stopDownload();  // twice is harmless
    parser->release();
    waitForEvents(3);
    EXPECT_EQ(delegate_->events, (Events{"start", "data", "fail(nil)"}));

    // With the delegate cleared first, nobody hears of it.
    auto second = std::make_shared<RecordingConnectionDelegate>();
    auto quiet = std::make_shared<ScriptedParser>(Kind::Object);
    quiet->hold();
    connection_->setConnectionDelegate(second);
    connection_->setParserDelegate(quiet);
    connection_->startDownloadingForURL(server_.url("/feed"));
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return quiet->entered(); }, 15));
    // Clearing the delegate has to come before the stop, or the failure would still have someone
    // to report to.
    connection_->setConnectionDelegate(nullptr);
    connection_->stopDownload();
    quiet->release();
    // The weak pointer shows whether anything still owns the connection. Once the test drops its
    // own reference, the released job has to let go too, or the wait runs out.
    std::weak_ptr<APURLConnection> watch = connection_;
    connection_.reset();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return watch.expired(); }, 15)) << "the connection leaked";
    EXPECT_EQ(second->events, (Events{"start", "data"}));
}

// Stops its connection as soon as the body is there.
class StoppingDelegate : public RecordingConnectionDelegate {
public:
    // The base class records first, so "data" and the body are on the list before the stop is made
    // from inside the callback.
    void didFinishDownloadingData(const core::Data& data) override {
        RecordingConnectionDelegate::didFinishDownloadingData(data);
        if (auto alive = connection.lock()) alive->stopDownload();
    }
    // Held weakly so that the delegate does not keep its connection alive.
    std::weak_ptr<APURLConnection> connection;
};

// Stopping inside the data callback comes before the parse has begun. The job then ends silently,
// unlike a stop during the parse, which reports "fail(nil)".
TEST_F(APURLConnectionTest, AJobStoppedWhenItsBodyArrivesIsNotParsed) {
    auto stopping = std::make_shared<StoppingDelegate>();
    stopping->connection = connection_;
    auto parser = std::make_shared<ScriptedParser>(Kind::Object);
    connection_->setConnectionDelegate(stopping);
    connection_->setParserDelegate(parser);
    connection_->startDownloadingForURL(server_.url("/feed"));
    // waitForEvents looks at delegate_, which is not the delegate in use here, so the wait is
    // written out. The drain after it gives an unwanted parse the chance to show itself.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return stopping->events.size() >= 2; }, 15));
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(stopping->events, (Events{"start", "data"}));
    EXPECT_EQ(stopping->body, "fresh body");
    EXPECT_EQ(parser->calls(), 0);
}

// The first job is caught inside its parser when the same connection is started again. Its parse
// result must then be dropped, so the list holds two openings and no "parsed".
TEST_F(APURLConnectionTest, RestartDropsTheEarlierJobsReports) {
    auto parser = std::make_shared<ScriptedParser>(Kind::Object);
    parser->hold();
    connection_->setParserDelegate(parser);
    connection_->startDownloadingForURL(server_.url("/feed"));
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return parser->entered(); }, 15));
    // Without a parser the second job ends at "data" and cannot be held up, so any "parsed" in the
    // list could only come from the first.
    connection_->setParserDelegate(nullptr);
    connection_->startDownloadingForURL(server_.url("/feed"));
    parser->release();
    waitForEvents(4);
    EXPECT_EQ(delegate_->events, (Events{"start", "data", "start", "data"}));
}

// A text that is no URL is turned away before the job begins: no "start", no failure callback and
// no indicator. With nothing to wait for, the loop is simply drained.
TEST_F(APURLConnectionTest, InvalidURLStartsNothing) {
    connection_->setVerboseLogging(true);
    core::LogCapture log;
    connection_->startDownloadingForURL("not a url");
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(delegate_->events.empty());
    EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_TRUE(log.contains("APURLConnection: Invalid URL, bailing out..."));
}

TEST_F(APURLConnectionTest, StandardRequestHeadersReachTheServer) {
    connection_->startDownloadingForURL(server_.url("/feed?token=secret"));
    waitForEvents(2);
    auto request = server_.lastRequest("/feed");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.header("Accept-Encoding"), "compress, gzip");
    EXPECT_TRUE(request.hasHeader("User-Agent"));

    // This request is only built, not sent, to read the settings that the server cannot see.
    net::URLRequest standard = APURLConnection::httpRequestForURL(server_.url("/feed"));
    EXPECT_EQ(standard.timeoutInterval(), 30.0);
    EXPECT_EQ(static_cast<int>(standard.cachePolicy()), 1);
}

// The query can carry a token, so the logged address ends at the path. The capture is set up
// before the start, because that is where the address is logged.
TEST_F(APURLConnectionTest, VerboseLinesLeaveTheQueryOut) {
    connection_->setVerboseLogging(true);
    core::LogCapture log;
    connection_->startDownloadingForURL(server_.url("/feed?oauth_token=secret"));
    waitForEvents(2);
    EXPECT_TRUE(log.contains("APURLConnection: Starting download: " + server_.url("/feed")));
    EXPECT_FALSE(log.contains("secret"));
}

TEST(APURLConnectionUserAgent, FollowsTheBuildValues) {
    struct Case {
        std::string buildNumber, buildDate, expected;
    };
    // The build date appears only together with a build number: the third row has a date but no
    // number, and both parts are left out.
    const std::vector<Case> cases = {
        {"77", "2014-01-10", "Bank_5.2_(BN77)_(BD2014-01-10)"},
        {"77", "", "Bank_5.2_(BN77)"},
        {"", "2014-01-10", "Bank_5.2"},
        {"", "", "Bank_5.2"},
    };
    const char* previous = std::getenv("SOLVRA_RESOURCES");
    // A copy is needed because setenv may invalidate the text that getenv returned. Afterwards the
    // old pointer serves only to tell whether the variable was set.
    std::string saved = previous ? previous : "";
    int bundleNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A bundle reads its Info.plist once: every case gets a folder of its own.
        std::string resources = core::FileManager::documentsDirectory() + "/../Bundle" + std::to_string(++bundleNumber);
        ASSERT_TRUE(core::FileManager::createDirectory(resources, true));
        setenv("SOLVRA_RESOURCES", resources.c_str(), 1);
        core::Value::Dictionary info{{"CFBundleDisplayName", "Bank"}, {"CFBundleVersion", "5.2"}};
        // An empty column leaves the key out of the property list altogether instead of writing an
        // empty text.
        if (!c.buildNumber.empty()) info["CFBuildNumber"] = c.buildNumber;
        if (!c.buildDate.empty()) info["CFBuildDate"] = c.buildDate;
        auto plist = core::PropertyList::write(core::Value(info));
        ASSERT_TRUE(plist);
        ASSERT_TRUE(core::FileManager::write(resources + "/Info.plist", *plist, true));
        EXPECT_EQ(APURLConnection::httpRequestForURL("http://127.0.0.1/x").valueForHTTPHeaderField("User-Agent"),
                  c.expected);
    }
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    if (previous)
        setenv("SOLVRA_RESOURCES", saved.c_str(), 1);
    else
        unsetenv("SOLVRA_RESOURCES");
}

TEST(APURLConnectionHelpers, EncodingAndSynchronousFetch) {
    // Reserved characters are escaped as well, a space becomes %20 and not a plus sign, and æ
    // gives two escapes because its two UTF-8 bytes are encoded one by one.
    EXPECT_EQ(APURLConnection::urlEncodeString("a b!*'();:@&=+$,/?%#[]æ"),
              "a%20b%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%C3%A6");

    TestServer server;
    server.route("/sync", TestReply::text("sync body"));
    vuzoredtest::waitUntilServing(server);
    auto body = APURLConnection::sendSynchronousRequestWithURL(server.url("/sync"));
    ASSERT_TRUE(body);
    EXPECT_EQ(vuzoredtest::text(*body), "sync body");

    // Written just now, the file has age 0. That is below the maximum of 1, which gives the "0/1"
    // in the log line and leaves the hit count at 1.
    ASSERT_TRUE(core::FileManager::write(documentsFile("sync.cache"), std::string("cached"), true));
    core::LogCapture log;
    auto cached = APURLConnection::sendSynchronousRequestWithURL(server.url("/sync"), "sync.cache", 1, false);
    ASSERT_TRUE(cached);
    EXPECT_EQ(vuzoredtest::text(*cached), "cached");
    EXPECT_TRUE(log.contains("APURLConnection: Using cache for URL: " + server.url("/sync") + " currentCacheAge: 0/1"));
    EXPECT_EQ(server.hits("/sync"), 1);

    // The maximum age of 0 rules the file out. Asking for a proxy only logs a line; the request
    // still reaches the server, as the second hit shows.
    auto proxied = APURLConnection::sendSynchronousRequestWithURL(server.url("/sync"), "sync.cache", 0, true);
    EXPECT_TRUE(log.contains("APURLConnection: Proxy support is not implemented"));
    EXPECT_EQ(server.hits("/sync"), 2);
    EXPECT_FALSE(APURLConnection::sendSynchronousRequestWithURL("http://127.0.0.1:1/none"));
}
