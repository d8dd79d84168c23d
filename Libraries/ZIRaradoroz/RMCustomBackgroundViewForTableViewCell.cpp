/*
 * Draws the background and border of a grouped table cell, rounding only the corners that lie on
 * the outside of the section. The setters store a value and ask for a redraw, and drawRect picks
 * the shape from the position. Top and bottom cells combine a square strip with a clipped rounded
 * form, while a single cell has a path of its own.
 */
#include "RMCustomBackgroundViewForTableViewCell.h"

// The area outside the rounded corners is left unpainted, so the view must not claim to be opaque.
RMCustomBackgroundViewForTableViewCell::RMCustomBackgroundViewForTableViewCell() { setOpaque(false); }

RMCustomBackgroundViewForTableViewCell::RMCustomBackgroundViewForTableViewCell(const gfx::Rect& frame)
    : ui::View(frame) {
    setOpaque(false);
}

void RMCustomBackgroundViewForTableViewCell::setBorderColor(const gfx::Color& color) {
    borderColor_ = color;
    setNeedsDisplay();
}

void RMCustomBackgroundViewForTableViewCell::setFillColor(const gfx::Color& color) {
    fillColor_ = color;
    setNeedsDisplay();
}

void RMCustomBackgroundViewForTableViewCell::setPosition(int position) {
    position_ = position;
    setNeedsDisplay();
}

void RMCustomBackgroundViewForTableViewCell::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    // Only the size of the rectangle is used for the strips and clips below, which count from 0,
    // 0.
    const double w = rect.width();
    const double h = rect.height();
    const double r = kCornerRadius;
    context.setFillColor(fillColor_);
    context.setStrokeColor(borderColor_);
    switch (position_) {
        case CellPositionTop:
            // The lower strip is square so that it meets the next cell. With a height of 44 and a
            // radius of 10 it covers 34 to 44.
            context.fillRect(gfx::Rect(0, h - r, w, r));
            context.beginPath();
            context.moveTo({0, h - r});
            context.lineTo({0, h});
            context.lineTo({w, h});
            context.lineTo({w, h - r});
            context.strokePath();
            // The clip comes after the strip is drawn, as it would cut the strip off. It hides the
            // rounded lower corners of the form drawn next.
            context.clipToRect(gfx::Rect(0, 0, w, h - r));
            drawRoundedForm(context, rect);
            return;
        case CellPositionMiddle:
            context.fillRect(gfx::Rect(0, 0, w, h));
            context.beginPath();
            // The top edge is left open, because the cell above has already drawn its bottom line
            // there.
            context.moveTo({0, 0});
            context.lineTo({0, h});
            context.lineTo({w, h});
            context.lineTo({w, 0});
            context.strokePath();
            return;
        case CellPositionBottom:
            // The mirror of the top case: a square strip above, and the rounded form clipped to
            // what lies below it.
            context.fillRect(gfx::Rect(0, 0, w, r));
            context.beginPath();
            context.moveTo({0, r});
            context.lineTo({0, 0});
            // Moving without a line leaves the top edge open, so that the line between two cells
            // is not drawn twice.
            context.moveTo({w, 0});
            context.lineTo({w, r});
            context.strokePath();
            // The height is h and not h - r, so the clip reaches past the bottom edge and cuts
            // nothing off there.
            context.clipToRect(gfx::Rect(0, r, w, h));
            drawRoundedForm(context, rect);
            return;
        case CellPositionSingle:
            drawSingle(context, rect);
            return;
        default:
            drawRoundedForm(context, rect);
    }
}

void RMCustomBackgroundViewForTableViewCell::drawRoundedForm(gfx::Context& context, const gfx::Rect& rect) {
    addRoundedRectPathToContext(context, rect);
    context.fillPath();
    context.setLineWidth(1);
    // The path is added again so that the stroke has one of its own. Stroking after filling keeps
    // the border on top.
    addRoundedRectPathToContext(context, rect);
    context.strokePath();
}

void RMCustomBackgroundViewForTableViewCell::drawSingle(gfx::Context& context, const gfx::Rect& rect) {
    // One point is kept free on each side so that the border is not cut at the edge. A 300 by 44
    // cell at 0, 0 gets a form from 1 to 299 and 1 to 43.
    const double left = rect.minX() + 1;
    const double right = rect.maxX() - 1;
    const double top = rect.minY() + 1;
    const double bottom = rect.maxY() - 1;
    const double middleY = (top + bottom) / 2;
    const double middleX = (left + right) / 2;
    context.beginPath();
    // Starting halfway up the left side leaves a straight run before the first corner. Each arc
    // names its corner and then a point on the side it leaves along.
    context.moveTo({left, middleY});
    context.addArcToPoint({left, top}, {middleX, top}, kCornerRadius);
    context.addArcToPoint({right, top}, {right, middleY}, kCornerRadius);
    context.addArcToPoint({right, bottom}, {middleX, bottom}, kCornerRadius);
    context.addArcToPoint({left, bottom}, {left, middleY}, kCornerRadius);
    context.closePath();
    context.fillAndStrokePath();
}

// Adds to the current path without beginning or painting one, so that is left to the caller.
void addRoundedRectPathToContext(gfx::Context& context, const gfx::Rect& rect) {
    const double scale = RMCustomBackgroundViewForTableViewCell::kCornerRadius;
    context.saveState();
    context.translate(rect.minX(), rect.minY());
    // One unit becomes the corner radius, so the arcs below use radius 1. With a radius of 10, a
    // 300 by 44 rectangle measures 30 by 4.4 units.
    context.scale(scale, scale);
    const double width = rect.width() / scale;
    const double height = rect.height() / scale;
    context.moveTo({width, height / 2});
    context.addArcToPoint({width, height}, {width / 2, height}, 1);
    context.addArcToPoint({0, height}, {0, height / 2}, 1);
    context.addArcToPoint({0, 0}, {width / 2, 0}, 1);
    context.addArcToPoint({width, 0}, {width, height / 2}, 1);
    context.closePath();
    // Restored before the caller strokes, so the line width is not scaled along with the path.
    context.restoreState();
}
