/*
 * Adds and removes polygon vertices by position; removing the last one leaves an empty list, not
 * nullopt.
 */
#include "shell/APShape.h"

void APShape::addVertex(gfx::Point point) {
    if (!vertices_) vertices_.emplace();
    vertices_->push_back(APShapePoint::pointWithCGPoint(point));
}

void APShape::removeVertexAtIndex(int index) {
    if (!vertices_ || index < 0 || index >= static_cast<int>(vertices_->size())) return;
    vertices_->erase(vertices_->begin() + index);
}
