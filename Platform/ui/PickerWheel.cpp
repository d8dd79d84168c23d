/*
 * Keeps a column of equal rows turned so that one of them rests in the middle, and reports the row
 * it comes to rest on. Offsets and rows convert through offsetForRow and rowAtOffset, which both
 * depend on the top inset set by updateInsets. A drag's target is moved onto a row before the
 * glide starts, and the end of a drag, glide or animation leads to settle, which updates selected_
 * and calls picked_. Rows with a view of their own are placed by layoutRowViews, and drawRect
 * writes titles for the others.
 */
#include "ui/PickerWheel.h"

#include <algorithm>
#include <cmath>

#include "gfx/TextLayout.h"
#include "ui/Style.h"

namespace ui {

PickerWheel::PickerWheel(double rowHeight, TitleSource titles, ViewSource views, Picked picked)
    : rowHeight_(rowHeight), titles_(std::move(titles)), views_(std::move(views)), picked_(std::move(picked)) {
    setShowsVerticalScrollIndicator(false);
    // A single row leaves no scroll range, so without this a one-row wheel would not give under
    // the finger.
    setAlwaysBounceVertical(true);
    setDecelerationRate(kDecelerationRateFast);
    setClipsToBounds(true);
}

void PickerWheel::updateInsets() {
    // Empty space above and below lets the first and last rows reach the middle. A height of 216
    // with rows of 44 gives 86 on each side, so row 0 rests at offset -86 and row 2 at 2.
    double band = std::max(0.0, (bounds().height() - rowHeight_) / 2);
    setContentInset({band, 0, band, 0});
    setContentSize({bounds().width(), rowHeight_ * double(rows_)});
}

void PickerWheel::setNumberOfRows(std::size_t rows) {
    rows_ = rows;
    // Zero rows are handled apart because rows - 1 would wrap around.
    selected_ = rows == 0 ? 0 : std::min(selected_, rows - 1);
    reload();
}

void PickerWheel::reload() {
    for (auto& [row, view] : rowViews_) view->removeFromSuperview();
    rowViews_.clear();
    // The insets come before selectRow, which reads the top inset to find the row's offset.
    updateInsets();
    selectRow(selected_, false);
    // Called directly because selectRow moves nothing when the offset is already right, and then
    // didChangeOffset does not run.
    layoutRowViews();
    setNeedsDisplay();
}

double PickerWheel::offsetForRow(std::size_t row) const { return double(row) * rowHeight_ - contentInset().top; }

std::size_t PickerWheel::rowAtOffset(double y) const {
    if (rows_ == 0) return 0;
    double row = std::round((y + contentInset().top) / rowHeight_);
    // Clamped while still a double: an offset pulled above row 0 gives a negative number, which
    // must not be converted to an unsigned type.
    return static_cast<std::size_t>(std::clamp(row, 0.0, double(rows_ - 1)));
}

void PickerWheel::selectRow(std::size_t row, bool animated) {
    if (rows_ == 0) return;
    // Set before the scroll, so settle finds no change when the animation ends and picked_ stays
    // silent.
    selected_ = std::min(row, rows_ - 1);
    gfx::Point target{0, offsetForRow(selected_)};
    if (contentOffset() != target) setContentOffset(target, animated);
}

std::shared_ptr<View> PickerWheel::viewForRow(std::size_t row) const {
    auto it = rowViews_.find(row);
    return it == rowViews_.end() ? nullptr : it->second;
}

void PickerWheel::scrollViewWillEndDragging(ScrollView&, gfx::Point, gfx::Point& target) {
    target.y = offsetForRow(rowAtOffset(target.y));
}

void PickerWheel::scrollViewDidEndDragging(ScrollView&, bool decelerate) {
    if (!decelerate) settle();
}

// Also arrives when a new drag interrupts a glide: the wheel then snaps to the nearest row and the
// drag starts from there.
void PickerWheel::scrollViewDidEndDecelerating(ScrollView&) { settle(); }

void PickerWheel::scrollViewDidEndScrollingAnimation(ScrollView&) { settle(); }

void PickerWheel::settle() {
    if (rows_ == 0) return;
    std::size_t row = rowAtOffset(contentOffset().y);
    gfx::Point resting{0, offsetForRow(row)};
    if (contentOffset() != resting) setContentOffset(resting, false);
    bool changed = row != selected_;
    // Stored before the callback, so picked_ can read the new row from selectedRow().
    selected_ = row;
    if (changed && picked_) picked_(row);
}

void PickerWheel::layoutSubviews() {
    ScrollView::layoutSubviews();
    // A width that differs from the content's means the bounds changed since the last
    // updateInsets, so the selected row is centred again.
    if (contentSize().width != bounds().width()) {
        updateInsets();
        selectRow(selected_, false);
    }
    layoutRowViews();
}

void PickerWheel::didChangeOffset() { layoutRowViews(); }

void PickerWheel::layoutRowViews() {
    if (!views_ || rows_ == 0) return;
    double top = contentOffset().y, bottom = top + bounds().height();
    auto first = static_cast<std::size_t>(std::max(0.0, std::floor(top / rowHeight_)));
    auto last = static_cast<std::size_t>(std::clamp(std::ceil(bottom / rowHeight_), 0.0, double(rows_)));
    std::shared_ptr<View> spare;
    for (auto it = rowViews_.begin(); it != rowViews_.end();) {
        if (it->first >= first && it->first < last) {
            ++it;
            continue;
        }
        it->second->removeFromSuperview();
        spare = it->second;
        it = rowViews_.erase(it);
    }
    for (std::size_t row = first; row < last; ++row) {
        if (rowViews_.count(row)) continue;
        auto view = views_(row, spare);
        // One view can serve one row only, so the spare goes to the first new row and later rows
        // get null.
        spare.reset();
        // A row without a view is not stored, which leaves its title to drawRect.
        if (!view) continue;
        gfx::Size s = view->bounds().size;
        view->setFrame(gfx::Rect((bounds().width() - s.width) / 2, double(row) * rowHeight_ + (rowHeight_ - s.height) / 2,
                                 s.width, s.height));
        addSubview(view);
        rowViews_[row] = view;
    }
}

void PickerWheel::touchesEnded(const TouchSet& touches, const Event& event) {
    if (touches.empty() || rows_ == 0) return ScrollView::touchesEnded(touches, event);
    double y = touches.front()->locationInView(this).y;
    auto row = static_cast<std::size_t>(std::clamp(std::floor(y / rowHeight_), 0.0, double(rows_ - 1)));
    if (row == selected_) return;
    // selected_ is left alone here, so settle sees the change when the turn ends and reports the
    // tapped row.
    setContentOffset({0, offsetForRow(row)}, true);
}

void PickerWheel::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    if (rows_ == 0) return;
    auto first = static_cast<std::size_t>(std::max(0.0, std::floor(rect.y() / rowHeight_)));
    auto last = static_cast<std::size_t>(std::clamp(std::ceil(rect.maxY() / rowHeight_), 0.0, double(rows_)));
    double middle = contentOffset().y + bounds().height() / 2;
    for (std::size_t row = first; row < last; ++row) {
        if (rowViews_.count(row)) continue;
        std::string title = titles_ ? titles_(row) : std::string();
        if (title.empty()) continue;
        double y = double(row) * rowHeight_;
        // Rows fade as they turn away from the middle.
        double distance = std::abs(y + rowHeight_ / 2 - middle) / std::max(1.0, bounds().height() / 2);
        gfx::TextLayout text(title, gfx::Font::systemFont(20));
        text.setAlignment(gfx::TextAlignment::Center);
        text.setLineLimit(1);
        text.setLineBreakMode(gfx::LineBreakMode::TruncateTail);
        gfx::Size used = text.measure({rect.width() - 8, 0});
        // Opacity falls from 1 in the middle to 0.3 at the edge. With a height of 216, a row
        // centred 44 points away has distance 0.41 and opacity about 0.71.
        text.draw(context, gfx::Rect(rect.x() + 4, y + (rowHeight_ - used.height) / 2, rect.width() - 8, used.height),
                  Style::text().withAlpha(std::clamp(1.0 - distance * 0.7, 0.25, 1.0)));
    }
}

}  // namespace ui
