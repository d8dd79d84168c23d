#pragma once

#include <memory>
#include <vector>

#include "shell/APShape.h"
#include "ui/Control.h"

// A tappable control that fills its shape, centred in itself.
class AIShapeView : public ui::Control {
public:
    AIShapeView() = default;
    explicit AIShapeView(const gfx::Rect& frame) : ui::Control(frame) {}

    std::string className() const override { return "AIShapeView"; }

    const std::shared_ptr<APShape>& shape() const { return shape_; }
    void setShape(std::shared_ptr<APShape> shape);

    // The shape's vertices in this view's coordinates: mirrored through the centre by the
    // negative scale, then rotated.
    std::vector<gfx::Point> transformedVertices() const;

    void setHighlighted(bool highlighted) override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

private:
    std::shared_ptr<APShape> shape_;
};
