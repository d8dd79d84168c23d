#pragma once

#include <optional>
#include <string>
#include <vector>
#include <utility>

#include "gfx/Font.h"
#include "gfx/TextLayout.h"
#include "ui/TextStyled.h"
#include "ui/View.h"

namespace ui {

// A view that shows text in one font and colour, centred vertically in its bounds, with an
// optional shadow, a highlighted colour, and a font that can shrink to fit a single line.
class Label : public View, public TextStyled {
public:
    Label();
    explicit Label(const gfx::Rect& frame);

    std::string className() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // 0 for as many lines as the bounds take.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    gfx::LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(gfx::LineBreakMode mode);

    // Drawn instead of the text colour while highlighted, when set.
    const std::optional<gfx::Color>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<gfx::Color> color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Shrinks the font of a one-line label to fit its width, down to the minimum size.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool on);
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size);
    // The font the text is drawn in within a width: the font, or a smaller one when it shrinks.
    gfx::Font fittedFont(double width) const;

    // No shadow until a colour is set.
    const std::optional<gfx::Color>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<gfx::Color> color);
    gfx::Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(gfx::Size offset);

    std::string displayedText() const override { return text_; }
    // Stretches of the text in their own font and colour (an attributed text); setText clears them.
    const std::vector<gfx::TextLayout::Run>& textRuns() const { return runs_; }
    void setTextRuns(std::vector<gfx::TextLayout::Run> runs);

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

protected:
    gfx::TextLayout layout() const;
    gfx::TextLayout layout(const gfx::Font& font) const;
    // The text's size in a box, remembered until the text or its attributes change.
    gfx::Size measured(gfx::Size box) const;
    void textStyleDidChange(TextStyleChange change) override;
    void textChanged();

private:
    std::string text_;
    std::vector<gfx::TextLayout::Run> runs_;
    int numberOfLines_ = 1;
    gfx::LineBreakMode lineBreakMode_ = gfx::LineBreakMode::TruncateTail;
    std::optional<gfx::Color> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    bool adjustsFontSizeToFitWidth_ = false;
    double minimumFontSize_ = 0;
    std::optional<gfx::Color> shadowColor_;
    gfx::Size shadowOffset_{0, -1};
    mutable std::optional<std::pair<gfx::Size, gfx::Size>> measured_;
    // The text in its own font, kept with its drawn lines until the text or its attributes change.
    std::optional<gfx::TextLayout> drawn_;
};

}  // namespace ui
