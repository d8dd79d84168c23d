/*
 * Scales a picture to the fixed width and centres the strip in the result.
 */
#include "expenses/ReceiptPhotoGeometry.h"

#include <algorithm>
#include <cmath>

gfx::Size ReceiptPhotoGeometry::fullSize(gfx::Size picked) {
    if (picked.width <= 0 || picked.height <= 0) return {0, 0};
    // A 3000 x 2000 picture gives 640 x 426, the fraction of 426.67 dropped.
    return {kFullWidth, std::trunc(picked.height / picked.width * kFullWidth)};
}

gfx::Rect ReceiptPhotoGeometry::stripRect(gfx::Size full) {
    const double x = std::trunc((full.width - kStripWidth) / 2);
    const double y = std::trunc((full.height - kStripHeight) / 2);
    // Kept inside the picture: a panorama gives a lower strip rather than none.
    const double top = std::max(0.0, y);
    // For a height of 100, y is -7, top 0 and the strip 100 high.
    const double height = std::min(kStripHeight, full.height - top);
    return {std::max(0.0, x), top, std::min(kStripWidth, full.width), std::max(0.0, height)};
}
