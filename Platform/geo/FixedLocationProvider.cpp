/*
 * Reads a fixed position from text and delivers it as a single fix through the main loop. Each
 * start has its own shared flag, which stop clears, so a fix still queued from an earlier start is
 * dropped.
 */
#include "geo/FixedLocationProvider.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Clock.h"

namespace geo {

FixedLocationProvider::FixedLocationProvider(Coordinate coordinate, Meters accuracy)
    : coordinate_(coordinate), accuracy_(accuracy) {}

std::optional<Coordinate> FixedLocationProvider::parse(std::string_view text, Meters* accuracy) {
    std::vector<double> numbers;
    // Reading stops at a fourth number, which is enough for the count check below to refuse the
    // text.
    while (!text.empty() && numbers.size() < 4) {
        std::size_t comma = text.find(',');
        // strtod needs a terminated string, which a view does not promise.
        std::string piece(text.substr(0, comma));
        char* end = nullptr;
        double number = std::strtod(piece.c_str(), &end);
        if (piece.empty() || *end != '\0') return std::nullopt;
        numbers.push_back(number);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    if (numbers.size() < 2 || numbers.size() > 3) return std::nullopt;
    Coordinate coordinate{numbers[0], numbers[1]};
    if (!coordinate.isValid()) return std::nullopt;
    // Written only once the text is accepted, so a failure leaves the caller's value alone;
    // "52.5,13.4" gives 10.
    if (accuracy) *accuracy = numbers.size() == 3 ? numbers[2] : 10;
    return coordinate;
}

std::optional<Coordinate> FixedLocationProvider::coordinateFromEnvironment(Meters* accuracy) {
    const char* text = std::getenv("SOLVRA_FIXED_LOCATION");
    return text ? parse(text, accuracy) : std::nullopt;
}

void FixedLocationProvider::start(UpdateHandler onUpdate, FailureHandler) {
    stop();
    running_ = std::make_shared<bool>(true);
    Location location;
    location.coordinate = coordinate_;
    location.horizontalAccuracy = accuracy_;
    // Queued, so the handler does not run inside start. The weak pointer lets the flag die with
    // the provider.
    core::dispatchMain([running = std::weak_ptr<bool>(running_), onUpdate, location]() mutable {
        auto alive = running.lock();
        if (!alive || !*alive) return;
        location.timestamp = core::Date::now();
        onUpdate(location);
    });
}

void FixedLocationProvider::stop() {
    if (running_) *running_ = false;
    running_.reset();
}

}  // namespace geo
