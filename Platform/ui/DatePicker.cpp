/*
 * Shows a date or a duration on the wheels of an inner PickerView, acting as its data source and
 * delegate. parts() decides which wheels exist and in what order; row counts, titles, selection
 * and reading back all index into that list, so they must agree on it. Changes in code go through
 * showDate(), which turns the stored value into rows, while a user's turn takes the reverse path
 * and sends ValueChanged. The inner picker is connected at the first layout, and until then
 * setters only store their values for the wheels.
 */
#include "ui/DatePicker.h"

#include <algorithm>
#include <cmath>

#include "core/DateFormatter.h"
#include "ui/InterfaceValues.h"
#include "ui/Style.h"

namespace ui {

namespace {
constexpr int kRangeDays = 365;
constexpr double kDay = 86400;

std::string twoDigits(std::size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

DatePicker::DatePicker() : DatePicker(gfx::Rect(0, 0, 320, Style::kPickerHeight)) {}

DatePicker::DatePicker(const gfx::Rect& frame)
    : Control(frame), date_(core::Date::now()), picker_(std::make_shared<PickerView>(gfx::Rect({0, 0}, frame.size))) {
    picker_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
}

std::vector<DatePicker::Part> DatePicker::parts() const {
    // rfind from position 0 is a prefix test, so "en_US_POSIX" also puts the month first, while
    // "en_GB" puts the day first.
    bool monthFirst = locale_.rfind("en_US", 0) == 0;
    switch (mode_) {
        case DatePickerMode::Date:
            return monthFirst ? std::vector{Part::Month, Part::Day, Part::Year} : std::vector{Part::Day, Part::Month, Part::Year};
        case DatePickerMode::Time:
        case DatePickerMode::CountDownTimer: return {Part::Hour, Part::Minute};
        case DatePickerMode::DateAndTime: return {Part::DayOfRange, Part::Hour, Part::Minute};
    }
    return {};
}

int DatePicker::firstYear() const {
    // The year wheel runs from 1900 to 2100 unless limits are set. Limits are read in the picker's
    // own zone, since an instant near New Year can fall in different years.
    return minimum_ ? core::Calendar::components(*minimum_, timeZone_).year : 1900;
}

int DatePicker::lastYear() const { return maximum_ ? core::Calendar::components(*maximum_, timeZone_).year : 2100; }

core::Date DatePicker::rangeStart() const {
    if (minimum_) return *minimum_;
    // Without a minimum the range follows the current date and starts 365 days before it.
    return date_.addingTimeInterval(-kRangeDays * kDay);
}

core::Date DatePicker::clamp(core::Date date) const {
    if (minimum_ && date < *minimum_) date = *minimum_;
    // The maximum is applied last, so it wins if the two limits contradict each other.
    if (maximum_ && date > *maximum_) date = *maximum_;
    return date;
}

void DatePicker::setDatePickerMode(DatePickerMode mode) {
    mode_ = mode;
    // The new mode can have other wheels and row counts, so they are reloaded before rows are
    // selected in them.
    picker_->reloadAllComponents();
    showDate(false);
}

void DatePicker::setDate(core::Date date, bool animated) {
    date_ = clamp(date);
    // The day wheel's rows may count from date_, so a new date changes their titles as well as the
    // selection.
    if (mode_ == DatePickerMode::DateAndTime) picker_->reloadAllComponents();
    showDate(animated);
}

void DatePicker::setMinimumDate(std::optional<core::Date> date) {
    minimum_ = date;
    // A new limit can move the stored date; this happens without a ValueChanged event.
    date_ = clamp(date_);
    picker_->reloadAllComponents();
    showDate(false);
}

void DatePicker::setMaximumDate(std::optional<core::Date> date) {
    maximum_ = date;
    date_ = clamp(date_);
    picker_->reloadAllComponents();
    showDate(false);
}

void DatePicker::setLocale(std::string identifier) {
    locale_ = std::move(identifier);
    picker_->reloadAllComponents();
    showDate(false);
}

void DatePicker::setTimeZone(std::string identifier) {
    timeZone_ = std::move(identifier);
    showDate(false);
}

void DatePicker::setMinuteInterval(int minutes) {
    // Keeps the divisor in rowFor() and in the row count above zero, and leaves at least two
    // minute rows.
    minuteInterval_ = std::clamp(minutes, 1, 30);
    picker_->reloadAllComponents();
    showDate(false);
}

void DatePicker::setCountDownDuration(double seconds) {
    // The longest duration is 23 h 59 min, 86340 seconds, the most that the hour and minute wheels
    // can show.
    countDown_ = std::clamp(seconds, 0.0, 23 * 3600.0 + 59 * 60);
    showDate(false);
}

std::size_t DatePicker::rowFor(Part part, const core::DateComponents& c) const {
    switch (part) {
        case Part::Day: return std::size_t(c.day - 1);
        case Part::Month: return std::size_t(c.month - 1);
        // A year before the first row becomes row 0; a negative number cast to size_t would be a
        // huge row.
        case Part::Year: return std::size_t(std::max(0, c.year - firstYear()));
        case Part::Hour: return std::size_t(c.hour);
        // Rounds down to a row: with an interval of 15, minute 50 gives row 3, which shows 45.
        case Part::Minute: return std::size_t(c.minute / minuteInterval_);
        case Part::DayOfRange: return std::size_t(std::max(0.0, std::floor(date_.timeIntervalSince(rangeStart()) / kDay)));
    }
    return 0;
}

void DatePicker::showDate(bool animated) {
    // Before the first layout the inner picker has no data source, so there are no rows to select;
    // layoutSubviews() calls this again once it is connected.
    if (!attached_) return;
    core::DateComponents c = core::Calendar::components(date_, timeZone_);
    if (mode_ == DatePickerMode::CountDownTimer) {
        // The duration replaces the time of day: 5400 seconds gives hour 1 and minute 1800 / 60 =
        // 30.
        c.hour = int(countDown_ / 3600);
        c.minute = int(std::fmod(countDown_, 3600) / 60);
    }
    auto ps = parts();
    for (std::size_t i = 0; i < ps.size(); ++i) picker_->selectRow(rowFor(ps[i], c), i, animated);
}

std::size_t DatePicker::numberOfComponentsInPickerView(PickerView&) { return parts().size(); }

std::size_t DatePicker::pickerViewNumberOfRowsInComponent(PickerView&, std::size_t component) {
    auto ps = parts();
    if (component >= ps.size()) return 0;
    switch (ps[component]) {
        // The day wheel has 31 rows in every month; impossible days are corrected after the user
        // picks one.
        case Part::Day: return 31;
        case Part::Month: return 12;
        case Part::Year: return std::size_t(std::max(1, lastYear() - firstYear() + 1));
        case Part::Hour: return 24;
        case Part::Minute: return std::size_t(60 / minuteInterval_);
        case Part::DayOfRange: {
            core::Date end = maximum_ ? *maximum_ : date_.addingTimeInterval(kRangeDays * kDay);
            // Both ends count: with no limits the range spans 365 days each way, so 730 + 1 = 731
            // rows.
            return std::size_t(std::max(1.0, std::floor(end.timeIntervalSince(rangeStart()) / kDay) + 1));
        }
    }
    return 0;
}

std::string DatePicker::pickerViewTitleForRowForComponent(PickerView&, std::size_t row, std::size_t component) {
    auto ps = parts();
    if (component >= ps.size()) return {};
    switch (ps[component]) {
        case Part::Day: return std::to_string(row + 1);
        case Part::Month: {
            // The month's name comes from formatting a date in that month. Mid-month at noon, with
            // UTC used both to build and to format it, keeps a zone offset from moving it into a
            // neighbouring month.
            core::DateComponents c;
            c.year = 2001;
            c.month = int(row) + 1;
            c.day = 15;
            c.hour = 12;
            auto when = core::Calendar::date(c, "UTC");
            core::DateFormatter names("MMMM", locale_);
            names.setTimeZone("UTC");
            return when ? names.stringFromDate(*when) : std::to_string(row + 1);
        }
        case Part::Year: return std::to_string(firstYear() + int(row));
        case Part::Hour: return twoDigits(row);
        case Part::Minute: return twoDigits(row * std::size_t(minuteInterval_));
        case Part::DayOfRange: {
            core::DateFormatter day("EEE d MMM", locale_);
            if (!timeZone_.empty()) day.setTimeZone(timeZone_);
            return day.stringFromDate(rangeStart().addingTimeInterval(double(row) * kDay));
        }
    }
    return {};
}

void DatePicker::pickerViewDidSelectRowInComponent(PickerView& picker, std::size_t, std::size_t) {
    // Keeps this picker alive until the method returns, as an action sent below may release it.
    auto self = sharedView();
    auto ps = parts();
    std::vector<std::size_t> rows;
    // A negative selected row is read as row 0, so the casts below stay in range.
    for (std::size_t i = 0; i < ps.size(); ++i) rows.push_back(std::size_t(std::max(0, picker.selectedRowInComponent(i))));
    if (mode_ == DatePickerMode::CountDownTimer) {
        // This mode has exactly the hour and minute wheels, so both rows exist. Rows 1 and 6 with
        // an interval of 5 give 3600 + 30 * 60 = 5400 seconds; date_ is left alone.
        countDown_ = double(rows[0]) * 3600 + double(rows[1] * std::size_t(minuteInterval_)) * 60;
        sendActionsForControlEvents(ValueChanged);
        return;
    }
    // Starting from the current date keeps the fields that have no wheel, such as the time of day
    // in Date mode.
    core::DateComponents c = core::Calendar::components(date_, timeZone_);
    if (mode_ == DatePickerMode::DateAndTime) {
        // The first wheel supplies day, month and year together; the loop below then overwrites
        // the hour and minute.
        c = core::Calendar::components(rangeStart().addingTimeInterval(double(rows[0]) * kDay), timeZone_);
    }
    for (std::size_t i = 0; i < ps.size(); ++i) {
        switch (ps[i]) {
            case Part::Day: c.day = int(rows[i]) + 1; break;
            case Part::Month: c.month = int(rows[i]) + 1; break;
            case Part::Year: c.year = firstYear() + int(rows[i]); break;
            case Part::Hour: c.hour = int(rows[i]); break;
            case Part::Minute: c.minute = int(rows[i]) * minuteInterval_; break;
            case Part::DayOfRange: break;
        }
    }
    // A day past the end of its month (30 February) becomes the month's last day.
    std::optional<core::Date> picked;
    // Tries the day and steps down while the conversion fails: 31 April fails and 30 April is
    // taken. The test at 28 ends the search, as every month has that day.
    for (; c.day >= 28 && !(picked = core::Calendar::date(c, timeZone_)); --c.day) {}
    // Days 1 to 27 skip the loop and are converted here.
    if (!picked) picked = core::Calendar::date(c, timeZone_);
    // If no date can be made, the old one stays and no event is sent.
    if (!picked) return;
    core::Date clamped = clamp(*picked);
    date_ = clamped;
    // The wheels are turned to the stored date when a limit changed it, and after every turn in
    // Date mode, where the day may have been lowered.
    if (clamped != *picked || ps.front() == Part::Day || ps.front() == Part::Month) showDate(true);
    sendActionsForControlEvents(ValueChanged);
}

gfx::Size DatePicker::sizeThatFits(gfx::Size size) const { return {size.width > 0 ? size.width : 320, Style::kPickerHeight}; }

void DatePicker::layoutSubviews() {
    // Runs once. The picker needs shared pointers to this object, which don't exist during
    // construction, so the connection waits for a layout with an owner in place.
    if (!attached_ && sharedView()) {
        // Set before showDate() below, which returns at once while this is false.
        attached_ = true;
        auto self = std::static_pointer_cast<DatePicker>(sharedView());
        picker_->setDataSource(std::static_pointer_cast<PickerViewDataSource>(self));
        picker_->setDelegate(std::static_pointer_cast<PickerViewDelegate>(self));
        picker_->setFrame(bounds());
        addSubview(picker_);
        picker_->reloadAllComponents();
        showDate(false);
    }
}

core::Result<void> DatePicker::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "datePickerMode")
        return V::apply(V::integer(value), name, [&](auto m) {
            // Numbers outside the enum are brought to its ends, so 7 becomes CountDownTimer.
            setDatePickerMode(static_cast<DatePickerMode>(std::clamp<std::int64_t>(m, 0, 3)));
        });
    if (name == "locale") return V::apply(V::string(value), name, [&](auto l) { setLocale(l); });
    if (name == "minuteInterval")
        return V::apply(V::integer(value), name, [&](auto m) { setMinuteInterval(int(m)); });
    return Control::setProperty(name, value);
}

}  // namespace ui
