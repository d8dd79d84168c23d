#include "ui/Label.h"

#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"

namespace ui {

Label::Label() : font_(gfx::Font::systemFont(17)) { setUserInteractionEnabled(false); }

Label::Label(const gfx::Rect& frame) : Label() { setFrame(frame); }

void Label::setText(const std::string& text) {
    text_ = text;
    DisplayState::noteChange();
}

void Label::setFont(const gfx::Font& font) {
    font_ = font;
    DisplayState::noteChange();
}

void Label::setTextColor(const gfx::Color& color) {
    textColor_ = color;
    DisplayState::noteChange();
}

void Label::setTextAlignment(gfx::TextAlignment alignment) {
    alignment_ = alignment;
    DisplayState::noteChange();
}

void Label::setNumberOfLines(int lines) {
    numberOfLines_ = lines < 0 ? 0 : lines;
    DisplayState::noteChange();
}

void Label::setLineBreakMode(gfx::LineBreakMode mode) {
    lineBreakMode_ = mode;
    DisplayState::noteChange();
}

gfx::TextLayout Label::layout() const {
    gfx::TextLayout text(text_, font_);
    text.setAlignment(alignment_);
    text.setLineBreakMode(lineBreakMode_);
    text.setLineLimit(numberOfLines_);
    return text;
}

gfx::Size Label::sizeThatFits(gfx::Size size) const {
    if (text_.empty()) return {0, 0};
    double width = numberOfLines_ == 1 ? 0 : size.width;
    return layout().measure({width, 0});
}

void Label::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    if (text_.empty()) return;
    auto text = layout();
    gfx::Size used = text.measure({rect.width(), rect.height()});
    double y = rect.y() + (rect.height() - used.height) / 2;
    text.draw(context, gfx::Rect(rect.x(), y, rect.width(), used.height), textColor_);
}

bool Label::setProperty(const std::string& name, const core::Value& value, std::string& error) {
    using V = InterfaceValues;
    if (name == "text") return V::apply(V::string(value), error, name, [&](auto t) { setText(t); });
    if (name == "font") return V::apply(V::font(value), error, name, [&](auto f) { setFont(f); });
    if (name == "textColor") return V::apply(V::color(value), error, name, [&](auto c) { setTextColor(c); });
    if (name == "textAlignment")
        return V::apply(V::textAlignment(value), error, name, [&](auto a) { setTextAlignment(a); });
    if (name == "numberOfLines")
        return V::apply(V::integer(value), error, name, [&](auto n) { setNumberOfLines(int(n)); });
    if (name == "lineBreakMode")
        return V::apply(V::lineBreakMode(value), error, name, [&](auto m) { setLineBreakMode(m); });
    return View::setProperty(name, value, error);
}

}  // namespace ui
