/*
 * Paints the background of one table row from its position, fill and border colours, each of whose
 * setters asks for a redraw. Top and bottom rows are painted in two parts: a square strip on the
 * side that meets a neighbour, then the common box, clipped to the rest of the row. A middle row
 * is square throughout, and a single row is the unclipped box.
 */
#include "shell/CustomBackgroundViewForTableViewCell.h"

#include "shell/BizDevice.h"

// Not opaque, because the area outside rounded corners and any unset colour must let what lies
// behind show through.
CustomBackgroundViewForTableViewCell::CustomBackgroundViewForTableViewCell() { setOpaque(false); }

CustomBackgroundViewForTableViewCell::CustomBackgroundViewForTableViewCell(const gfx::Rect& frame) : ui::View(frame) {
    setOpaque(false);
}

void CustomBackgroundViewForTableViewCell::setBorderColor(std::optional<gfx::Color> color) {
    borderColor_ = std::move(color);
    setNeedsDisplay();
}

void CustomBackgroundViewForTableViewCell::setFillColor(std::optional<gfx::Color> color) {
    fillColor_ = std::move(color);
    setNeedsDisplay();
}

void CustomBackgroundViewForTableViewCell::setPosition(int position) {
    position_ = position;
    setNeedsDisplay();
}

double CustomBackgroundViewForTableViewCell::cornerRadius() {
    return BizDevice::isDeviceRunningVersionLaterThan("7.0") ? 0 : 10;
}

// A missing colour is drawn as clear. The shapes start at 0,0 and take only their size from rect.
void CustomBackgroundViewForTableViewCell::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    double w = rect.width();
    double h = rect.height();
    context.saveState();
    context.setFillColor(fillColor_.value_or(gfx::Color::clear()));
    context.setStrokeColor(borderColor_.value_or(gfx::Color::clear()));
    context.setLineWidth(1);
    switch (position_) {
    case CellPositionMiddle:
        context.fillRect({0, 0, w, h});
        context.beginPath();
        // The path runs down the left side, along the bottom and up the right. The top stays open
        // because the row above has already drawn that line.
        context.moveTo({0, 0});
        context.lineTo({0, h});
        context.lineTo({w, h});
        context.lineTo({w, 0});
        context.strokePath();
        // Returning here keeps the common box below from adding a top line.
        context.restoreState();
        return;
    case CellPositionTop:
        context.fillRect({0, h - 10, w, 10});
        context.beginPath();
        context.moveTo({0, h - 10});
        context.lineTo({0, h});
        context.lineTo({w, h});
        context.lineTo({w, h - 10});
        context.strokePath();
        // For a row 44 high the square strip covers 34 to 44 and the clip keeps 0 to 34, so the
        // box's lower corners never show.
        context.clipToRect({0, 0, w, h - 10});
        break;
    case CellPositionBottom:
        context.fillRect({0, 0, w, 10});
        context.beginPath();
        context.moveTo({0, 10});
        context.lineTo({0, 0});
        context.strokePath();
        context.beginPath();
        context.moveTo({w, 0});
        context.lineTo({w, 10});
        context.strokePath();
        context.clipToRect({0, 10, w, h});
        break;
    default:
        break;
    }
    double radius = cornerRadius();
    context.beginPath();
    if (radius > 0) context.addRoundedRect({0, 0, w, h}, radius);
    else context.addRect({0, 0, w, h});
    context.fillPath();
    context.setLineWidth(1);
    context.beginPath();
    if (radius > 0) context.addRoundedRect({0, 0, w, h}, radius);
    else context.addRect({0, 0, w, h});
    context.strokePath();
    context.restoreState();
}
