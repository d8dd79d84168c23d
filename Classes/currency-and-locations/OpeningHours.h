#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Date.h"
#include "core/Value.h"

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

    // The hours texts of a record, kept by the hours.
    explicit OpeningHours(const core::Value::Dictionary& record);
    // Hours over texts that their owner keeps, unchanged and in place, for as long as the hours.
    OpeningHours(std::string_view hours, std::string_view summerHours, std::string_view holidayHours,
                 std::string_view summerPeriod);
    OpeningHours(const OpeningHours&) = delete;
    OpeningHours& operator=(const OpeningHours&) = delete;

    std::string_view openingHoursSourceString() const { return openingHoursSourceString_; }
    std::string_view summerOpeningHoursSourceString() const { return summerOpeningHoursSourceString_; }
    std::string_view holidayOpeningHoursSourceString() const { return holidayOpeningHoursSourceString_; }
    std::string_view summerTimeDurationSourceString() const { return summerTimeDurationSourceString_; }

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
    static std::string buildSummaryFromSourceString(std::string_view source);
    static WeekDayGroups buildOpeningHrsToWeekDayDictFromStringArray(const std::vector<std::string>& items);
    static std::string buildSummaryFromOpeningHrsToWeekDayDict(const WeekDayGroups& groups);
    // Both ends count; a period whose end comes before its start runs over the new year.
    static bool isDateWithinPeriod(core::Date date, int periodBeginMonth, int periodBeginDay, int periodEndMonth,
                                   int periodEndDay);
    // The day key of a day code ("2" is "MondayKey"), or nullptr.
    static const std::string* dayKeyForCode(const std::string& code);

private:
    // The record's texts one after the other; empty for hours over their owner's texts.
    std::string ownTexts_;
    std::string_view openingHoursSourceString_;
    std::string_view summerOpeningHoursSourceString_;
    std::string_view holidayOpeningHoursSourceString_;
    std::string_view summerTimeDurationSourceString_;
    mutable std::mutex mutex_;
    mutable std::optional<std::string> summary_;
};
