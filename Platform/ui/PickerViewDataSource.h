#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class PickerView;
class View;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual std::size_t numberOfComponentsInPickerView(PickerView&) = 0;
    virtual std::size_t pickerViewNumberOfRowsInComponent(PickerView&, std::size_t component) = 0;
};

// Gives a picker its rows' titles or views and sizes, and hears what the user picks.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string pickerViewTitleForRowForComponent(PickerView&, std::size_t, std::size_t) { return {}; }
    // A view shown instead of the title; `reusing` is a view this component showed before.
    virtual std::shared_ptr<View> pickerViewViewForRowForComponentReusingView(PickerView&, std::size_t, std::size_t,
                                                                              std::shared_ptr<View> /*reusing*/) {
        return nullptr;
    }
    virtual std::optional<double> pickerViewWidthForComponent(PickerView&, std::size_t) { return std::nullopt; }
    virtual std::optional<double> pickerViewRowHeightForComponent(PickerView&, std::size_t) { return std::nullopt; }
    virtual void pickerViewDidSelectRowInComponent(PickerView&, std::size_t /*row*/, std::size_t /*component*/) {}
};

}  // namespace ui
