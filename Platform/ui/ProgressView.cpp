/*
 * Draws a track with a filled part over it and keeps the fraction, style and optional colours
 * behind that drawing. The setters store their value and note a display change, while the colour
 * getters work out the fallback on each read, so drawRect picks up the current style. Named
 * properties go through the same setters.
 */
#include "ui/ProgressView.h"

#include <algorithm>

#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"
#include "ui/Style.h"

namespace ui {

ProgressView::ProgressView() : ProgressView(ProgressViewStyle::Default) {}

ProgressView::ProgressView(ProgressViewStyle style) : style_(style) {
    setUserInteractionEnabled(false);
    setBounds(gfx::Rect(0, 0, 150, Style::kProgressHeight));
}

void ProgressView::setProgressViewStyle(ProgressViewStyle style) {
    style_ = style;
    DisplayState::noteChange();
}

// The second argument is ignored, so the bar jumps to the new value at once.
void ProgressView::setProgress(double progress, bool) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    DisplayState::noteChange();
}

gfx::Color ProgressView::progressTintColor() const { return progressTint_.value_or(Style::tint()); }

void ProgressView::setProgressTintColor(std::optional<gfx::Color> color) {
    progressTint_ = color;
    DisplayState::noteChange();
}

gfx::Color ProgressView::trackTintColor() const {
    // Without a colour of its own, a Bar has a clear track and shows what lies behind it.
    return trackTint_.value_or(style_ == ProgressViewStyle::Bar ? gfx::Color::clear() : Style::track());
}

void ProgressView::setTrackTintColor(std::optional<gfx::Color> color) {
    trackTint_ = color;
    DisplayState::noteChange();
}

gfx::Size ProgressView::sizeThatFits(gfx::Size size) const {
    // A width of zero or less keeps the current width; the height is fixed whatever is asked for.
    return {size.width > 0 ? size.width : bounds().width(), Style::kProgressHeight};
}

void ProgressView::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    context.setFillColor(trackTintColor());
    context.fillRect(rect);
    context.setFillColor(progressTintColor());
    // Drawn over the full track, so a translucent tint lets the track show through. A width of 150
    // at 0.4 fills 60 points.
    context.fillRect(gfx::Rect(rect.x(), rect.y(), rect.width() * progress_, rect.height()));
}

core::Result<void> ProgressView::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "progress") return V::apply(V::number(value), name, [&](auto p) { setProgress(p); });
    if (name == "progressViewStyle")
        return V::apply(V::integer(value), name,
                        [&](auto s) { setProgressViewStyle(s == 1 ? ProgressViewStyle::Bar : ProgressViewStyle::Default); });
    if (name == "progressTintColor")
        return V::apply(V::color(value), name, [&](auto c) { setProgressTintColor(c); });
    if (name == "trackTintColor") return V::apply(V::color(value), name, [&](auto c) { setTrackTintColor(c); });
    return View::setProperty(name, value);
}

}  // namespace ui
