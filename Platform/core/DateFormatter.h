#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Date.h"

namespace core {

// Formats and parses Dates by an ICU date pattern ("dd.MM.yyyy HH:mm",
// "yyyy-MM-dd'T'HH:mm:ss", "EEE, dd LLL yyyy HH:mm:ss zzz", "e", ...) in a locale and
// a time zone. Parsing is strict: the whole text must match the pattern and name a
// real date (no 31 February). The time zone is the device's (TZ) unless set.
//
// One formatter is used from one thread at a time; separate formatters are independent.
class DateFormatter {
public:
    explicit DateFormatter(std::string_view pattern = "yyyy-MM-dd'T'HH:mm:ss", std::string_view localeIdentifier = "en_US");
    ~DateFormatter();
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    const std::string& pattern() const;
    void setPattern(std::string_view pattern);
    const std::string& localeIdentifier() const;
    void setLocaleIdentifier(std::string_view identifier);
    // An Olson name ("Europe/Oslo") or "GMT"/"UTC"; an unknown name gives GMT.
    std::string timeZone() const;
    void setTimeZone(std::string_view identifier);
    bool isLenient() const;
    void setLenient(bool lenient);

    std::string stringFromDate(Date date) const;
    std::optional<Date> dateFromString(std::string_view text) const;

    // The zone the device is set to: TZ when set, else the system's.
    static std::string deviceTimeZone();

    // Feed dates: RFC 822 as RSS writes them ("Tue, 14 Nov 2023 22:13:20 GMT", also
    // with a numeric zone "+0100" and without the weekday or the seconds) and RFC 3339
    // as Atom does ("2023-11-14T22:13:20Z", "...T23:13:20.5+01:00").
    static std::optional<Date> dateFromRFC822String(std::string_view text);
    static std::optional<Date> dateFromRFC3339String(std::string_view text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace core
