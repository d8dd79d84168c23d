#include "gfx/PangoContexts.h"

namespace gfx {

namespace {

struct ThreadContext {
    PangoContext* context = nullptr;
    ~ThreadContext() {
        if (context) g_object_unref(context);
    }
};

// What Pango takes from a cairo context: the transform without its translation, and the font
// options of the context and its target. Updating a Pango context marks every layout made on it
// as changed, so the drawing context is updated only when these differ from the last time.
class DrawingTarget {
public:
    DrawingTarget() : options_(cairo_font_options_create()) {}
    ~DrawingTarget() { cairo_font_options_destroy(options_); }
    DrawingTarget(const DrawingTarget&) = delete;
    DrawingTarget& operator=(const DrawingTarget&) = delete;

    // Takes on cr's values; true when they differ from the ones held.
    bool change(cairo_t* cr) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_surface_get_font_options(cairo_get_target(cr), options);
        cairo_font_options_t* own = cairo_font_options_create();
        cairo_get_font_options(cr, own);
        cairo_font_options_merge(options, own);
        cairo_font_options_destroy(own);
        const bool same = known_ && m.xx == xx_ && m.yx == yx_ && m.xy == xy_ && m.yy == yy_ &&
                          cairo_font_options_equal(options, options_);
        cairo_font_options_destroy(options_);
        options_ = options;
        known_ = true;
        xx_ = m.xx, yx_ = m.yx, xy_ = m.xy, yy_ = m.yy;
        return !same;
    }

private:
    bool known_ = false;
    double xx_ = 1, yx_ = 0, xy_ = 0, yy_ = 1;
    cairo_font_options_t* options_;
};

PangoContext* makeContext() {
    // The default font map is per thread.
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 72.0);
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

thread_local ThreadContext measuringContext;
thread_local ThreadContext drawingContext;
thread_local DrawingTarget drawingTarget;

}  // namespace

PangoContext* PangoContexts::measuring() {
    if (!measuringContext.context) measuringContext.context = makeContext();
    return measuringContext.context;
}

PangoContext* PangoContexts::drawing(cairo_t* cr) {
    if (!drawingContext.context) drawingContext.context = makeContext();
    if (drawingTarget.change(cr)) pango_cairo_update_context(cr, drawingContext.context);
    return drawingContext.context;
}

}  // namespace gfx
