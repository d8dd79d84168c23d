#pragma once

#include "gfx/Rect.h"
#include "gfx/Size.h"

// The sizes a receipt photo is stored at: redrawn 640 pixels wide, and a 320 x 114 strip cut
// from its middle. A picture lower than the strip gives a strip of its own height.
class ReceiptPhotoGeometry {
public:
    static constexpr double kFullWidth = 640;
    static constexpr double kStripWidth = 320;
    static constexpr double kStripHeight = 114;

    // 640 wide, the height in proportion cut to whole pixels; an empty size has none.
    static gfx::Size fullSize(gfx::Size picked);
    // The strip in pixels of the redrawn picture, inside it.
    static gfx::Rect stripRect(gfx::Size full);
};
