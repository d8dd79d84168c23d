#pragma once

#include <memory>

#include "gfx/Point.h"

// A point object: a shape's vertex or a graph's data point.
class APShapePoint {
public:
    APShapePoint() = default;
    APShapePoint(float x, float y) : x_(x), y_(y) {}

    static std::shared_ptr<APShapePoint> pointWithCGPoint(gfx::Point point);
    gfx::Point cgPoint() const { return {x_, y_}; }

    float x() const { return x_; }
    void setX(float x) { x_ = x; }
    float y() const { return y_; }
    void setY(float y) { y_ = y; }

private:
    float x_ = 0;
    float y_ = 0;
};
