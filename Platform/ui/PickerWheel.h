#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/ScrollView.h"

namespace ui {

// One turning column of a picker: rows of a fixed height scrolled so that the selected one
// sits in the middle band. A drag or flick comes to rest on a row; a tap on a row turns to it.
class PickerWheel : public ScrollView, public ScrollViewDelegate {
public:
    using TitleSource = std::function<std::string(std::size_t row)>;
    using ViewSource = std::function<std::shared_ptr<View>(std::size_t row, std::shared_ptr<View> reusing)>;
    using Picked = std::function<void(std::size_t row)>;

    PickerWheel(double rowHeight, TitleSource titles, ViewSource views, Picked picked);

    std::string className() const override { return "PickerWheel"; }

    std::size_t numberOfRows() const { return rows_; }
    void setNumberOfRows(std::size_t rows);
    double rowHeight() const { return rowHeight_; }
    std::size_t selectedRow() const { return selected_; }
    // Turns to the row without telling the picker.
    void selectRow(std::size_t row, bool animated);
    // The view shown for a row, if the row is in view and has one.
    std::shared_ptr<View> viewForRow(std::size_t row) const;
    void reload();

    void scrollViewWillEndDragging(ScrollView&, gfx::Point velocity, gfx::Point& target) override;
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override;
    void scrollViewDidEndDecelerating(ScrollView&) override;
    void scrollViewDidEndScrollingAnimation(ScrollView&) override;

    void layoutSubviews() override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

protected:
    void didChangeOffset() override;

private:
    double offsetForRow(std::size_t row) const;
    std::size_t rowAtOffset(double y) const;
    void settle();
    void updateInsets();
    void layoutRowViews();

    double rowHeight_;
    TitleSource titles_;
    ViewSource views_;
    Picked picked_;
    std::size_t rows_ = 0;
    std::size_t selected_ = 0;
    std::map<std::size_t, std::shared_ptr<View>> rowViews_;
};

}  // namespace ui
