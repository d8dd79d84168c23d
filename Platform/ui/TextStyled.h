#pragma once

#include <optional>
#include <string>

#include "core/Result.h"
#include "core/Value.h"
#include "ui/TextStyle.h"

namespace ui {

// The font, colour and alignment accessors that labels and text controls share, with the
// interface-file properties that set them. The view hears of each change.
class TextStyled {
public:
    virtual ~TextStyled() = default;

    const gfx::Font& font() const { return style_.font; }
    void setFont(const gfx::Font& font);
    const gfx::Color& textColor() const { return style_.color; }
    void setTextColor(const gfx::Color& color);
    gfx::TextAlignment textAlignment() const { return style_.alignment; }
    void setTextAlignment(gfx::TextAlignment alignment);

protected:
    enum class TextStyleChange { Font, Color, Alignment };

    // Sets "font", "textColor" or "textAlignment"; nothing for another name.
    std::optional<core::Result<void>> setTextStyleProperty(const std::string& name, const core::Value& value);
    virtual void textStyleDidChange(TextStyleChange change) = 0;

private:
    TextStyle style_;
};

}  // namespace ui
