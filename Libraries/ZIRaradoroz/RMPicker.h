#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RMPickerDelegate.h"
#include "core/Date.h"
#include "core/Object.h"
#include "core/Value.h"
#include "ui/ActionSheet.h"
#include "ui/DatePicker.h"
#include "ui/PickerView.h"
#include "ui/SegmentedControl.h"

// A wheel picker (columns of texts) or a date picker in a bottom sheet with a "Done" button.
// Make it with initWithSuperView and keep it while the sheet shows.
class RMPicker : public core::Object, public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    static constexpr double kSheetHeight = 485;
    static constexpr double kPickerTop = 40;

    // Builds the sheet and its "Done" button; no picker yet.
    static std::shared_ptr<RMPicker> initWithSuperView(const std::shared_ptr<ui::View>& superView);

    std::string className() const override { return "RMPicker"; }

    void setDelegate(std::weak_ptr<RMPickerDelegate> delegate) { delegate_ = std::move(delegate); }

    void addPickerComponent(const std::vector<std::string>& titles);
    // A column of each record's text under the key, in order (empty for a record without it).
    void addPickerComponentWithKey(const std::string& key, const core::Value::Array& records);
    // An index past the last column changes nothing.
    void replacePickerComponent(const std::vector<std::string>& titles, std::size_t index);
    void replacePickerComponentWithKey(const std::string& key, const core::Value::Array& records, std::size_t index);
    const std::vector<std::vector<std::string>>& pickerComponents() const { return pickerComponents_; }
    void selectRow(std::size_t row, std::size_t component, bool animated);

    // Shows the date given, else the one kept, else now.
    void addDatePickerWithDate(std::optional<core::Date> date);
    void setDate(core::Date date);
    // The date picker's date; none without a date picker.
    std::optional<core::Date> getDatePickerDate() const;

    const std::shared_ptr<ui::ActionSheet>& getActionSheet() const { return actionSheet_; }
    const std::shared_ptr<ui::PickerView>& getPickerView() const { return pickerView_; }
    const std::shared_ptr<ui::DatePicker>& datePicker() const { return datePicker_; }
    const std::shared_ptr<ui::SegmentedControl>& doneControl() const { return doneControl_; }

    void show();
    // Dismisses the sheet and tells the delegate.
    void dismissActionSheet();

    std::size_t numberOfComponentsInPickerView(ui::PickerView&) override { return pickerComponents_.size(); }
    std::size_t pickerViewNumberOfRowsInComponent(ui::PickerView&, std::size_t component) override;
    std::string pickerViewTitleForRowForComponent(ui::PickerView&, std::size_t row, std::size_t component) override;

private:
    RMPicker() = default;
    void buildSheet();
    void ensurePickerView();
    void placeBelowDoneRow(const std::shared_ptr<ui::View>& picker);
    static std::vector<std::string> column(const std::string& key, const core::Value::Array& records);

    std::shared_ptr<ui::PickerView> pickerView_;
    std::shared_ptr<ui::ActionSheet> actionSheet_;
    std::shared_ptr<ui::SegmentedControl> doneControl_;
    std::weak_ptr<RMPickerDelegate> delegate_;
    std::weak_ptr<ui::View> superView_;
    std::vector<std::vector<std::string>> pickerComponents_;
    std::shared_ptr<ui::DatePicker> datePicker_;
    std::optional<core::Date> date_;
};
