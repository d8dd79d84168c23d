#include "ui/Toolbar.h"

#include <algorithm>

#include "gfx/Gradient.h"
#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"

namespace ui {

namespace {
constexpr double kMargin = 6;
constexpr double kGap = 10;
}  // namespace

Toolbar::Toolbar() : Toolbar(gfx::Rect(0, 0, 320, kHeight)) {}

Toolbar::Toolbar(const gfx::Rect& frame) : View(frame) { setAutoresizingMask(FlexibleWidth | FlexibleTopMargin); }

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    items_ = std::move(items);
    setNeedsLayout();
    if (sharedView()) layoutSubviews();
    DisplayState::noteChange();
}

void Toolbar::setBarStyle(BarStyle style) {
    barStyle_ = style;
    DisplayState::noteChange();
}

void Toolbar::setTintColor(const gfx::Color& color) {
    tintColor_ = color;
    DisplayState::noteChange();
}

gfx::Size Toolbar::sizeThatFits(gfx::Size size) const { return {size.width > 0 ? size.width : bounds().width(), kHeight}; }

void Toolbar::layoutSubviews() {
    for (const auto& view : shown_)
        if (view->superview().get() == this) view->removeFromSuperview();
    shown_.clear();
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
    double spare = std::max(0.0, w - 2 * kMargin - fixed - gaps);
    double x = kMargin;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        double width = item->systemItem() == BarButtonSystemItem::FlexibleSpace ? spare / flexible : widths[i];
        if (auto view = item->isSpace() ? nullptr : item->view()) {
            double vh = view->bounds().height();
            view->setFrame(gfx::Rect(x, (h - vh) / 2, width, vh));
            addSubview(view);
            shown_.push_back(view);
        }
        x += width + kGap;
    }
}

void Toolbar::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    gfx::Color base = barStyle_ == BarStyle::Default ? tintColor_ : gfx::Color::fromWhite(0.1, translucent_ ? 0.8 : 1);
    auto lighter = gfx::Color(std::min(1.0, base.r() + 0.15), std::min(1.0, base.g() + 0.15),
                              std::min(1.0, base.b() + 0.15), base.a());
    context.saveState();
    context.clipToRect(rect);
    context.drawLinearGradient(gfx::Gradient({lighter, base}), {rect.x(), rect.y()}, {rect.x(), rect.maxY()});
    context.restoreState();
}

bool Toolbar::setProperty(const std::string& name, const core::Value& value, std::string& error) {
    using V = InterfaceValues;
    if (name == "tintColor") return V::apply(V::color(value), error, name, [&](auto c) { setTintColor(c); });
    if (name == "translucent") return V::apply(V::boolean(value), error, name, [&](auto b) { setTranslucent(b); });
    if (name == "items") {
        auto items = V::objects<BarButtonItem>(value, error, name);
        if (!items) return false;
        setItems(*items);
        return true;
    }
    return View::setProperty(name, value, error);
}

}  // namespace ui
