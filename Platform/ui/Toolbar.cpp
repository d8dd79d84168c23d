/*
 * Lays a row of bar items out in two passes, first measuring them and then placing them. New items
 * are stored by setItems, which marks the bar for layout and runs it at once when a shared_ptr
 * holds the bar. The layout drops the views shown before and shows those of the current items
 * again, so it can be repeated freely.
 */
#include "ui/Toolbar.h"

#include <algorithm>

#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"

namespace ui {

namespace {
constexpr double kMargin = 6;
constexpr double kGap = 10;
}  // namespace

Toolbar::Toolbar() : Toolbar(gfx::Rect(0, 0, 320, kHeight)) {}

// Stretches with the superview's width and absorbs height changes above itself, so the bar keeps
// to the bottom edge.
Toolbar::Toolbar(const gfx::Rect& frame) : BarView(frame) { setAutoresizingMask(FlexibleWidth | FlexibleTopMargin); }

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    items_ = std::move(items);
    setNeedsLayout();
    if (sharedView()) layoutSubviews();
    DisplayState::noteChange();
}

void Toolbar::layoutSubviews() {
    removeShownViews();
    const double w = bounds().width(), h = bounds().height();
    double fixed = 0;
    int flexible = 0;
    std::vector<double> widths;
    for (const auto& item : items_) {
        double width = 0;
        if (item->systemItem() == BarButtonSystemItem::FlexibleSpace) ++flexible;
        else if (item->systemItem() == BarButtonSystemItem::FixedSpace) width = item->width();
        else if (auto view = item->view()) width = view->bounds().width();
        widths.push_back(width);
        fixed += width;
    }
    double gaps = items_.empty() ? 0 : kGap * double(items_.size() - 1);
    // Clamped at zero, so too many items run past the right edge instead of overlapping. In a 320
    // wide bar, two 40 wide items around a flexible space leave 320 - 12 - 80 - 20 = 208.
    double spare = std::max(0.0, w - 2 * kMargin - fixed - gaps);
    double x = kMargin;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        // The division is reached just for a flexible space, so the count is at least one.
        double width = item->systemItem() == BarButtonSystemItem::FlexibleSpace ? spare / flexible : widths[i];
        if (auto view = item->isSpace() ? nullptr : item->view()) {
            double vh = view->bounds().height();
            view->setFrame(gfx::Rect(x, (h - vh) / 2, width, vh));
            showView(view);
        }
        x += width + kGap;
    }
}

void Toolbar::drawRect(gfx::Context& context, const gfx::Rect& rect) { drawBarGradient(context, rect); }

core::Result<void> Toolbar::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "items") {
        SOLVRA_TRY_ASSIGN(auto items, V::objects<BarButtonItem>(value, name));
        setItems(items);
        return {};
    }
    return BarView::setProperty(name, value);
}

}  // namespace ui
