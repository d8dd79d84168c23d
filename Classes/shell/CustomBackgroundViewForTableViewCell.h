#pragma once

#include <optional>

#include "ui/View.h"

// Which part of a grouped section a row is.
enum CellPosition {
    CellPositionTop = 0,
    CellPositionMiddle = 1,
    CellPositionBottom = 2,
    CellPositionSingle = 3,
};

// A cell's background in a grouped table: the rows of a section join into one box with
// rounded outer corners (square from the newer look on), one-point lines between rows and no
// doubled edges. Any position other than top, middle and bottom draws as a single row.
class CustomBackgroundViewForTableViewCell : public ui::View {
public:
    CustomBackgroundViewForTableViewCell();
    explicit CustomBackgroundViewForTableViewCell(const gfx::Rect& frame);

    std::string className() const override { return "CustomBackgroundViewForTableViewCell"; }

    const std::optional<gfx::Color>& borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<gfx::Color> color);
    const std::optional<gfx::Color>& fillColor() const { return fillColor_; }
    void setFillColor(std::optional<gfx::Color> color);
    int position() const { return position_; }
    void setPosition(int position);

    // 10 before the newer look, 0 from it on.
    static double cornerRadius();

    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

private:
    std::optional<gfx::Color> borderColor_;
    std::optional<gfx::Color> fillColor_;
    int position_ = CellPositionTop;
};
