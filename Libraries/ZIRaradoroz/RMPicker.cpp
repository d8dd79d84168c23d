/*
 * Builds an action sheet with a "Done" button and fills it with text columns or a date picker. The
 * sheet exists from creation, while each picker is made when first needed or asked for and placed
 * under the button. The wheel reads its rows back from pickerComponents_, so each change there is
 * followed by a reload. Tapping "Done" dismisses the sheet and then calls the delegate, which can
 * read the selection from the picker.
 */
#include "RMPicker.h"

#include "RMLocalizedString.h"

std::shared_ptr<RMPicker> RMPicker::initWithSuperView(const std::shared_ptr<ui::View>& superView) {
    std::shared_ptr<RMPicker> picker(new RMPicker());
    picker->superView_ = superView;
    // The sheet is built after the shared_ptr exists, because buildSheet() takes a weak reference
    // to the picker, which would be empty inside the constructor.
    picker->buildSheet();
    return picker;
}

void RMPicker::buildSheet() {
    actionSheet_ = std::make_shared<ui::ActionSheet>();
    actionSheet_->setActionSheetStyle(ui::ActionSheetStyle::BlackTranslucent);
    actionSheet_->setAutoresizingMask(ui::FlexibleWidth);

    doneControl_ = std::make_shared<ui::SegmentedControl>(std::vector<std::string>{rmLocalizedString("Done")});
    doneControl_->setMomentary(true);
    doneControl_->setFrame(gfx::Rect(260, 7, 50, 30));
    doneControl_->setSegmentedControlStyle(ui::SegmentedControlStyle::Bar);
    doneControl_->setTintColor(gfx::Color::black());
    // The picker owns the control and the control owns this action, so a strong reference here
    // would form a cycle and neither would be freed.
    std::weak_ptr<core::Object> weak = weak_from_this();
    doneControl_->addAction(ui::ValueChanged, [weak](ui::Control&) {
        if (auto self = std::static_pointer_cast<RMPicker>(weak.lock())) self->dismissActionSheet();
    });
    actionSheet_->addSubview(doneControl_);
}

void RMPicker::placeBelowDoneRow(const std::shared_ptr<ui::View>& picker) {
    // The picker chooses its own height for the sheet's width of 320; its top of 40 clears the
    // button, which ends at 7 + 30 = 37.
    const double height = picker->sizeThatFits({320, 0}).height;
    picker->setFrame(gfx::Rect(0, kPickerTop, 320, height));
    actionSheet_->addSubview(picker);
}

// Makes the wheel once, on the first column, so a sheet used only for dates never gets one. The
// wheel refers to the picker weakly, as data source and as delegate.
void RMPicker::ensurePickerView() {
    if (pickerView_) return;
    pickerView_ = std::make_shared<ui::PickerView>();
    pickerView_->setShowsSelectionIndicator(true);
    auto self = std::static_pointer_cast<RMPicker>(shared_from_this());
    pickerView_->setDataSource(std::weak_ptr<ui::PickerViewDataSource>(self));
    pickerView_->setDelegate(std::weak_ptr<ui::PickerViewDelegate>(self));
    placeBelowDoneRow(pickerView_);
}

std::vector<std::string> RMPicker::column(const std::string& key, const core::Value::Array& records) {
    std::vector<std::string> titles;
    titles.reserve(records.size());
    for (const auto& record : records) titles.push_back(record.stringOr(key));
    return titles;
}

void RMPicker::addPickerComponent(const std::vector<std::string>& titles) {
    ensurePickerView();
    // The column is stored before the reload, since the reload asks this object for its counts and
    // titles.
    pickerComponents_.push_back(titles);
    pickerView_->reloadAllComponents();
}

void RMPicker::addPickerComponentWithKey(const std::string& key, const core::Value::Array& records) {
    addPickerComponent(column(key, records));
}

void RMPicker::replacePickerComponent(const std::vector<std::string>& titles, std::size_t index) {
    // This check also covers a missing wheel: a column can exist only after addPickerComponent()
    // has made one.
    if (index >= pickerComponents_.size()) return;
    pickerComponents_[index] = titles;
    pickerView_->reloadAllComponents();
}

void RMPicker::replacePickerComponentWithKey(const std::string& key, const core::Value::Array& records,
                                             std::size_t index) {
    replacePickerComponent(column(key, records), index);
}

void RMPicker::selectRow(std::size_t row, std::size_t component, bool animated) {
    // Without a wheel the request is dropped, not remembered, so columns have to be added before a
    // row is selected.
    if (pickerView_) pickerView_->selectRow(row, component, animated);
}

void RMPicker::addDatePickerWithDate(std::optional<core::Date> date) {
    // A date given here also replaces the one kept; nullopt leaves that in place.
    if (date) date_ = date;
    datePicker_ = std::make_shared<ui::DatePicker>();
    datePicker_->setDatePickerMode(ui::DatePickerMode::Date);
    datePicker_->setDate(date_.value_or(core::Date::now()));
    placeBelowDoneRow(datePicker_);
}

void RMPicker::setDate(core::Date date) {
    date_ = date;
    // Before a date picker exists the date is only kept, and addDatePickerWithDate() picks it up
    // later.
    if (datePicker_) datePicker_->setDate(date);
}

std::optional<core::Date> RMPicker::getDatePickerDate() const {
    if (!datePicker_) return std::nullopt;
    // Reads the control, not date_, because the user's changes are not written back to date_.
    return datePicker_->date();
}

void RMPicker::show() {
    const auto superView = superView_.lock();
    // The superview is held weakly; once it is gone, nothing is shown.
    if (!superView) return;
    // The sheet keeps a height set before it shows, so the "Done" row and the picker fit.
    actionSheet_->setBounds(gfx::Rect(0, 0, 320, kSheetHeight));
    actionSheet_->showInView(superView);
}

void RMPicker::dismissActionSheet() {
    // The delegate may release the picker inside pickerDone(), so it is kept alive until this
    // returns.
    const auto keepAlive = shared_from_this();
    actionSheet_->dismissWithClickedButtonIndex(0, true);
    if (auto delegate = delegate_.lock()) delegate->pickerDone(*this);
}

std::size_t RMPicker::pickerViewNumberOfRowsInComponent(ui::PickerView&, std::size_t component) {
    return component < pickerComponents_.size() ? pickerComponents_[component].size() : 0;
}

std::string RMPicker::pickerViewTitleForRowForComponent(ui::PickerView&, std::size_t row, std::size_t component) {
    // A row or column out of range gives an empty title. With columns of 3 and 2 rows, row 2
    // exists in column 0 but not in column 1.
    if (component >= pickerComponents_.size() || row >= pickerComponents_[component].size()) return {};
    return pickerComponents_[component][row];
}
