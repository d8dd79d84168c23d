#pragma once

#include "geo/AnnotationView.h"

namespace geo {

// The map's own marker for the user: a blue dot in a white ring.
class UserLocationView : public AnnotationView {
public:
    static constexpr double kDiameter = 22;

    explicit UserLocationView(std::shared_ptr<Annotation> annotation);

    std::string className() const override { return "UserLocationView"; }
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
};

}  // namespace geo
