#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Calendar.h"
#include "core/Date.h"
#include "ui/Control.h"
#include "ui/PickerView.h"

namespace ui {

enum class DatePickerMode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };

// Wheels for the parts of a date in its mode: day, month and year (month first for US
// English), hours and minutes, or the day with hours and minutes. A user's turn sends value
// changed with the date clamped to the minimum and maximum; setting the date in code sends nothing.
class DatePicker : public Control, public PickerViewDataSource, public PickerViewDelegate {
public:
    DatePicker();
    explicit DatePicker(const gfx::Rect& frame);

    std::string className() const override { return "DatePicker"; }

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode);
    core::Date date() const { return date_; }
    void setDate(core::Date date, bool animated = false);
    const std::optional<core::Date>& minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<core::Date> date);
    const std::optional<core::Date>& maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<core::Date> date);
    const std::string& locale() const { return locale_; }
    void setLocale(std::string identifier);
    // Empty for the device's zone.
    const std::string& timeZone() const { return timeZone_; }
    void setTimeZone(std::string identifier);
    int minuteInterval() const { return minuteInterval_; }
    void setMinuteInterval(int minutes);
    // Seconds, for the count-down mode.
    double countDownDuration() const { return countDown_; }
    void setCountDownDuration(double seconds);

    const std::shared_ptr<PickerView>& pickerView() const { return picker_; }

    std::size_t numberOfComponentsInPickerView(PickerView&) override;
    std::size_t pickerViewNumberOfRowsInComponent(PickerView&, std::size_t component) override;
    std::string pickerViewTitleForRowForComponent(PickerView&, std::size_t row, std::size_t component) override;
    void pickerViewDidSelectRowInComponent(PickerView&, std::size_t row, std::size_t component) override;

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void layoutSubviews() override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    enum class Part { Day, Month, Year, Hour, Minute, DayOfRange };
    std::vector<Part> parts() const;
    int firstYear() const;
    int lastYear() const;
    core::Date clamp(core::Date date) const;
    void showDate(bool animated);
    std::size_t rowFor(Part part, const core::DateComponents& c) const;
    core::Date rangeStart() const;

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    core::Date date_;
    std::optional<core::Date> minimum_;
    std::optional<core::Date> maximum_;
    std::string locale_ = "en_US";
    std::string timeZone_;
    int minuteInterval_ = 1;
    double countDown_ = 0;
    std::shared_ptr<PickerView> picker_;
    bool attached_ = false;
};

}  // namespace ui
