/*
 * Builds one wheel per component from the data source and places the wheels side by side. Wheels
 * are made lazily: changing the data source or delegate only clears loaded_, and the next query or
 * layout rebuilds them through ensureWheels. Titles, views and picks pass through callbacks that
 * look up the current delegate each time, so the wheels hold no strong reference to the picker or
 * its delegate.
 */
#include "ui/PickerView.h"

#include <algorithm>

#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"
#include "ui/Style.h"

namespace ui {

namespace {
constexpr double kComponentGap = 4;
}

PickerView::PickerView() : PickerView(gfx::Rect(0, 0, 320, Style::kPickerHeight)) {}

PickerView::PickerView(const gfx::Rect& frame) : View(frame) {
    setBackgroundColor(gfx::Color::white());
    setClipsToBounds(true);
}

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // The old wheels stay in place until the next layout or query replaces them.
    loaded_ = false;
    setNeedsLayout();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    loaded_ = false;
    setNeedsLayout();
}

void PickerView::setShowsSelectionIndicator(bool shows) {
    showsSelectionIndicator_ = shows;
    DisplayState::noteChange();
}

// The delegate may give a height per component; it is raised to at least 1, so a wheel never gets
// a zero or negative row height. Without an answer the style's height applies.
double PickerView::rowHeight(std::size_t component) {
    if (auto delegate = delegate_.lock())
        if (auto height = delegate->pickerViewRowHeightForComponent(*this, component)) return std::max(1.0, *height);
    return Style::kPickerRowHeight;
}

void PickerView::ensureWheels() {
    if (loaded_) return;
    // Set before any building, because layoutSubviews below calls this method again and would
    // otherwise recurse without end.
    loaded_ = true;
    // Selected rows are noted by component index before the old wheels go, so each new wheel at
    // the same index is asked for the same row.
    std::vector<std::size_t> selected;
    for (auto& wheel : wheels_) {
        selected.push_back(wheel->selectedRow());
        wheel->removeFromSuperview();
    }
    wheels_.clear();
    auto ds = dataSource_.lock();
    std::size_t count = ds ? ds->numberOfComponentsInPickerView(*this) : 0;
    // The callbacks are stored in wheels that the picker owns, so a strong pointer here would form
    // a cycle and keep the picker alive.
    std::weak_ptr<View> weak = sharedView();
    for (std::size_t c = 0; c < count; ++c) {
        auto picker = [weak]() { return std::static_pointer_cast<PickerView>(weak.lock()); };
        auto titles = [picker, c](std::size_t row) {
            auto p = picker();
            auto delegate = p ? p->delegate_.lock() : nullptr;
            return delegate ? delegate->pickerViewTitleForRowForComponent(*p, row, c) : std::string();
        };
        auto views = [picker, c](std::size_t row, std::shared_ptr<View> reusing) -> std::shared_ptr<View> {
            auto p = picker();
            auto delegate = p ? p->delegate_.lock() : nullptr;
            return delegate ? delegate->pickerViewViewForRowForComponentReusingView(*p, row, c, std::move(reusing))
                            : nullptr;
        };
        auto picked = [picker, c](std::size_t row) {
            auto p = picker();
            if (!p) return;
            if (auto delegate = p->delegate_.lock()) delegate->pickerViewDidSelectRowInComponent(*p, row, c);
        };
        auto wheel = std::make_shared<PickerWheel>(rowHeight(c), titles, views, picked);
        // The wheel is its own delegate, which can be set only once a shared pointer to it exists.
        wheel->setDelegate(wheel);
        wheels_.push_back(wheel);
        if (sharedView()) addSubview(wheel);
        if (c < selected.size()) wheel->selectRow(selected[c], false);
    }
    layoutSubviews();
    // Row counts come after layout, when the wheels have their frames. A missing data source gives
    // no wheels, so ds is not used when null.
    for (std::size_t c = 0; c < wheels_.size(); ++c) wheels_[c]->setNumberOfRows(ds->pickerViewNumberOfRowsInComponent(*this, c));
}

std::size_t PickerView::numberOfComponents() {
    ensureWheels();
    return wheels_.size();
}

std::size_t PickerView::numberOfRowsInComponent(std::size_t component) {
    ensureWheels();
    return component < wheels_.size() ? wheels_[component]->numberOfRows() : 0;
}

gfx::Size PickerView::rowSizeForComponent(std::size_t component) {
    ensureWheels();
    if (component >= wheels_.size()) return {};
    return {wheels_[component]->bounds().width(), wheels_[component]->rowHeight()};
}

int PickerView::selectedRowInComponent(std::size_t component) {
    ensureWheels();
    // Having no rows is told apart from row 0 by returning -1.
    if (component >= wheels_.size() || wheels_[component]->numberOfRows() == 0) return -1;
    return static_cast<int>(wheels_[component]->selectedRow());
}

void PickerView::selectRow(std::size_t row, std::size_t component, bool animated) {
    ensureWheels();
    if (component < wheels_.size()) wheels_[component]->selectRow(row, animated);
}

std::shared_ptr<View> PickerView::viewForRow(std::size_t row, std::size_t component) {
    ensureWheels();
    return component < wheels_.size() ? wheels_[component]->viewForRow(row) : nullptr;
}

std::shared_ptr<PickerWheel> PickerView::wheel(std::size_t component) {
    ensureWheels();
    return component < wheels_.size() ? wheels_[component] : nullptr;
}

// Rebuilds every wheel at once rather than at the next layout, asking again for component count
// and row heights.
void PickerView::reloadAllComponents() {
    loaded_ = false;
    ensureWheels();
}

// Refreshes only the row count of an existing wheel; its row height and the number of components
// stay as they were.
void PickerView::reloadComponent(std::size_t component) {
    ensureWheels();
    auto ds = dataSource_.lock();
    if (!ds || component >= wheels_.size()) return;
    wheels_[component]->setNumberOfRows(ds->pickerViewNumberOfRowsInComponent(*this, component));
}

gfx::Size PickerView::sizeThatFits(gfx::Size size) const {
    return {size.width > 0 ? size.width : 320, Style::kPickerHeight};
}

void PickerView::layoutSubviews() {
    ensureWheels();
    for (auto& wheel : wheels_)
        if (wheel->superview().get() != this) addSubview(wheel);
    if (wheels_.empty()) return;
    // Components with no width of their own share what the others leave.
    std::vector<std::optional<double>> widths;
    double fixed = 0;
    int flexible = 0;
    auto delegate = delegate_.lock();
    for (std::size_t c = 0; c < wheels_.size(); ++c) {
        auto w = delegate ? delegate->pickerViewWidthForComponent(*this, c) : std::nullopt;
        widths.push_back(w);
        if (w) fixed += *w;
        else ++flexible;
    }
    // One gap goes before, between and after the wheels, so 3 wheels use 4 gaps: a width of 320
    // leaves 304.
    double inner = bounds().width() - kComponentGap * double(wheels_.size() + 1);
    // With 304 left and one wheel fixed at 100, the two others get 102 each. If fixed widths use
    // up the space, the share is 0 rather than negative.
    double share = flexible ? std::max(0.0, inner - fixed) / flexible : 0;
    double total = fixed + share * flexible;
    // Centres the wheels when they do not fill the width: two fixed at 100 in 320 start at x 58.
    // Wheels too wide to fit start at the left gap and run past the right edge.
    double x = std::max(kComponentGap, (bounds().width() - total - kComponentGap * double(wheels_.size() - 1)) / 2);
    for (std::size_t c = 0; c < wheels_.size(); ++c) {
        double w = widths[c].value_or(share);
        gfx::Rect frame(x, 0, w, bounds().height());
        // Unchanged frames are not set again, so a repeated layout leaves those wheels alone.
        if (wheels_[c]->frame() != frame) wheels_[c]->setFrame(frame);
        x += w + kComponentGap;
    }
}

void PickerView::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    // The first wheel's row height sets the band for all components, even when others have rows of
    // a different height.
    double h = wheels_.empty() ? Style::kPickerRowHeight : wheels_.front()->rowHeight();
    gfx::Rect band(rect.x(), rect.midY() - h / 2, rect.width(), h);
    // The band is drawn either way; the flag only chooses between the blue selection colour and
    // light grey.
    context.setFillColor(showsSelectionIndicator_ ? Style::blueSelection() : gfx::Color::fromWhite(0.95));
    context.fillRect(band);
    context.setFillColor(Style::separator());
    context.fillRect(gfx::Rect(band.x(), band.y(), band.width(), 1));
    context.fillRect(gfx::Rect(band.x(), band.maxY() - 1, band.width(), 1));
}

core::Result<void> PickerView::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "showsSelectionIndicator")
        return V::apply(V::boolean(value), name, [&](auto b) { setShowsSelectionIndicator(b); });
    return View::setProperty(name, value);
}

}  // namespace ui
