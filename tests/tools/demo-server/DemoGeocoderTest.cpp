// The demo's reverse geocoder for the Oslo area, read as the app's HTTP geocoding provider reads it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "demo-server/DemoGeocoder.h"
#include "geo/HTTPGeocodingProvider.h"

namespace {

// Each reply is read back with the provider's own parser, so a row passes only if the demo's JSON
// has the shape the app expects, not merely the right status.
TEST(DemoGeocoder, ThePlacesOfTheOsloAreaAndNothingElse) {
    struct Case {
        const char* latitude;
        const char* longitude;
        int status;
        const char* line;  // the first formatted address line, or none
        const char* city;
    };
    const std::vector<Case> cases = {
        {"59.9139", "10.7522", 200, "Biskop Gunnerus' gate 14", "Oslo"},
        {"59.9128", "10.7440", 200, "Karl Johans gate 22", "Oslo"},
        {"59.917", "10.59", 200, "Bærumsveien 208", "Bekkestua"},
        {"59.745", "10.77", 200, "E6", "Vinterbro"},
        {"60.3913", "5.3221", 200, nullptr, nullptr},  // Bergen
        {"59.9139", "12.5", 200, nullptr, nullptr},
        {"59.9x", "10.75", 400, nullptr, nullptr},
        {"", "10.75", 400, nullptr, nullptr},
        {"91", "10.75", 400, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + "," + c.longitude);
        const auto reply = demo::DemoGeocoder::reply(std::string(c.latitude), std::string(c.longitude));
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
        // The same reference coordinate serves all rows, and the bodies of the 400 replies are
        // parsed too: they must yield no place.
        const auto read = geo::HTTPGeocodingProvider::parseReply(reply.body, {59.9, 10.7});
        // Well-formed coordinates outside the area, such as longitude 12.5, answer 200 with no
        // place, while "59.9x", an empty latitude and 91 answer 400. The parser gives nothing for
        // either kind.
        if (!c.line) {
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        const auto lines = read->formattedAddressLines();
        // front() on an empty list is undefined, so the test stops here instead.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.line);
        EXPECT_EQ(read->locality, c.city);
        EXPECT_EQ(read->countryCode, "NO");
    }
    // An absent parameter is a case of its own beside the empty string in the table.
    EXPECT_EQ(demo::DemoGeocoder::reply(std::nullopt, std::string("10.75")).status, 400);
}

}  // namespace
