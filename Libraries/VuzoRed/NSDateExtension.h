#pragma once

#include <optional>
#include <string>

#include "core/Date.h"

// Date parsing on the shared formatter, and dates kept in the user defaults.
class NSDateExtension {
public:
    // The text parsed with the pattern in the zone (the device's when none) and the locale
    // ("no_NB" when none); nullopt for no text or a text that does not match.
    static std::optional<core::Date> dateFromString(const std::optional<std::string>& text,
                                                    const std::optional<std::string>& timeZone,
                                                    const std::string& dateFormat,
                                                    const std::optional<std::string>& locale = std::nullopt);
    // With the pattern "yyyy-MM-dd'T'HH:mm:ss".
    static std::optional<core::Date> dateFromString(const std::optional<std::string>& text,
                                                    const std::optional<std::string>& timeZone);
    static std::optional<core::Date> dateFromString(const std::optional<std::string>& text);

    // Now, moved forward to the next day whose local weekday number ("e" in "nb_NO") is `weekday`;
    // now itself when today is that day.
    static core::Date dateForNextWeekday(int weekday);

    // Stores now under the key and writes the defaults; an empty key does nothing.
    static void setCurrentDateForKey(const std::string& key);
    // Whole seconds since the date under the key; -1 for an empty key or no date.
    static double secondsSinceDateForKey(const std::string& key);
    // The seconds when 0 or below, else whole minutes.
    static double minutesSinceDateForKey(const std::string& key);
};
