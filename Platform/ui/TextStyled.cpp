/*
 * Stores each style change first and then calls textStyleDidChange, so the hook already reads the
 * new value.
 */
#include "ui/TextStyled.h"

#include "ui/InterfaceValues.h"

namespace ui {

void TextStyled::setFont(const gfx::Font& font) {
    style_.font = font;
    textStyleDidChange(TextStyleChange::Font);
}

void TextStyled::setTextColor(const gfx::Color& color) {
    style_.color = color;
    textStyleDidChange(TextStyleChange::Color);
}

void TextStyled::setTextAlignment(gfx::TextAlignment alignment) {
    style_.alignment = alignment;
    textStyleDidChange(TextStyleChange::Alignment);
}

// An empty optional means the name is not a text style, and the caller goes on to its other names.
// A present result ends the caller's search, whatever it holds.
std::optional<core::Result<void>> TextStyled::setTextStyleProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "font") return V::apply(V::font(value), name, [&](auto f) { setFont(f); });
    if (name == "textColor") return V::apply(V::color(value), name, [&](auto c) { setTextColor(c); });
    if (name == "textAlignment") return V::apply(V::textAlignment(value), name, [&](auto a) { setTextAlignment(a); });
    return std::nullopt;
}

}  // namespace ui
