/*
 * Checks hashing, UUIDs and XOR, then distances, bearings, headings and unit conversions on
 * coordinates, mostly against fixed expected values. The tests are independent of each other and
 * share no fixture; the only file used is a small one written for the file hash. Direction letters
 * are Norwegian, so Ø is east and V is west.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "VuzoRed/APCrypto.h"
#include "VuzoRed/APDevice.h"
#include "VuzoRed/APLocation.h"
#include "core/FileManager.h"

namespace {

using Coordinate = APLocation::Coordinate;

// The string hash comes back in upper case and the file hash in lower case, so the two cannot be
// compared directly even for the same content. A file that cannot be read yields a fixed error
// text in place of a hash.
TEST(APCryptoTest, MD5Vectors) {
    EXPECT_EQ(APCrypto::md5ForString(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(APCrypto::md5ForString("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(APCrypto::md5ForString(std::string("abc\0def", 7)), "900150983CD24FB0D6963F7D28E17F72");  // up to the zero byte
    EXPECT_EQ(APCrypto::md5ForString("Ø"), "DD3D5EB0013C3BDE1E0DC0F80A071555");

    std::string path = core::FileManager::documentsDirectory() + "/abc.txt";
    ASSERT_TRUE(core::FileManager::write(path, std::string_view("abc"), false));
    EXPECT_EQ(APCrypto::md5ForFileAtPath(path), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(APCrypto::md5ForFileAtPath(path + ".missing"), "ERROR GETTING FILE MD5");
}

TEST(APCryptoTest, UUIDsAreNewEachTime) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        std::string uuid = APCrypto::stringWithUUID();
        EXPECT_EQ(uuid.size(), 36u);
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 20u);
}

TEST(APCryptoTest, XORIsItsOwnInverseAndAnEmptyKeyChangesNothing) {
    std::string once = APCrypto::stringByPerformingXOR("Hello, Ålesund", "k3y");
    EXPECT_NE(once, "Hello, Ålesund");
    EXPECT_EQ(APCrypto::stringByPerformingXOR(once, "k3y"), "Hello, Ålesund");
    // A space is 0x20, the bit that separates upper from lower case in ASCII: 0x41 becomes 0x61.
    // Both letters change, which shows that a short key is repeated along the text.
    EXPECT_EQ(APCrypto::stringByPerformingXOR("AB", " "), "ab");
    EXPECT_EQ(APCrypto::stringByPerformingXOR("text", ""), "text");
}

// A cosine above 1 would make acos return NaN, so the value has to be limited before it is used.
// The result must then be exactly 0, not merely close.
TEST(APLocationTest, DistanceOfAPointToItselfIsZero) {
    // Several of these carry the cosine a hair past 1 in single precision.
    const Coordinate points[] = {{59.9139, 10.7522}, {54.6872, 25.2797}, {89.9999, 0},    {0, 0},
                                 {-33.8688, 151.2093}, {60.39299, 5.32415}, {-90, 180}, {56.9496, 24.1052}};
    for (const auto& p : points) {
        float distance = APLocation::distanceFromCoordinate(p, p);
        EXPECT_FALSE(std::isnan(distance)) << p.latitude << "," << p.longitude;
        EXPECT_EQ(distance, 0.0f) << p.latitude << "," << p.longitude;
    }
}

TEST(APLocationTest, DistancesBetweenPoints) {
    struct Case {
        Coordinate from;
        Coordinate to;
        float km;
    };
    // The last two rows agree with each other: 20037.39 km over 180 degrees is 111.32 km for one
    // degree.
    const Case cases[] = {
        {{59.9139, 10.7522}, {60.39299, 5.32415}, 305.32f},  // Oslo to Bergen
        {{0, 0}, {0, 180}, 20037.39f},                         // half the equator: the cosine is -1
        {{0, 0}, {1, 0}, 111.32f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(APLocation::distanceFromCoordinate(c.from, c.to), c.km, 0.05) << c.km;
        // The distance must not depend on which point comes first.
        EXPECT_NEAR(APLocation::distanceFromCoordinate(c.to, c.from), c.km, 0.05) << c.km;
    }
}

TEST(APLocationTest, HeadingTable) {
    struct Case {
        float degrees;
        std::optional<std::string> text;
    };
    // Each sector spans 45 degrees and includes its upper bound: 23 is still N, 23.5 is NØ, and 68
    // is the last NØ. N takes both ends, above 338 and up to 23. Outside 0 to 360, and for NaN,
    // there is no text.
    const Case cases[] = {
        {0, "N"},    {23, "N"},     {23.5f, "NØ"}, {68, "NØ"},   {68.5f, "Ø"},  {113, "Ø"},
        {158, "SØ"}, {203, "S"},    {248, "SV"},   {293, "V"},   {338, "NV"},   {338.5f, "N"},
        {360, "N"},  {361, std::nullopt}, {-1, std::nullopt}, {NAN, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(APLocation::headingStringFromDegree(c.degrees), c.text) << c.degrees;
}

// Bearings come from the plain differences in degrees. A great-circle bearing would give about
// 89.91 for the second point, well outside the tolerance.
TEST(APLocationTest, BearingsToTheFourQuarters) {
    const Coordinate origin{10, 10};
    EXPECT_NEAR(APLocation::angleFromCoordinate(origin, {11, 10}), 0, 1e-4);
    EXPECT_NEAR(APLocation::angleFromCoordinate(origin, {10, 11}), 90, 1e-4);
    EXPECT_NEAR(APLocation::angleFromCoordinate(origin, {9, 10}), 180, 1e-4);
    EXPECT_NEAR(APLocation::angleFromCoordinate(origin, {10, 9}), 270, 1e-4);
    EXPECT_NEAR(APLocation::angleFromCoordinate(origin, {11, 11}), 45, 1e-4);
}

TEST(APLocationTest, DegreesMinutesSeconds) {
    // Parts are cut, not rounded: 0.7522 degrees is 45.132 minutes, and 0.132 minutes is 7.92
    // seconds, shown as 7.
    EXPECT_EQ(APLocation::dmsStringFromCoordinate({59.9139, 10.7522}), "N 59° 54' 50\", Ø 10° 45' 7\"");
    EXPECT_EQ(APLocation::dmsStringFromCoordinate({-33.5, -70.25}), "S 33° 30' 0\", V 70° 15' 0\"");
    // Only values above zero count as north or east, so zero falls to S and V.
    EXPECT_EQ(APLocation::dmsStringFromCoordinate({0, 0}), "S 0° 0' 0\", V 0° 0' 0\"");
}

TEST(APLocationTest, ConversionsAndCapabilities) {
    EXPECT_FLOAT_EQ(APLocation::kilometersForLatitude(2), 222.65f);
    EXPECT_FLOAT_EQ(APLocation::latitudeForKilometeres(111.325), 1);
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is 111.325 *
    // 0.5 = 55.6625 km.
    EXPECT_NEAR(APLocation::kilometersForLongitude(1, 60), 55.6625f, 1e-3);
    EXPECT_NEAR(APLocation::longitudeForKilometers(55.6625, 60), 1, 1e-5);
    EXPECT_FLOAT_EQ(APLocation::nauticalMilesFromKm(3.704), 2);
    EXPECT_FLOAT_EQ(APLocation::kmFromNauticalMiles(2), 3.704f);
    EXPECT_FALSE(APLocation::hasLocationCapabilities("iPod touch"));
    EXPECT_FALSE(APLocation::hasLocationCapabilities(""));
    EXPECT_TRUE(APLocation::hasLocationCapabilities("iPhone"));
    EXPECT_TRUE(APDevice::isMultitaskingSupported());
}

}  // namespace
