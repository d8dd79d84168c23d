/*
 * Tests how the parse controller runs a parser on a thread of its own and reports to its delegate
 * on the main thread. A scripted parser gets a kind, which decides the operations it offers, and
 * the delegate notes the reports as text in the order they come. Control passes from the start to
 * the parse thread and back through the main loop, so a test sees no report until it runs that
 * loop. A controller accepts one start, and a failed or stopped parse ends in a single failure
 * report.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "VuzoRed/APParseController.h"
#include "Recorders.h"
#include "core/Assert.h"
#include "core/RunLoop.h"

using vuzoredtest::bytes;
using vuzoredtest::ScriptedParser;
using Kind = ScriptedParser::Kind;

namespace {

class RecordingDriverDelegate : public APParseControllerDelegate {
public:
    void didFinishParsing() override {
        events.push_back("finish");
        // Combined with the earlier value, so one call on another thread leaves the flag false for
        // good.
        onMainThread = onMainThread && core::RunLoop::main().isCurrentThread();
        // For parsers with a result, the data report still follows this one, so the controller has
        // to stay alive without its owner until both are delivered.
        driver.reset();  // an owner may let the driver go here
    }
    void didFinishParsingData(const core::Value& result) override {
        events.push_back("data(" + vuzoredtest::show(result) + ")");
        onMainThread = onMainThread && core::RunLoop::main().isCurrentThread();
    }
    void didFailParsing() override {
        events.push_back("fail");
        onMainThread = onMainThread && core::RunLoop::main().isCurrentThread();
        driver.reset();
    }

    std::vector<std::string> events;
    bool onMainThread = true;
    std::shared_ptr<APParseController> driver;
};

// Ties a parser, a delegate and a controller together. The weak pointer lets a test see when the
// controller is destroyed without keeping it alive.
struct Parse {
    std::shared_ptr<RecordingDriverDelegate> delegate = std::make_shared<RecordingDriverDelegate>();
    std::shared_ptr<ScriptedParser> parser;
    std::weak_ptr<APParseController> driver;

    explicit Parse(std::shared_ptr<ScriptedParser> p) : parser(std::move(p)) {
        auto made = std::make_shared<APParseController>();
        made->setDelegate(delegate);
        made->setParser(parser);
        delegate->driver = made;  // the delegate is the driver's only owner
        driver = made;
    }
    // Valid until the first finish or failure report: after that the delegate has let go of the
    // controller and lock() may give null.
    void start(const std::string& body) { driver.lock()->startParsingData(bytes(body)); }
    // Ends at the first event, and the data report may come after it, so tests run the loop until
    // idle before they compare the whole list.
    bool waitForReport() {
        return core::RunLoop::main().runUntil([this] { return !delegate->events.empty(); }, 10);
    }
};

}  // namespace

TEST(APParseController, ReportsByParserKindOnTheMainThread) {
    struct Case {
        Kind kind;
        bool succeeds;
        std::vector<std::string> asked;
        std::vector<std::string> events;
    };
    // A bool parser has no result to hand over, so its success is a finish without data. Failures
    // look the same for the three kinds tried.
    const std::vector<Case> cases = {
        {Kind::Object, true, {"object"}, {"finish", "data(feed)"}},
        {Kind::Array, true, {"array"}, {"finish", "data([feed])"}},
        {Kind::ObjectAndArray, true, {"array"}, {"finish", "data([feed])"}},  // array is asked first
        {Kind::Bool, true, {"bool"}, {"finish"}},
        {Kind::Object, false, {"object"}, {"fail"}},
        {Kind::Array, false, {"array"}, {"fail"}},
        {Kind::Bool, false, {"bool"}, {"fail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.front() + (c.succeeds ? " succeeding" : " failing"));
        Parse parse(std::make_shared<ScriptedParser>(c.kind, c.succeeds));
        parse.start("feed");
        EXPECT_TRUE(parse.delegate->events.empty()) << "reported inside the start";
        ASSERT_TRUE(parse.waitForReport());
        core::RunLoop::main().runUntilIdle();
        EXPECT_EQ(parse.parser->asked(), c.asked);
        EXPECT_EQ(parse.delegate->events, c.events);
        EXPECT_TRUE(parse.delegate->onMainThread);
        EXPECT_EQ(parse.parser->threadName(), "APParseController");
        // Waits instead of checking once, because the parse thread may hold its reference for a
        // moment after the report.
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return parse.driver.expired(); }, 10))
            << "the driver outlived its report";
    }
}

TEST(APParseController, SecondStartIsIgnored) {
    Parse parse(std::make_shared<ScriptedParser>(Kind::Bool));
    // Keeps the controller alive past the finish report, so the third start reaches a live object.
    auto driver = parse.driver.lock();
    driver->startParsingData(bytes("one"));
    driver->startParsingData(bytes("two"));
    ASSERT_TRUE(parse.waitForReport());
    // A start after the report is ignored as well, not just one during a running parse: the parser
    // is called once and sees "one".
    driver->startParsingData(bytes("three"));
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(parse.parser->calls(), 1);
    EXPECT_EQ(parse.parser->seenBody(), "one");
    EXPECT_EQ(parse.delegate->events, std::vector<std::string>{"finish"});
}

TEST(APParseController, StopDuringTheParseReportsFailure) {
    auto parser = std::make_shared<ScriptedParser>(Kind::Object);
    // Makes the parser wait inside its operation, so that the stop falls in the middle of the
    // parse.
    parser->hold();
    Parse parse(parser);
    auto driver = parse.driver.lock();
    driver->startParsingData(bytes("long feed"));
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return parser->entered(); }, 10));
    // Fetched before the stop, since parseThread() gives null afterwards and the test still has to
    // wait for this thread to end.
    auto thread = driver->parseThread();
    driver->stopParsingData();
    EXPECT_EQ(driver->parseThread(), nullptr);
    // The parser can now finish its operation, but its outcome no longer counts: the one report is
    // a failure.
    parser->release();
    ASSERT_TRUE(parse.waitForReport());
    // The stopped thread still posts its last reference; the process must not end under it.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return thread->isFinished(); }, 10));
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(parse.delegate->events, std::vector<std::string>{"fail"});
}

TEST(APParseController, TheThreadDoesNotWaitForTheMainThread) {
    Parse parse(std::make_shared<ScriptedParser>(Kind::Bool));
    auto driver = parse.driver.lock();
    driver->startParsingData(bytes("x"));
    auto thread = driver->parseThread();
    ASSERT_NE(thread, nullptr);
    // The main loop does not run here: the thread must still end on its own.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!thread->isFinished() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(thread->isFinished());
    // The thread has ended, yet its report still waits for the main loop, which runs on the next
    // line.
    EXPECT_TRUE(parse.delegate->events.empty());
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(parse.delegate->events, std::vector<std::string>{"finish"});
}

TEST(APParseController, ParserWithoutAnOperationAssertsAndFails) {
    core::Assertions::setMode(core::AssertMode::RecordAndContinue);
    core::Assertions::clearRecorded();
    // This kind offers none of the operations, so the controller has nothing to call. It must
    // assert and still report a failure, or its owner would wait forever.
    Parse parse(std::make_shared<ScriptedParser>(Kind::None));
    parse.start("x");
    ASSERT_TRUE(parse.waitForReport());
    auto recorded = core::Assertions::recorded();
    // Restored before the fatal check below, which could leave the test early and let the
    // recording mode reach later tests.
    core::Assertions::setMode(core::AssertMode::Abort);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].message, "The id<APParserDelegate>parser is missing a protocol method");
    EXPECT_EQ(parse.delegate->events, std::vector<std::string>{"fail"});
}
