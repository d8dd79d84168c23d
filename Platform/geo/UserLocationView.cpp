/*
 * Draws the marker at a fixed size as two filled ellipses, the white one first so that the blue
 * one on top leaves a ring.
 */
#include "geo/UserLocationView.h"

#include "gfx/Context.h"

namespace geo {

UserLocationView::UserLocationView(std::shared_ptr<Annotation> annotation)
    : AnnotationView(std::move(annotation), {}) {
    setBounds(gfx::Rect(0, 0, kDiameter, kDiameter));
    setCanShowCallout(true);
}

void UserLocationView::drawRect(gfx::Context& context, const gfx::Rect&) {
    context.setFillColor(gfx::Color::white());
    context.fillEllipse(gfx::Rect(1, 1, kDiameter - 2, kDiameter - 2));
    // With kDiameter 22 the white disc is 20 across and the blue 14, a ring of 3.
    context.setFillColor(gfx::Color::fromRGB255(20, 110, 240));
    context.fillEllipse(gfx::Rect(4, 4, kDiameter - 8, kDiameter - 8));
}

}  // namespace geo
