/*
 * Sets up and draws a map pin, a round head on a needle, in view points with y growing downwards.
 * The constructor fixes the size and offset that put the needle's tip on the coordinate, and
 * drawRect() works out its shapes from the same size. A view with an image draws that instead of
 * the pin.
 */
#include "geo/PinAnnotationView.h"

#include "gfx/Context.h"

namespace geo {

PinAnnotationView::PinAnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : AnnotationView(std::move(annotation), std::move(reuseIdentifier)) {
    setBounds(gfx::Rect(0, 0, kWidth, kHeight));
    // Moves the view up by half its height, 18 points, so its bottom edge and not its middle meets
    // the coordinate.
    setCenterOffset({0, -kHeight / 2});
}

void PinAnnotationView::setPinColor(PinColor color) {
    pinColor_ = color;
    setNeedsDisplay();
}

gfx::Color PinAnnotationView::colorFor(PinColor color) {
    switch (color) {
    case PinColor::Green: return gfx::Color::fromRGB255(40, 170, 60);
    case PinColor::Purple: return gfx::Color::fromRGB255(140, 60, 200);
    // Red shares the final return, which also covers a value outside the enum.
    case PinColor::Red: break;
    }
    return gfx::Color::fromRGB255(220, 30, 30);
}

void PinAnnotationView::drawRect(gfx::Context& context, const gfx::Rect&) {
    if (image()) {
        AnnotationView::drawRect(context, bounds());
        return;
    }
    // With a width of 20 the radius is 8 and the head's centre (10, 9), so the head spans y from 1
    // to 17 and the needle runs from 17 to 36.
    const double radius = kWidth / 2 - 2;
    const gfx::Point head(kWidth / 2, radius + 1);
    // The needle.
    context.setStrokeColor(gfx::Color::fromWhite(0.35));
    context.setLineWidth(2);
    context.beginPath();
    context.moveTo({head.x, head.y + radius});
    context.lineTo({head.x, kHeight});
    context.strokePath();
    // The head, with a dark rim and a highlight.
    context.setFillColor(colorFor(pinColor_));
    context.setStrokeColor(gfx::Color::fromWhite(0, 0.5));
    context.setLineWidth(1);
    context.beginPath();
    context.addEllipse(gfx::Rect(head.x - radius, head.y - radius, radius * 2, radius * 2));
    context.fillAndStrokePath();
    context.setFillColor(gfx::Color::fromWhite(1, 0.6));
    context.fillEllipse(gfx::Rect(head.x - radius / 2 - 1, head.y - radius / 2 - 1, radius * 0.7, radius * 0.7));
}

}  // namespace geo
