/*
 * Writes dates as UTC text and reads the ISO form back. Both writers rely on split() to break a
 * date into calendar fields and milliseconds, and use a fixed 1970 text when it cannot. The reader
 * moves one position through the text with small helpers that stop at the first mismatch, then
 * checks the ranges before building the time.
 */
#include "core/detail/IsoDate.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace core::detail {

namespace {

struct Parts {
    std::tm fields{};
    int milliseconds = 0;
    bool valid = false;
};

Parts split(Date date) {
    Parts parts;
    double seconds = date.timeIntervalSince1970();
    // Refuses NaN, infinities and huge values before the cast to time_t, which is undefined for a
    // value that does not fit.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e14) return parts;
    // Rounding down keeps the milliseconds non-negative before 1970: -0.25 becomes second -1 plus
    // 750 ms.
    double whole = std::floor(seconds);
    long long milliseconds = std::llround((seconds - whole) * 1000.0);
    // A fraction such as 0.9996 rounds to 1000 ms and must carry into the next second.
    if (milliseconds == 1000) {
        whole += 1;
        milliseconds = 0;
    }
    std::time_t time = static_cast<std::time_t>(whole);
    if (!gmtime_r(&time, &parts.fields)) return parts;
    parts.milliseconds = static_cast<int>(milliseconds);
    parts.valid = true;
    return parts;
}

// Requires exactly width digits. They are checked first because from_chars alone would accept a
// minus sign or stop early. On failure neither position nor value changes.
bool readNumber(std::string_view text, size_t& position, size_t width, int& value) {
    if (position + width > text.size()) return false;
    for (size_t k = 0; k < width; ++k) {
        char c = text[position + k];
        if (c < '0' || c > '9') return false;
    }
    std::from_chars(text.data() + position, text.data() + position + width, value);
    position += width;
    return true;
}

bool expect(std::string_view text, size_t& position, char c) {
    if (position >= text.size() || text[position] != c) return false;
    ++position;
    return true;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be within 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

std::string isoDateText(Date date) {
    Parts parts = split(date);
    if (!parts.valid) return "1970-01-01T00:00:00Z";
    char buffer[64];
    const std::tm& t = parts.fields;
    if (parts.milliseconds == 0) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.tm_year + 1900, t.tm_mon + 1,
                      t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.tm_year + 1900, t.tm_mon + 1,
                      t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, parts.milliseconds);
    }
    return buffer;
}

std::optional<Date> parseIsoDate(std::string_view text) {
    size_t position = 0;
    int year, month, day, hour, minute, second;
    if (!readNumber(text, position, 4, year) || !expect(text, position, '-') ||
        !readNumber(text, position, 2, month) || !expect(text, position, '-') ||
        !readNumber(text, position, 2, day) || !expect(text, position, 'T') ||
        !readNumber(text, position, 2, hour) || !expect(text, position, ':') ||
        !readNumber(text, position, 2, minute) || !expect(text, position, ':') ||
        !readNumber(text, position, 2, second)) {
        return std::nullopt;
    }
    double fraction = 0;
    if (position < text.size() && text[position] == '.') {
        size_t start = position++;
        while (position < text.size() && text[position] >= '0' && text[position] <= '9') ++position;
        if (position == start + 1) return std::nullopt;
        // The substring starts at the dot, so ".25" becomes "0.25".
        std::string digits = "0" + std::string(text.substr(start, position - start));
        std::from_chars(digits.data(), digits.data() + digits.size(), fraction);
    }
    if (!expect(text, position, 'Z') || position != text.size()) return std::nullopt;
    // The order matters: the month is checked before daysInMonth() uses it. A leap second, 60, is
    // refused.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59) {
        return std::nullopt;
    }
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // timegm reads the fields as UTC; mktime would apply the local time zone.
    std::time_t time = timegm(&fields);
    return Date(static_cast<double>(time) + fraction);
}

// Milliseconds are dropped, not rounded into the seconds.
std::string readableDateText(Date date) {
    Parts parts = split(date);
    if (!parts.valid) return "1970-01-01 00:00:00 +0000";
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &parts.fields);
    return buffer;
}

}  // namespace core::detail
