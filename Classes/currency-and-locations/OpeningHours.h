#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Date.h"
#include "core/Value.h"

class LocationFeedRow;

// The opening hours of a tab-separated feed record: normal hours, and hours for a
// summer period that recurs every year. An hours string is a list of items
// "day:HH:MM:HH:MM" separated by ","; an item with fewer than five fields is a closed
// day, an item that starts with no day code is a free-text message.
class OpeningHours {
public:
    // Time text and the day keys that have it, in the order the items come.
    struct WeekDayGroups {
        std::vector<std::pair<std::string, std::vector<std::string>>> groups;
        std::optional<std::string> freeText;  // the last free-text item
    };

    explicit OpeningHours(const core::Value::Dictionary& record);
    // The four hours columns of a feed row.
    explicit OpeningHours(const LocationFeedRow& row);

    const std::string& openingHoursSourceString() const { return openingHoursSourceString_; }
    const std::string& summerOpeningHoursSourceString() const { return summerOpeningHoursSourceString_; }
    const std::string& holidayOpeningHoursSourceString() const { return holidayOpeningHoursSourceString_; }
    const std::string& summerTimeDurationSourceString() const { return summerTimeDurationSourceString_; }

    // The lines to show; built on the first read that has any and kept. nullopt when
    // the chosen hours string is empty.
    std::optional<std::string> summary() const;
    std::optional<std::string> holidaySummary() const { return buildHolidaySummary(); }
    // A summary of the summary (for logs).
    std::string description() const;

    std::optional<std::string> buildSummary() const;
    std::optional<std::string> buildHolidaySummary() const { return std::nullopt; }
    // Whether today lies in the summer period; false when there is none.
    bool shouldShowSummerTimes() const;
    static std::string buildSummaryFromSourceString(const std::string& source);
    static WeekDayGroups buildOpeningHrsToWeekDayDictFromStringArray(const std::vector<std::string>& items);
    static std::string buildSummaryFromOpeningHrsToWeekDayDict(const WeekDayGroups& groups);
    // Both ends count; a period whose end comes before its start runs over the new year.
    static bool isDateWithinPeriod(core::Date date, int periodBeginMonth, int periodBeginDay, int periodEndMonth,
                                   int periodEndDay);
    // The day key of a day code ("2" is "MondayKey"), or nullptr.
    static const std::string* dayKeyForCode(const std::string& code);

private:
    std::string openingHoursSourceString_;
    std::string summerOpeningHoursSourceString_;
    std::string holidayOpeningHoursSourceString_;
    std::string summerTimeDurationSourceString_;
    mutable std::mutex mutex_;
    mutable std::optional<std::string> summary_;
};
