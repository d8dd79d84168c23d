/*
 * Turns the hours strings of a place into the lines to show. The constructors only set four views,
 * over the record's texts joined in one string or over the caller's texts; no hours are parsed
 * until a summary is asked for. The build then picks the summer or the normal string, splits it
 * into items, groups the days that share a time text and writes one line per group. summary()
 * fills its cache inside a const method, so a mutex guards it.
 */
#include "OpeningHours.h"

#include <array>
#include <map>

#include "core/Calendar.h"
#include "core/Scanner.h"
#include "core/Substrings.h"
#include "core/UTF16.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "LocationRecordValue.h"
#include "VuzoRed/NSStringExtension.h"
#include "VuzoRed/NSStringRM.h"

namespace {

// An item whose first field is not one of these codes is taken as free text, so adding or removing
// a code changes how feed items are read.
const std::map<std::string, std::string>& dayCodes() {
    static const std::map<std::string, std::string> codes = {
        {"1", "SundayKey"},   {"2", "MondayKey"}, {"3", "TuesdayKey"},      {"4", "WednesdayKey"},
        {"5", "ThursdayKey"}, {"6", "FridayKey"}, {"7", "SaturdayKey"},     {"j", "ChristmasEveKey"},
        {"n", "NewYearsEveKey"},
    };
    return codes;
}

// Text without a number to scan gives 0.
int wholeNumber(const std::string& text) {
    core::Scanner scanner(text);
    return scanner.scanInt().value_or(0);
}

// Not a true day count, only a number that sorts dates within a year: no month has more than 31
// days, so 31 January (62) still comes before 1 February (63).
int dayOfYear(int month, int day) { return month * 31 + day; }

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
}

}  // namespace

namespace {

// Made once: the longer keys would otherwise be allocated for every record.
const std::string kHoursKey = "OPENINGHOURS";
const std::string kSummerHoursKey = "OPENINGHOURS_SUMMER";
const std::string kHolidayHoursKey = "OPENINGHOURS_HOLIDAY";
const std::string kSummerPeriodKey = "SUMMERTIME_DURATION";

}  // namespace

OpeningHours::OpeningHours(const core::Value::Dictionary& record) {
    // Text i runs from ends[i] to ends[i + 1], and ends[0] stays 0. Lengths 10, 0 and 5 give 0,
    // 10, 10, 15; a missing key adds nothing and gets an empty view.
    std::array<std::size_t, 5> ends{};
    std::size_t next = 1;
    for (const std::string* key : {&kHoursKey, &kSummerHoursKey, &kHolidayHoursKey, &kSummerPeriodKey}) {
        ownTexts_ += LocationRecordValue::text(record, *key).value_or("");
        ends[next++] = ownTexts_.size();
    }
    // The views are cut after the last append, because a growing ownTexts_ may move its bytes.
    const std::string_view texts(ownTexts_);
    auto part = [&](std::size_t index) { return texts.substr(ends[index], ends[index + 1] - ends[index]); };
    openingHoursSourceString_ = part(0);
    summerOpeningHoursSourceString_ = part(1);
    holidayOpeningHoursSourceString_ = part(2);
    summerTimeDurationSourceString_ = part(3);
}

OpeningHours::OpeningHours(std::string_view hours, std::string_view summerHours, std::string_view holidayHours,
                           std::string_view summerPeriod)
    : openingHoursSourceString_(hours),
      summerOpeningHoursSourceString_(summerHours),
      holidayOpeningHoursSourceString_(holidayHours),
      summerTimeDurationSourceString_(summerPeriod) {}

// The pointer leads into a static map, so it stays valid after the call.
const std::string* OpeningHours::dayKeyForCode(const std::string& code) {
    auto found = dayCodes().find(code);
    return found == dayCodes().end() ? nullptr : &found->second;
}

std::optional<std::string> OpeningHours::summary() const {
    std::lock_guard lock(mutex_);
    if (!summary_) summary_ = buildSummary();
    return summary_;
}

std::string OpeningHours::description() const { return summary().value_or("(null)"); }

std::optional<std::string> OpeningHours::buildSummary() const {
    // Summer hours need both a text of their own and a period that holds today; otherwise the
    // normal hours are used.
    const std::string_view source = !summerOpeningHoursSourceString_.empty() && shouldShowSummerTimes()
                                    ? summerOpeningHoursSourceString_
                                    : openingHoursSourceString_;
    if (source.empty()) return std::nullopt;
    return buildSummaryFromSourceString(source);
}

bool OpeningHours::shouldShowSummerTimes() const {
    const std::string_view period = summerTimeDurationSourceString_;
    // The period is month, day, one separator, month, day, in two digits each: "0501-0831" is read
    // at 0, 2, 5 and 7 as 5, 1, 8 and 31. The character at 4 is never looked at.
    if (core::utf16Length(period) < 9) return false;
    auto part = [&](std::size_t location) { return wholeNumber(core::substring(period, {location, 2})); };
    return isDateWithinPeriod(core::Date::now(), part(0), part(2), part(5), part(7));
}

bool OpeningHours::isDateWithinPeriod(core::Date date, int periodBeginMonth, int periodBeginDay, int periodEndMonth,
                                      int periodEndDay) {
    auto today = core::Calendar::components(date);
    const int now = dayOfYear(today.month, today.day);
    const int first = dayOfYear(periodBeginMonth, periodBeginDay);
    const int last = dayOfYear(periodEndMonth, periodEndDay);
    if (first <= last) return first <= now && now <= last;
    // From 15 November (356) to 15 March (108) the start is the larger number, so a date needs to
    // pass only one end: 10 January (41) is in by the second test.
    return now >= first || now <= last;
}

std::string OpeningHours::buildSummaryFromSourceString(std::string_view source) {
    auto groups = buildOpeningHrsToWeekDayDictFromStringArray(core::split(source, ","));
    // One free-text item is enough to replace all grouped hours. Markup is removed before entities
    // are decoded, so a "<" that comes out of an entity is not taken for a tag.
    if (groups.freeText) {
        return NSStringRM::stringByDecodingXMLEntities(NSStringExtension::stringByRemovingMarkup(*groups.freeText));
    }
    return buildSummaryFromOpeningHrsToWeekDayDict(groups);
}

OpeningHours::WeekDayGroups OpeningHours::buildOpeningHrsToWeekDayDictFromStringArray(
    const std::vector<std::string>& items) {
    WeekDayGroups result;
    for (const std::string& item : items) {
        auto fields = core::split(item, ":");
        const std::string* dayKey = dayKeyForCode(fields[0]);
        if (dayKey == nullptr) {
            result.freeText = fields[0];
            continue;
        }
        // "2:09:00:15:30" splits into five fields and gives "09:00-15:30"; a lone "7" gives the
        // localized closed text. This text is also the key for grouping, so closed days share a
        // group.
        std::string timeText = fields.size() < 5 ? localized("ClosedKey")
                                                 : fields[1] + ":" + fields[2] + "-" + fields[3] + ":" + fields[4];
        // A linear search over a vector keeps the groups in the order their times first appear,
        // which a map sorted by time text would lose.
        auto group = result.groups.begin();
        while (group != result.groups.end() && group->first != timeText) ++group;
        if (group == result.groups.end()) {
            result.groups.emplace_back(std::move(timeText), std::vector<std::string>{*dayKey});
        } else {
            group->second.push_back(*dayKey);
        }
    }
    return result;
}

std::string OpeningHours::buildSummaryFromOpeningHrsToWeekDayDict(const WeekDayGroups& groups) {
    std::string text;
    for (const auto& [timeText, days] : groups.groups) {
        text += localized(days.front());
        // A group shows its first and last day only: items 2, 3 and 4 with equal times become
        // Monday-Wednesday, in localized names. Every line, the last too, ends with a newline.
        if (days.size() > 1) text += "-" + localized(days.back());
        text += ": " + timeText + "\n";
    }
    return text;
}
