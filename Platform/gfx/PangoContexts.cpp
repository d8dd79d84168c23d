#include "gfx/PangoContexts.h"

namespace gfx {

namespace {

struct ThreadContext {
    PangoContext* context = nullptr;
    ~ThreadContext() {
        if (context) g_object_unref(context);
    }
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

}  // namespace

PangoContext* PangoContexts::measuring() {
    if (!measuringContext.context) measuringContext.context = makeContext();
    return measuringContext.context;
}

PangoContext* PangoContexts::drawing(cairo_t* cr) {
    if (!drawingContext.context) drawingContext.context = makeContext();
    pango_cairo_update_context(cr, drawingContext.context);
    return drawingContext.context;
}

}  // namespace gfx
