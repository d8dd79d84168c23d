/*
 * Answers a reverse geocoding query from a fixed table, without a network call. reply() turns the
 * two texts into numbers, refuses what is no coordinate, then what lies outside the area, and
 * builds the JSON from the table entry with the smallest distance. No state is kept between calls.
 */
#include "demo-server/DemoGeocoder.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace demo {

namespace {

struct Address {
    double latitude;
    double longitude;
    const char* road;
    // Empty for a road without a number; reply() then leaves the JSON field out.
    const char* houseNumber;
    const char* postcode;
    const char* city;
    const char* municipality;
};

constexpr Address kAddresses[] = {
    {59.9127, 10.7436, "Karl Johans gate", "22", "0159", "Oslo", "Oslo"},
    {59.9111, 10.7503, "Jernbanetorget", "1", "0154", "Oslo", "Oslo"},
    {59.9075, 10.7580, "Dronning Eufemias gate", "16", "0191", "Oslo", "Oslo"},
    {59.9139, 10.7522, "Biskop Gunnerus' gate", "14", "0185", "Oslo", "Oslo"},
    {59.9297, 10.7166, "Kirkeveien", "64", "0364", "Oslo", "Oslo"},
    {59.9226, 10.7598, "Trondheimsveien", "2", "0560", "Oslo", "Oslo"},
    {59.9390, 10.7570, "Sandakerveien", "24", "0473", "Oslo", "Oslo"},
    {59.9180, 10.6950, "Drammensveien", "130", "0277", "Oslo", "Oslo"},
    {59.9380, 10.8030, "Ring 3", "", "0594", "Oslo", "Oslo"},
    {59.9180, 10.5880, "Bærumsveien", "208", "1357", "Bekkestua", "Bærum"},
    {59.7400, 10.7700, "E6", "", "1407", "Vinterbro", "Nordre Follo"},
    {60.0150, 11.0400, "Trondheimsvegen", "40", "2050", "Jessheim", "Ullensaker"},
};

// The whole text has to be one number: "59.9x" stops the parse before the end and is refused.
// from_chars also reads "nan" and "inf", and a NaN would slip through the range checks in reply(),
// since its comparisons are false.
std::optional<double> degrees(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    double value = 0;
    const char* end = text->data() + text->size();
    auto [next, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || next != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

loopback::Reply json(const nlohmann::json& body, int status = 200) {
    loopback::Reply reply;
    reply.status = status;
    reply.body = body.dump();
    reply.contentType = "application/json; charset=utf-8";
    return reply;
}

// Seven decimals, as text: 59.9127 becomes "59.9127000".
std::string fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7f", value);
    return text;
}

}  // namespace

std::string DemoGeocoder::endpoint(int port) { return "https://127.0.0.1:" + std::to_string(port) + kPath; }

loopback::Reply DemoGeocoder::reply(const std::optional<std::string>& latitudeText,
                                    const std::optional<std::string>& longitudeText) {
    const auto latitude = degrees(latitudeText);
    const auto longitude = degrees(longitudeText);
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return json({{"error", "Bad coordinate"}}, 400);
    // A place outside the area gets status 200 with an error text, unlike the 400 for a bad
    // coordinate; the bounds themselves count as inside.
    if (*latitude < kSouth || *latitude > kNorth || *longitude < kWest || *longitude > kEast)
        return json({{"error", "Unable to geocode"}});
    // The first round of the loop sets this, as the table is not empty and the distances are
    // finite, so the reads after the loop need no null check.
    const Address* nearest = nullptr;
    double best = std::numeric_limits<double>::max();
    // At latitude 59.9 the cosine is about 0.50, so 0.01 degrees east weighs like 0.005 degrees
    // north.
    const double squeeze = std::cos(*latitude * M_PI / 180);  // a degree east is shorter up here
    for (const auto& address : kAddresses) {
        const double north = address.latitude - *latitude;
        const double east = (address.longitude - *longitude) * squeeze;
        // The square root is left out, since it would not change which entry is nearest.
        const double distance = north * north + east * east;
        if (distance < best) {
            best = distance;
            nearest = &address;
        }
    }
    nlohmann::json place = {{"postcode", nearest->postcode}, {"city", nearest->city},
                            {"municipality", nearest->municipality}, {"county", nearest->municipality},
                            {"country", "Norge"}, {"country_code", "no"}};
    place["road"] = nearest->road;
    if (*nearest->houseNumber) place["house_number"] = nearest->houseNumber;
    return json({{"lat", fixed(nearest->latitude)}, {"lon", fixed(nearest->longitude)}, {"address", place}});
}

}  // namespace demo
