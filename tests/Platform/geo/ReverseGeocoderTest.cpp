/*
 * Checks looking up an address for a coordinate, from the request sent over HTTP to the answer
 * handed to a delegate. The fixture tests talk to a local test server, whose replies are good,
 * broken, slow or missing, while the last two tests use a scripted provider or none. Answers
 * arrive through the main run loop or when the manual clock is advanced, so a test has to drive
 * one of them before it looks at the delegate. The delegate counts its calls, which exposes a
 * second answer or one that comes after cancelling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "geo/GeocodingError.h"
#include "geo/HTTPGeocodingProvider.h"
#include "geo/ReverseGeocoder.h"
#include "geo/ScriptedGeocodingProvider.h"
#include "support/TestServer.h"

namespace {

using geo::ReverseGeocoder;
using testsupport::TestReply;
using testsupport::TestServer;

// Keeps the last placemark and the last error side by side. Neither callback clears the other's
// field, so a test that reuses the delegate still sees the earlier outcome.
class RecordingDelegate : public geo::ReverseGeocoderDelegate {
public:
    void reverseGeocoderDidFindPlacemark(ReverseGeocoder&, const geo::Placemark& found) override {
        placemark = found;
        ++calls;
    }
    void reverseGeocoderDidFailWithError(ReverseGeocoder&, const core::Error& failure) override {
        error = failure;
        ++calls;
    }
    std::optional<geo::Placemark> placemark;
    std::optional<core::Error> error;
    // Counts successes and failures together, so waiting for it to leave zero ends on either
    // outcome.
    int calls = 0;
};

// The position differs from the requested one in the seventh decimal, and the country code is in
// lower case, so the tests can tell a value taken from the reply from one echoed or left
// unconverted.
const char* kReply = R"({"place_id":1,"lat":"59.9133301","lon":"10.7389701","display_name":"x",
  "address":{"house_number":"1","road":"Karl Johans gate","city":"Oslo","municipality":"Oslo",
  "state":"Oslo","postcode":"0154","country":"Norge","country_code":"no"}})";

class ReverseGeocoderTest : public ::testing::Test {
protected:
    // Sets the delegate before starting so that no answer can be missed. The caller must hold on
    // to the returned pointer for as long as it wants an answer, because dropping a geocoder ends
    // its look-up.
    std::shared_ptr<ReverseGeocoder> start(geo::Coordinate coordinate, const std::string& path = "/reverse") {
        auto url = core::URL::parse(server.url(path));
        auto geocoder = ReverseGeocoder::create(coordinate, std::make_shared<geo::HTTPGeocodingProvider>(*url, 5));
        geocoder->setDelegate(delegate);
        geocoder->start();
        return geocoder;
    }
    // Returns false when the time runs out without a call. The condition reads the delegate member
    // afresh on each check, so it also works after a test has replaced the delegate.
    bool runUntilAnswered(double seconds = 10) {
        return core::RunLoop::main().runUntil([&] { return delegate->calls > 0; }, seconds);
    }

    TestServer server;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(ReverseGeocoderTest, FindsThePlacemarkOfACoordinate) {
    auto reply = TestReply::text(kReply);
    reply.contentType = "application/json";
    server.route("/reverse", reply);
    auto geocoder = start({59.91333, 10.73897});
    // Asked before the run loop gets a turn, while the look-up is still open.
    EXPECT_TRUE(geocoder->isQuerying());
    ASSERT_TRUE(runUntilAnswered());
    // Prints the error's description if the look-up failed, since the missing placemark alone
    // would not say why.
    ASSERT_TRUE(delegate->placemark) << (delegate->error ? delegate->error->description() : "");
    EXPECT_FALSE(geocoder->isQuerying());
    const auto& place = *delegate->placemark;
    EXPECT_EQ(place.thoroughfare, "Karl Johans gate");
    EXPECT_EQ(place.subThoroughfare, "1");
    EXPECT_EQ(place.postalCode, "0154");
    EXPECT_EQ(place.locality, "Oslo");
    EXPECT_EQ(place.countryCode, "NO");
    // The requested latitude was 59.91333, which is 1e-7 away. A tolerance of 1e-9 therefore
    // proves that the placemark carries the position from the reply.
    EXPECT_NEAR(place.coordinate.latitude, 59.9133301, 1e-9);

    auto address = place.addressDictionary();
    EXPECT_EQ(*address["ZIP"].asString(), "0154");
    EXPECT_EQ(*address["City"].asString(), "Oslo");
    EXPECT_EQ(*address["SubAdministrativeArea"].asString(), "Oslo");
    const auto* lines = address["FormattedAddressLines"].asArray();
    ASSERT_TRUE(lines);
    // The reply's separate fields become three lines: the road followed by the house number, the
    // postcode followed by the city, and the country. The size is asserted first because the lines
    // are then read by index.
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_EQ(*(*lines)[0].asString(), "Karl Johans gate 1");
    EXPECT_EQ(*(*lines)[1].asString(), "0154 Oslo");
    EXPECT_EQ(*(*lines)[2].asString(), "Norge");

    auto request = server.lastRequest("/reverse");
    // Coordinates are sent with seven decimals, so 59.91333 becomes 59.9133300 and the padding
    // zeros are part of the match.
    EXPECT_NE(request.target.find("lat=59.9133300"), std::string::npos) << request.target;
    EXPECT_NE(request.target.find("lon=10.7389700"), std::string::npos) << request.target;
    EXPECT_NE(request.target.find("format=jsonv2"), std::string::npos) << request.target;
}

TEST_F(ReverseGeocoderTest, ErrorsAndGarbageFailThroughTheDelegate) {
    struct Case {
        const char* what;
        TestReply reply;
        long code;
    };
    // Only the HTTP status 500 counts as a network failure here. A well-formed reply with an error
    // member means there is no result, and whatever cannot be read as an address is a bad reply.
    const std::vector<Case> cases = {
        {"no address there", TestReply::text(R"({"error":"Unable to geocode"})"), geo::GeocodingError::NoResult},
        {"server error", TestReply::text("oops", 500), geo::GeocodingError::Network},
        {"not JSON", TestReply::text("\x01\xff<html>garbage"), geo::GeocodingError::BadReply},
        {"JSON without an address", TestReply::text(R"([1,2,3])"), geo::GeocodingError::BadReply},
        {"address not an object", TestReply::text(R"({"address":"Oslo"})"), geo::GeocodingError::BadReply},
        {"too large", TestReply::text(std::string(2 * 1024 * 1024, '{')), geo::GeocodingError::BadReply},
    };
    for (const auto& c : cases) {
        // A fresh delegate brings the count back to zero; otherwise the wait below would end at
        // once on the previous case's answer.
        delegate = std::make_shared<RecordingDelegate>();
        // The case's index in the table gives it a path of its own, such as /reverse/0. The
        // subtraction works only because c is a reference into the vector, not a copy.
        std::string path = "/reverse/" + std::to_string(&c - cases.data());
        server.route(path, c.reply);
        auto geocoder = start({1, 2}, path);
        ASSERT_TRUE(runUntilAnswered()) << c.what;
        EXPECT_FALSE(delegate->placemark) << c.what;
        ASSERT_TRUE(delegate->error) << c.what;
        EXPECT_EQ(delegate->error->domain(), geo::GeocodingError::kDomain) << c.what;
        EXPECT_EQ(delegate->error->code(), c.code) << c.what;
        EXPECT_EQ(delegate->calls, 1) << c.what;
    }
}

TEST_F(ReverseGeocoderTest, ASlowServerTimesOutOnTheManualClockWithoutBlocking) {
    auto hang = TestReply::text("");
    hang.delivery = TestReply::Delivery::Hang;
    server.route("/slow", hang);
    // Installed before the look-up starts, so that its timeout is measured on this clock and no
    // real seconds have to pass.
    auto clock = core::ManualClock::install();
    auto geocoder = start({1, 2}, "/slow");
    // Waits until the request has reached the server, so the timeout hits a look-up that is really
    // under way.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return server.hits("/slow") > 0; }, 10));
    EXPECT_EQ(delegate->calls, 0);
    // Moves past the limit of 5 that start() gives the provider. The timeout is then reported as a
    // network error.
    clock->advance(6);
    ASSERT_TRUE(runUntilAnswered());
    ASSERT_TRUE(delegate->error);
    EXPECT_EQ(delegate->error->code(), geo::GeocodingError::Network);
    server.releaseHungReplies();
}

TEST_F(ReverseGeocoderTest, ACancelledLookUpIsNeverAnswered) {
    auto slow = TestReply::text(kReply);
    // A trickled reply is still on its way when cancel() is called, so there is an answer left to
    // suppress.
    slow.delivery = TestReply::Delivery::Trickle;
    server.route("/reverse", slow);
    auto geocoder = start({1, 2});
    geocoder->cancel();
    EXPECT_FALSE(geocoder->isQuerying());
    // Here running out of time is the success: half a second goes by without a call.
    EXPECT_FALSE(core::RunLoop::main().runUntil([&] { return delegate->calls > 0; }, 0.5));

    // A geocoder dropped while querying is not called either.
    auto dropped = start({1, 2});
    dropped.reset();
    EXPECT_FALSE(core::RunLoop::main().runUntil([&] { return delegate->calls > 0; }, 0.5));
}

TEST(ScriptedGeocoding, AnswersInOrderAfterTheirDelays) {
    auto clock = core::ManualClock::install();
    auto provider = std::make_shared<geo::ScriptedGeocodingProvider>();
    geo::Placemark place;
    place.locality = "Bergen";
    // The first answer is due after 2 seconds; the second has no delay. Answers are used up in the
    // order they were queued, whatever coordinate is asked for.
    provider->enqueue(place, 2);
    provider->enqueue(geo::GeocodingError::make(geo::GeocodingError::Network));
    auto delegate = std::make_shared<RecordingDelegate>();

    auto first = ReverseGeocoder::create({60.39, 5.32}, provider);
    first->setDelegate(delegate);
    first->start();
    // One second of the two has passed, so nothing may arrive yet. The next step reaches exactly
    // 2, which must be enough, and the answer comes from advancing the clock without running the
    // loop.
    clock->advance(1);
    EXPECT_EQ(delegate->calls, 0);
    clock->advance(1);
    ASSERT_TRUE(delegate->placemark);
    EXPECT_EQ(delegate->placemark->locality, "Bergen");
    EXPECT_EQ(first->placemark(), delegate->placemark);

    auto second = ReverseGeocoder::create({0, 0}, provider);
    second->setDelegate(delegate);
    second->start();
    // Even an answer without a delay is delivered by the run loop, so it needs this turn before
    // the error can be checked.
    core::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(delegate->error);
    EXPECT_EQ(delegate->error->code(), geo::GeocodingError::Network);

    auto third = ReverseGeocoder::create({0, 0}, provider);
    third->setDelegate(delegate);
    third->start();
    third->cancel();
    core::RunLoop::main().runUntilIdle();
    // One placemark and one error make two calls. The cancelled look-up adds none, yet the
    // provider still recorded its request, hence three requests.
    EXPECT_EQ(delegate->calls, 2);
    EXPECT_EQ(provider->requested().size(), 3u);
}

TEST(ScriptedGeocoding, WithoutAServiceTheLookUpFails) {
    // The variable must be gone before create() is called without a provider, or a value set on
    // the machine running the test could supply a service.
    unsetenv("SOLVRA_GEOCODER");
    auto delegate = std::make_shared<RecordingDelegate>();
    auto geocoder = ReverseGeocoder::create({0, 0});
    geocoder->setDelegate(delegate);
    geocoder->start();
    core::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(delegate->error);
    EXPECT_EQ(delegate->error->code(), geo::GeocodingError::Unavailable);
}

}  // namespace
