// The wizard's position search on the manual clock: which fixes end it, and how it fails.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assistance/BizLocation.h"
#include "core/Clock.h"
#include "core/RunLoop.h"
#include "geo/LocationError.h"
#include "geo/LocationManager.h"
#include "geo/ScriptedLocationProvider.h"

namespace {

using geo::ScriptedLocationProvider;

// Hears "status 0", "moved", "failed" in order.
class Recorder : public BizLocationDelegate {
public:
    // The number is written into the string, so one ordered list shows both which callback came
    // and with what value. The tests tell three endings apart by it: 0 for a fix that was taken, 1
    // for a manager error and 2 for the time-out.
    void locationManagerDidUpdateLocationWithStatus(geo::LocationManager&, int status) override {
        events.push_back("status " + std::to_string(status));
    }
    void locationManagerDidUpdateToLocationFromLocation(geo::LocationManager&, const geo::Location&,
                                                        const std::optional<geo::Location>&) override {
        events.push_back("moved");
    }
    bool implementsDidUpdateToLocationFromLocation() const override { return true; }
    void locationManagerDidFailWithError(geo::LocationManager&, const core::Error&) override { events.push_back("failed"); }
    bool implementsDidFailWithError() const override { return true; }

    std::vector<std::string> events;
};

// Delivers given fixes, each as it is (its own time stamp), at its delay after start.
class FixesProvider : public geo::LocationProvider {
public:
    explicit FixesProvider(std::vector<std::pair<double, geo::Location>> fixes) : fixes_(std::move(fixes)) {}
    // The failure handler is ignored, so a search on this provider can end only by a fix, by the
    // time-out or by being stopped.
    void start(UpdateHandler onUpdate, FailureHandler) override {
        // The timers fire long after this call has returned, so handler and fix are captured by
        // value. The init-capture is needed because C++17 does not let a lambda capture a
        // structured binding by its name.
        for (const auto& [delay, fix] : fixes_)
            timers_.push_back(core::RunLoop::main().schedule(delay, [onUpdate, fix = fix] { onUpdate(fix); }));
    }
    // The timers are cancelled and not merely released, so no fix arrives after a stop even if the
    // run loop holds them too.
    void stop() override {
        for (const auto& timer : timers_) timer->cancel();
        timers_.clear();
    }

private:
    std::vector<std::pair<double, geo::Location>> fixes_;
    std::vector<std::shared_ptr<core::Timer>> timers_;
};

class BizLocationTest : public ::testing::Test {
protected:
    // The clock goes in before a search can schedule anything on it. The permission prompt is
    // answered with yes at once, so no test waits for an answer.
    void SetUp() override {
        clock = core::ManualClock::install();
        geo::LocationAuthorization::setPrompt([](auto answer) { answer(true); });
    }
    // The search goes first, while the clock and the permission it ran with are still in place.
    // The prompt and the given answer are static state and would otherwise reach the next test.
    void TearDown() override {
        search.reset();
        geo::LocationAuthorization::setPrompt(nullptr);
        geo::LocationAuthorization::reset();
    }
    // Replaces the search of an earlier round. Accuracy, time-out and provider are set before the
    // start, since the search begins with them. The recorder is shared between rounds, so a caller
    // that starts twice clears the events itself.
    void start(std::shared_ptr<geo::LocationProvider> provider, float timeout = 20) {
        search = BizLocation::initWithDelegate(recorder);
        search->setDesiredAccuracy(geo::LocationManager::kAccuracyHundredMeters);
        search->setSecondsToTimeoutForLocationSearch(timeout);
        search->setLocationProvider(std::move(provider));
        search->startUpdatingLocation();
        core::RunLoop::main().runUntilIdle();
    }
    void advance(double seconds) {
        clock->advance(seconds);
        core::RunLoop::main().runUntilIdle();
    }
    // The stamp counts from the clock's present time, so the fix has to be made before the clock
    // moves: -60 then gives a fix stamped a minute before the search.
    geo::Location fixAt(double secondsFromNow, double accuracy) const {
        geo::Location fix;
        fix.coordinate = {59.9139, 10.7522};
        fix.horizontalAccuracy = accuracy;
        fix.timestamp = core::Date(clock->now() + secondsFromNow);
        return fix;
    }

    std::shared_ptr<core::ManualClock> clock;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<BizLocation> search;
};

TEST_F(BizLocationTest, OnlyAFreshFixOfAHundredMetresOrBetterEndsTheSearch) {
    struct Case {
        const char* what;
        double stamped;  // seconds from the search's start
        double accuracy;
        bool taken;
    };
    // All the fixes are delivered one second after the start, whatever their stamp. A stamp of 1
    // is therefore brand new on arrival, -1 is two seconds old and -60 is 61 seconds old.
    const std::vector<Case> cases = {
        {"fresh and exact", 1, 10, true},
        {"exactly a hundred metres", 1, 100, true},
        {"coarser", 1, 150, false},
        {"of unknown accuracy", 1, -1, false},
        {"cached from a minute before", -60, 10, false},
        {"a second before, within the clocks' tolerance", -1, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->events.clear();
        start(std::make_shared<FixesProvider>(std::vector<std::pair<double, geo::Location>>{{1, fixAt(c.stamped, c.accuracy)}}));
        advance(1);
        if (c.taken) {
            EXPECT_EQ(recorder->events, (std::vector<std::string>{"status 0", "moved"}));
            ASSERT_TRUE(search->currentLocation());
            EXPECT_EQ(search->currentLocation()->horizontalAccuracy, c.accuracy);
        } else {
            EXPECT_TRUE(recorder->events.empty());
            // A refused fix is not kept as a provisional position either.
            EXPECT_FALSE(search->currentLocation());
        }
        // 1 + 19 seconds reach the limit of 20.
        advance(19);  // the time-out only ends a search that is still waiting
        EXPECT_EQ(recorder->events.back(), c.taken ? "moved" : "status 2");
        EXPECT_EQ(recorder->events.size(), c.taken ? 2u : 1u);
    }
}

TEST_F(BizLocationTest, NoFixInTwentySecondsTimesOut) {
    for (float timeout : {20.0f, 0.0f}) {  // 0 is the default of 20
        SCOPED_TRACE(timeout);
        recorder->events.clear();
        // The fix lies five seconds beyond the limit in both rounds, so only the time-out can end
        // the search.
        start(std::make_shared<ScriptedLocationProvider>(std::vector<ScriptedLocationProvider::Step>{
                  {25, ScriptedLocationProvider::Fix{{59.9, 10.7}, 10}}}),
              timeout);
        // 19.9 and then 0.1 pin the limit from both sides: still silent just before 20, ended at
        // 20.
        advance(19.9);
        EXPECT_TRUE(recorder->events.empty());
        advance(0.1);
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"status 2"}));
        advance(10);  // the late fix is not heard: the manager stopped
        EXPECT_EQ(recorder->events.size(), 1u);
        EXPECT_FALSE(search->locationManager()->isUpdating());
    }
}

// The second error and the good fix come after the search has ended and must add nothing to the
// two events of the first error.
TEST_F(BizLocationTest, AManagerErrorEndsTheSearchOnce) {
    start(std::make_shared<ScriptedLocationProvider>(std::vector<ScriptedLocationProvider::Step>{
        {2, geo::LocationError::make(geo::LocationError::LocationUnknown)},
        {3, geo::LocationError::make(geo::LocationError::LocationUnknown)},
        {4, ScriptedLocationProvider::Fix{{59.9, 10.7}, 10}}}));
    advance(2);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"status 1", "failed"}));
    advance(30);
    EXPECT_EQ(recorder->events.size(), 2u);
}

TEST_F(BizLocationTest, StoppingSilencesTheSearchAndReleasingStopsTheManager) {
    start(std::make_shared<ScriptedLocationProvider>(std::vector<ScriptedLocationProvider::Step>{
        {2, ScriptedLocationProvider::Fix{{59.9, 10.7}, 10}}}));
    search->stopUpdatingLocation();
    // Thirty seconds pass both the fix at 2 and the time-out at 20, so neither may report after a
    // stop.
    advance(30);
    EXPECT_TRUE(recorder->events.empty());

    start(std::make_shared<ScriptedLocationProvider>(std::vector<ScriptedLocationProvider::Step>{
        {2, ScriptedLocationProvider::Fix{{59.9, 10.7}, 10}}}));
    // A weak pointer, so the test itself does not keep the manager alive. It expires only if
    // neither the provider nor a pending timer still owns the manager.
    std::weak_ptr<geo::LocationManager> manager = search->locationManager();
    search.reset();
    EXPECT_TRUE(manager.expired());
    advance(30);
    EXPECT_TRUE(recorder->events.empty());
}

}  // namespace
