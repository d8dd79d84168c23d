/*
 * Works in a space scaled so that ovalWidth by ovalHeight becomes one unit, where radius-1 arcs
 * draw the elliptic corners.
 */
#include "VuzoRed/OvalCornerRectPath.h"

void addOvalCornerRectPath(gfx::Context& context, const gfx::Rect& rect, double ovalWidth, double ovalHeight) {
    if (ovalWidth == 0 || ovalHeight == 0) {
        context.addRect(rect);
        return;
    }
    context.saveState();
    context.translate(rect.minX(), rect.minY());
    context.scale(ovalWidth, ovalHeight);
    double fw = rect.width() / ovalWidth;
    double fh = rect.height() / ovalHeight;
    // Starts halfway up the right side, clear of the corners; a 200 by 100 rectangle with 10 by 10
    // ovals measures 20 by 10 units here.
    context.moveTo({fw, fh / 2});
    context.addArcToPoint({fw, fh}, {fw / 2, fh}, 1);
    context.addArcToPoint({0, fh}, {0, fh / 2}, 1);
    context.addArcToPoint({0, 0}, {fw / 2, 0}, 1);
    context.addArcToPoint({fw, 0}, {fw, fh / 2}, 1);
    context.closePath();
    context.restoreState();
}
