/*
 * Drives a location manager through permission, fixes, errors and shutdown, and checks what its
 * delegate hears. A manual clock and a scripted provider replace real time and real positioning,
 * so a test moves forward only when it advances the clock or drains the main run loop. Permission
 * answers arrive through the run loop, and script steps through the clock; a test that expects
 * fixes therefore drains the loop first and then advances. The recording delegate turns callbacks
 * into short text lines, so whole sequences can be compared at once. The permission prompt is
 * shared by the whole process and is cleared after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "geo/FixedLocationProvider.h"
#include "geo/LocationError.h"
#include "geo/LocationManager.h"
#include "geo/ScriptedLocationProvider.h"

namespace {

using geo::LocationManager;
using geo::ScriptedLocationProvider;

// Writes what it hears as lines such as "fix 59.9,10.7 acc 65 at 3 from -" or "fail 0".
class RecordingDelegate : public geo::LocationManagerDelegate {
public:
    // Times in the recorded lines are counted from this moment, which keeps the expected strings
    // free of absolute dates.
    explicit RecordingDelegate(core::TimeInterval start) : start_(start) {}

    void locationManagerDidUpdateToLocationFromLocation(LocationManager&, const geo::Location& location,
                                                        const std::optional<geo::Location>& previous) override {
        char line[160];
        // The std::to_string temporary lives until the end of the whole call, so its c_str() stays
        // valid while snprintf reads it. The earlier fix's time is cut to whole seconds, and "-"
        // stands for no earlier fix.
        std::snprintf(line, sizeof line, "fix %g,%g acc %g at %g from %s", location.coordinate.latitude,
                      location.coordinate.longitude, location.horizontalAccuracy,
                      location.timestamp.timeIntervalSince1970() - start_,
                      previous ? std::to_string(static_cast<int>(previous->timestamp.timeIntervalSince1970() - start_)).c_str() : "-");
        events.push_back(line);
    }
    void locationManagerDidFailWithError(LocationManager&, const core::Error& error) override {
        events.push_back("fail " + std::to_string(error.code()));
    }
    void locationManagerDidChangeAuthorizationStatus(LocationManager&, geo::AuthorizationStatus status) override {
        events.push_back("status " + std::to_string(static_cast<int>(status)));
    }

    std::vector<std::string> events;

private:
    core::TimeInterval start_;
};

class LocationManagerTest : public ::testing::Test {
protected:
    // The manual clock goes in before anything else, so that the start time and the delegate's
    // offsets are read from it.
    void SetUp() override {
        clock = core::ManualClock::install();
        start = clock->now();
        delegate = std::make_shared<RecordingDelegate>(start);
        manager = LocationManager::create();
        manager->setDelegate(delegate);
    }
    // The prompt is set through a static call and would otherwise outlive the fixture and answer
    // for a later test.
    void TearDown() override { geo::LocationAuthorization::setPrompt(nullptr); }

    // Answers yes within the prompt call itself. The delegate still hears of it only once the run
    // loop has been drained.
    void grant() {
        geo::LocationAuthorization::setPrompt([](auto answer) { answer(true); });
    }

    std::shared_ptr<core::ManualClock> clock;
    core::TimeInterval start = 0;
    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<LocationManager> manager;
};

TEST_F(LocationManagerTest, AScriptDrivesTheDelegateOnTheManualClock) {
    grant();
    // Step times are seconds after the provider's start, and a step is either a fix with its
    // accuracy or an error.
    auto provider = std::make_shared<ScriptedLocationProvider>(std::vector<ScriptedLocationProvider::Step>{
        {1, ScriptedLocationProvider::Fix{{59.9, 10.7}, 65}},
        {2, ScriptedLocationProvider::Fix{{59.90001, 10.7}, 30}},  // about a metre on: filtered
        {3, geo::LocationError::make(geo::LocationError::LocationUnknown)},
        {5, ScriptedLocationProvider::Fix{{59.91, 10.7}, 10}},
        // silence from 5 to 25
        {25, ScriptedLocationProvider::Fix{{60, 11}, 5}},
    });
    manager->setProvider(provider);
    manager->setDesiredAccuracy(LocationManager::kAccuracyHundredMeters);
    manager->setDistanceFilter(10);
    manager->startUpdatingLocation();
    EXPECT_TRUE(delegate->events.empty()) << "nothing is delivered inside start";

    core::RunLoop::main().runUntilIdle();  // the permission prompt
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"status 2"}));
    // The clock stops at each scripted moment: 1, 2, 3 and then 5 seconds. The fix at 2 lies about
    // 1.1 metres from the first, under the 10-metre filter, and leaves no line. The fix at 5 is
    // about 1.1 kilometres away and passes; its "from 1" shows that the filtered fix did not
    // become the previous one.
    clock->advance(1);
    clock->advance(1);
    clock->advance(1);
    clock->advance(2);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"status 2", "fix 59.9,10.7 acc 65 at 1 from -", "fail 0",
                                                          "fix 59.91,10.7 acc 10 at 5 from 1"}));
    // Brings the time to 24, one second short of the next step, so the silence is the script's
    // own.
    clock->advance(19);
    EXPECT_EQ(delegate->events.size(), 4u) << "silence";
    ASSERT_TRUE(manager->location());
    EXPECT_EQ(manager->location()->coordinate.latitude, 59.91);

    // Stopped at 24, then moved on to 34, past the step due at 25, which must not be delivered.
    manager->stopUpdatingLocation();
    clock->advance(10);
    EXPECT_EQ(delegate->events.size(), 4u) << "nothing after stop";
    EXPECT_FALSE(provider->isRunning());

    // Starting again replays the script from the new start.
    manager->startUpdatingLocation();
    // The second start was at 34, so the first step falls due at 35. "from 5" shows that the last
    // delivered fix is kept across a stop.
    clock->advance(1);
    EXPECT_EQ(delegate->events.back(), "fix 59.9,10.7 acc 65 at 35 from 5");
    EXPECT_EQ(provider->startCount(), 2);
}

TEST_F(LocationManagerTest, ADeniedOrUnaskedPermissionFailsWithoutStartingTheProvider) {
    auto provider = std::make_shared<ScriptedLocationProvider>(
        std::vector<ScriptedLocationProvider::Step>{{0, ScriptedLocationProvider::Fix{{1, 2}}}});
    manager->setProvider(provider);

    manager->startUpdatingLocation();  // no prompt installed: not granted, not remembered
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"status 0", "fail 1"}));
    EXPECT_EQ(provider->startCount(), 0);

    // Each attempt is stopped before the next start, so that the next one counts as a new request.
    manager->stopUpdatingLocation();
    geo::LocationAuthorization::setPrompt([](auto answer) { answer(false); });
    manager->startUpdatingLocation();
    core::RunLoop::main().runUntilIdle();
    manager->stopUpdatingLocation();
    manager->startUpdatingLocation();  // remembered: the prompt is not asked again
    core::RunLoop::main().runUntilIdle();
    // The refusal is reported as a status once. The third start adds only another "fail 1", since
    // the answer was remembered.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"status 0", "fail 1", "status 1", "fail 1", "fail 1"}));
    EXPECT_EQ(provider->startCount(), 0);
}

TEST_F(LocationManagerTest, AManagerGoneBeforeItsFixArrivesIsNotCalled) {
    grant();
    auto provider = std::make_shared<ScriptedLocationProvider>(
        std::vector<ScriptedLocationProvider::Step>{{1, ScriptedLocationProvider::Fix{{1, 2}}}});
    manager->setProvider(provider);
    manager->startUpdatingLocation();
    core::RunLoop::main().runUntilIdle();
    // Drops the fixture's reference before the fix due at 1 second. The test still holds the
    // provider, so it can ask afterwards whether it was stopped.
    manager.reset();
    clock->advance(2);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"status 2"}));
    EXPECT_FALSE(provider->isRunning());
}

TEST_F(LocationManagerTest, TheFixedPositionComesFromTheEnvironment) {
    struct Case {
        const char* text;
        bool valid;
        double latitude, longitude, accuracy;
    };
    const std::vector<Case> cases = {
        {"59.9139,10.7522", true, 59.9139, 10.7522, 10}, {"-33.9,18.4,250", true, -33.9, 18.4, 250},
        {"91,0", false, 0, 0, 0},                         {"1", false, 0, 0, 0},
        {"1,2,3,4", false, 0, 0, 0},                      {"a,b", false, 0, 0, 0},
        {"1,,2", false, 0, 0, 0},                         {"", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Starts at 0 so that the 10 expected for the first case can only come from the parser,
        // which supplies it when the text gives no accuracy.
        double accuracy = 0;
        auto coordinate = geo::FixedLocationProvider::parse(c.text, &accuracy);
        ASSERT_EQ(coordinate.has_value(), c.valid) << c.text;
        // A rejected text leaves an empty optional, which must not be dereferenced below.
        if (!c.valid) continue;
        EXPECT_EQ(coordinate->latitude, c.latitude);
        EXPECT_EQ(coordinate->longitude, c.longitude);
        EXPECT_EQ(accuracy, c.accuracy);
    }

    grant();
    // No provider is set on this manager, so the position comes from the environment. The variable
    // stays set until the run loop has been drained, and is then removed so that the second
    // manager below finds no position.
    setenv("SOLVRA_FIXED_LOCATION", "59.9139,10.7522,65", 1);
    manager->startUpdatingLocation();
    core::RunLoop::main().runUntilIdle();
    unsetenv("SOLVRA_FIXED_LOCATION");
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"status 2", "fix 59.9139,10.7522 acc 65 at 0 from -"}));

    auto other = LocationManager::create();
    other->setDelegate(delegate);
    other->startUpdatingLocation();
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(delegate->events.back(), "fail 0") << "no position set";
}

}  // namespace
