/*
 * Wraps a count of seconds in a small value type, so that a point in time isn't mixed up with a
 * duration.
 */
#pragma once

#include <compare>

#include "core/Clock.h"

namespace core {

// An absolute point in time: seconds since 1970-01-01 00:00:00 UTC.
class Date {
public:
    constexpr Date() = default;
    constexpr explicit Date(TimeInterval secondsSince1970) : seconds_(secondsSince1970) {}

    static Date now() { return Date(Clock::shared()->now()); }

    constexpr TimeInterval timeIntervalSince1970() const { return seconds_; }
    constexpr TimeInterval timeIntervalSince(Date other) const { return seconds_ - other.seconds_; }
    constexpr Date addingTimeInterval(TimeInterval seconds) const { return Date(seconds_ + seconds); }

    // Compares the doubles, so the result is a partial ordering: a NaN date is unordered.
    constexpr auto operator<=>(const Date&) const = default;

private:
    TimeInterval seconds_ = 0;
};

}  // namespace core
