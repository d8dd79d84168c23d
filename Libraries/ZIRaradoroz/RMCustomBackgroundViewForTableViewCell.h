#pragma once

#include "CellPosition.h"
#include "gfx/Color.h"
#include "gfx/Context.h"
#include "ui/View.h"

// The background of a grouped table cell: rounded at the top of the first cell, square in the
// middle, rounded at the bottom of the last, rounded all round for a cell alone. Filled with the
// fill colour and outlined with the border colour.
class RMCustomBackgroundViewForTableViewCell : public ui::View {
public:
    static constexpr double kCornerRadius = 10;

    RMCustomBackgroundViewForTableViewCell();
    explicit RMCustomBackgroundViewForTableViewCell(const gfx::Rect& frame);

    std::string className() const override { return "RMCustomBackgroundViewForTableViewCell"; }

    const gfx::Color& borderColor() const { return borderColor_; }
    void setBorderColor(const gfx::Color& color);
    const gfx::Color& fillColor() const { return fillColor_; }
    void setFillColor(const gfx::Color& color);
    // A CellPosition; any other value draws the plain rounded form.
    int position() const { return position_; }
    void setPosition(int position);

    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

private:
    void drawRoundedForm(gfx::Context& context, const gfx::Rect& rect);
    void drawSingle(gfx::Context& context, const gfx::Rect& rect);

    gfx::Color borderColor_ = gfx::Color::black();
    gfx::Color fillColor_ = gfx::Color::black();
    int position_ = CellPositionSingle;
};

// Adds a closed path around the rectangle with corners of radius 10; the context's drawing state
// is as before afterwards.
void addRoundedRectPathToContext(gfx::Context& context, const gfx::Rect& rect);
