/*
 * Declares an annotation view that draws itself as a coloured pin of fixed size.
 */
#pragma once

#include "geo/AnnotationView.h"

namespace geo {

enum class PinColor { Red, Green, Purple };

// A drawn pin whose needle's tip stands on the annotation's point.
class PinAnnotationView : public AnnotationView {
public:
    // The drawing and the centre offset both derive from these sizes, so the tip stays on the
    // coordinate when they change.
    static constexpr double kWidth = 20;
    static constexpr double kHeight = 36;

    PinAnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier);

    std::string className() const override { return "PinAnnotationView"; }

    PinColor pinColor() const { return pinColor_; }
    void setPinColor(PinColor color);
    bool animatesDrop() const { return animatesDrop_; }
    // Stores the flag without asking for a redraw, as drawRect() does not depend on it.
    void setAnimatesDrop(bool animates) { animatesDrop_ = animates; }

    static gfx::Color colorFor(PinColor color);

    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

private:
    PinColor pinColor_ = PinColor::Red;
    bool animatesDrop_ = false;
};

}  // namespace geo
