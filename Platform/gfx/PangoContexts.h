#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

namespace gfx {

// The Pango contexts of the calling thread. Pango font maps must not be shared between
// threads, so every thread gets its own font map and contexts, made on first use and kept
// until the thread ends. Both contexts use unhinted metrics and unrounded glyph positions,
// so that text measures the same as it draws at any scale.
class PangoContexts {
public:
    // For measuring; its transform is always the identity.
    static PangoContext* measuring();
    // For drawing on cr, updated to its transform and target.
    static PangoContext* drawing(cairo_t* cr);
};

}  // namespace gfx
