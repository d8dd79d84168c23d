/*
 * Makes shared points from gfx points, narrowing both coordinates to float.
 */
#include "shell/APShapePoint.h"

std::shared_ptr<APShapePoint> APShapePoint::pointWithCGPoint(gfx::Point point) {
    return std::make_shared<APShapePoint>(static_cast<float>(point.x), static_cast<float>(point.y));
}
