#pragma once

#include <string>

#include "gfx/Font.h"
#include "gfx/TextLayout.h"
#include "ui/View.h"

namespace ui {

// A view that shows text in one font and colour, centred vertically in its bounds.
class Label : public View {
public:
    Label();
    explicit Label(const gfx::Rect& frame);

    std::string className() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const gfx::Font& font() const { return font_; }
    void setFont(const gfx::Font& font);
    const gfx::Color& textColor() const { return textColor_; }
    void setTextColor(const gfx::Color& color);
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment alignment);
    // 0 for as many lines as the bounds take.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    gfx::LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(gfx::LineBreakMode mode);

    std::string displayedText() const override { return text_; }
    gfx::Size sizeThatFits(gfx::Size size) const override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    bool setProperty(const std::string& name, const core::Value& value, std::string& error) override;

protected:
    gfx::TextLayout layout() const;

private:
    std::string text_;
    gfx::Font font_;
    gfx::Color textColor_ = gfx::Color::black();
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    int numberOfLines_ = 1;
    gfx::LineBreakMode lineBreakMode_ = gfx::LineBreakMode::TruncateTail;
};

}  // namespace ui
