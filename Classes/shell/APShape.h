#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gfx/Color.h"
#include "gfx/Point.h"
#include "shell/APShapePoint.h"

// A polygon in units of its view's smaller side, with a fill colour, an optional colour for
// the highlighted state and a rotation in radians.
class APShape {
public:
    // The list exists from the first vertex on.
    const std::optional<std::vector<std::shared_ptr<APShapePoint>>>& vertices() const { return vertices_; }
    void setVertices(std::optional<std::vector<std::shared_ptr<APShapePoint>>> vertices) { vertices_ = std::move(vertices); }
    void addVertex(gfx::Point point);
    // Does nothing for an index outside the list.
    void removeVertexAtIndex(int index);

    const std::optional<gfx::Color>& color() const { return color_; }
    void setColor(std::optional<gfx::Color> color) { color_ = std::move(color); }
    const std::optional<gfx::Color>& highlightedColor() const { return highlightedColor_; }
    void setHighlightedColor(std::optional<gfx::Color> color) { highlightedColor_ = std::move(color); }
    float rotation() const { return rotation_; }
    void setRotation(float rotation) { rotation_ = rotation; }

private:
    std::optional<std::vector<std::shared_ptr<APShapePoint>>> vertices_;
    std::optional<gfx::Color> color_;
    std::optional<gfx::Color> highlightedColor_;
    float rotation_ = 0;
};
