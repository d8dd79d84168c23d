/*
 * Lays out, measures and draws a text with one font, shrinking the font for a single line if
 * asked. Setters that affect the layout go through textChanged(), which drops the cached layout
 * and size; those that affect only the drawing just note a display change. drawRect() picks the
 * font, reuses or builds a layout, centers it vertically and draws the shadow and then the text.
 */
#include "ui/Label.h"

#include <algorithm>

#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"

namespace ui {

Label::Label() { setUserInteractionEnabled(false); }

Label::Label(const gfx::Rect& frame) : Label() { setFrame(frame); }

void Label::setText(const std::string& text) {
    text_ = text;
    // Runs describe the old text. A caller that wants styled runs must therefore call
    // setTextRuns() after setText().
    runs_.clear();
    textChanged();
}

void Label::setNumberOfLines(int lines) {
    numberOfLines_ = lines < 0 ? 0 : lines;
    textChanged();
}

void Label::setLineBreakMode(gfx::LineBreakMode mode) {
    lineBreakMode_ = mode;
    textChanged();
}

void Label::setHighlightedTextColor(std::optional<gfx::Color> color) {
    highlightedTextColor_ = color;
    DisplayState::noteChange();
}

void Label::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    DisplayState::noteChange();
}

void Label::setEnabled(bool enabled) {
    enabled_ = enabled;
    DisplayState::noteChange();
}

void Label::setAdjustsFontSizeToFitWidth(bool on) {
    // The caches hold results for the label's own font only, and fitting is worked out at each
    // draw, so they stay valid here.
    adjustsFontSizeToFitWidth_ = on;
    DisplayState::noteChange();
}

void Label::setMinimumFontSize(double size) {
    minimumFontSize_ = size < 0 ? 0 : size;
    DisplayState::noteChange();
}

void Label::setShadowColor(std::optional<gfx::Color> color) {
    shadowColor_ = color;
    DisplayState::noteChange();
}

void Label::setShadowOffset(gfx::Size offset) {
    shadowOffset_ = offset;
    DisplayState::noteChange();
}

gfx::Font Label::fittedFont(double width) const {
    if (!adjustsFontSizeToFitWidth_ || numberOfLines_ != 1 || text_.empty() || width <= 0) return font();
    // Without a minimum, half the font size is the limit; a minimum above the font size is capped
    // to it. For 17 points the limit is 8.5: the sizes 17, 16 and so on to 9 are tried, then 8.5
    // is returned without being measured.
    double minimum = minimumFontSize_ > 0 ? std::min(minimumFontSize_, font().pointSize()) : font().pointSize() / 2;
    // Whole-point steps down to the minimum; the minimum itself when nothing larger fits.
    for (double size = font().pointSize(); size >= minimum; size -= 1) {
        gfx::Font smaller = font().withSize(size);
        gfx::TextLayout text(text_, smaller);
        text.setLineLimit(1);
        // The label's width is kept out of the measurement, since the result is compared with it.
        if (text.measure({0, 0}).width <= width) return smaller;
    }
    return font().withSize(minimum);
}

gfx::TextLayout Label::layout() const { return layout(font()); }

gfx::TextLayout Label::layout(const gfx::Font& font) const {
    gfx::TextLayout text(text_, font);
    text.setAlignment(textAlignment());
    text.setLineBreakMode(lineBreakMode_);
    text.setLineLimit(numberOfLines_);
    text.setRuns(runs_);
    return text;
}

void Label::setTextRuns(std::vector<gfx::TextLayout::Run> runs) {
    runs_ = std::move(runs);
    textChanged();
}

// Both caches depend on text, font, alignment, runs and line settings, so they must be dropped
// together. A setter that changes one of these without coming here would leave old text on screen.
void Label::textChanged() {
    measured_.reset();
    drawn_.reset();
    DisplayState::noteChange();
}

gfx::Size Label::measured(gfx::Size box) const {
    // Holds one box at a time. sizeThatFits() asks with height 0 and drawRect() with the real
    // height, so the two can replace each other's entry.
    if (!measured_ || measured_->first != box) measured_ = {box, layout().measure(box)};
    return measured_->second;
}

gfx::Size Label::sizeThatFits(gfx::Size size) const {
    if (text_.empty()) return {0, 0};
    // A single line ignores the offered width, so the answer can be wider than the size passed in.
    // The offered height is not used in either case.
    double width = numberOfLines_ == 1 ? 0 : size.width;
    return measured({width, 0});
}

void Label::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    if (text_.empty()) return;
    gfx::Font shown = fittedFont(rect.width());
    // Only a layout in the label's own font may use drawn_ and measured(). A shrunken font depends
    // on the width of this draw, so its layout is built anew and kept in fitted, which must
    // outlive the reference to it below.
    const bool ownFont = shown == font();
    std::optional<gfx::TextLayout> fitted;
    if (ownFont && !drawn_) drawn_ = layout();
    if (!ownFont) fitted = layout(shown);
    const gfx::TextLayout& text = ownFont ? *drawn_ : *fitted;
    gfx::Size used = ownFont ? measured({rect.width(), rect.height()}) : text.measure({rect.width(), rect.height()});
    // Text 18 points high in a rect 40 high starts 11 points down. Text higher than the rect
    // extends equally above and below it.
    double y = rect.y() + (rect.height() - used.height) / 2;
    gfx::Rect box(rect.x(), y, rect.width(), used.height);
    // Drawn first so that the text lies over its shadow; a fully transparent shadow is skipped.
    if (shadowColor_ && shadowColor_->a() > 0)
        text.draw(context, box.offsetBy(shadowOffset_.width, shadowOffset_.height), *shadowColor_);
    gfx::Color color = highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor();
    // Halves the color's own alpha, so 0.8 becomes 0.4, and applies to the highlighted color as
    // well.
    if (!enabled_) color = color.withAlpha(color.a() * 0.5);
    text.draw(context, box, color);
}

void Label::textStyleDidChange(TextStyleChange change) {
    // Color is handed to draw() and is not part of the layout, so both caches can stay. Any other
    // style change may alter the measurements.
    if (change == TextStyleChange::Color) {
        DisplayState::noteChange();
    } else {
        textChanged();
    }
}

core::Result<void> Label::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "text") return V::apply(V::string(value), name, [&](auto t) { setText(t); });
    // An empty optional means the name is not a text style and the search goes on. Otherwise its
    // result is final, even if it is an error.
    if (auto styled = setTextStyleProperty(name, value)) return std::move(*styled);
    if (name == "numberOfLines")
        return V::apply(V::integer(value), name, [&](auto n) { setNumberOfLines(int(n)); });
    if (name == "lineBreakMode")
        return V::apply(V::lineBreakMode(value), name, [&](auto m) { setLineBreakMode(m); });
    if (name == "highlightedTextColor")
        return V::apply(V::color(value), name, [&](auto c) { setHighlightedTextColor(c); });
    if (name == "highlighted") return V::apply(V::boolean(value), name, [&](auto b) { setHighlighted(b); });
    if (name == "enabled") return V::apply(V::boolean(value), name, [&](auto b) { setEnabled(b); });
    if (name == "adjustsFontSizeToFitWidth")
        return V::apply(V::boolean(value), name, [&](auto b) { setAdjustsFontSizeToFitWidth(b); });
    if (name == "minimumFontSize")
        return V::apply(V::number(value), name, [&](auto n) { setMinimumFontSize(n); });
    if (name == "shadowColor") return V::apply(V::color(value), name, [&](auto c) { setShadowColor(c); });
    if (name == "shadowOffset") return V::apply(V::size(value), name, [&](auto s) { setShadowOffset(s); });
    // Names the label does not handle go to the base class, which decides whether they are errors.
    return View::setProperty(name, value);
}

}  // namespace ui
