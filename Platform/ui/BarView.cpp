/*
 * Supplies what bars have in common: a gradient background, a fixed height and a record of the
 * item views on show. showView() adds a view and records it, and removeShownViews() uses that
 * record to clear them without touching other subviews.
 */
#include "ui/BarView.h"

#include <algorithm>

#include "gfx/Gradient.h"
#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"

namespace ui {

void BarView::setBarStyle(BarStyle style) {
    barStyle_ = style;
    DisplayState::noteChange();
}

void BarView::setTintColor(const gfx::Color& color) {
    tintColor_ = color;
    DisplayState::noteChange();
}

gfx::Size BarView::sizeThatFits(gfx::Size size) const { return {size.width > 0 ? size.width : bounds().width(), kHeight}; }

void BarView::drawBarGradient(gfx::Context& context, const gfx::Rect& rect) const {
    // The tint counts for the Default style; the black styles use a near-black grey, which
    // translucency thins to 0.8 alpha.
    gfx::Color base = barStyle_ == BarStyle::Default ? tintColor_ : gfx::Color::fromWhite(0.1, translucent_ ? 0.8 : 1);
    // Each channel rises by 0.15, capped at 1: red 0.43 gives 0.58, and 0.9 gives 1.
    auto lighter = gfx::Color(std::min(1.0, base.r() + 0.15), std::min(1.0, base.g() + 0.15),
                              std::min(1.0, base.b() + 0.15), base.a());
    context.saveState();
    context.clipToRect(rect);
    context.drawLinearGradient(gfx::Gradient({lighter, base}), {rect.x(), rect.y()}, {rect.x(), rect.maxY()});
    context.restoreState();
}

void BarView::removeShownViews() {
    // A view that has moved to another superview since it was shown is left there.
    for (const auto& view : shown_)
        if (view->superview().get() == this) view->removeFromSuperview();
    shown_.clear();
}

void BarView::showView(const std::shared_ptr<View>& view) {
    addSubview(view);
    shown_.push_back(view);
}

core::Result<void> BarView::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "tintColor") return V::apply(V::color(value), name, [&](auto c) { setTintColor(c); });
    if (name == "translucent") return V::apply(V::boolean(value), name, [&](auto b) { setTranslucent(b); });
    return View::setProperty(name, value);
}

}  // namespace ui
