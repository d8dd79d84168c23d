/*
 * Lays text out with Pango and either reports its size or draws it line by line with Cairo.
 * measure(), lineCount() and draw() all go through layOut(), which turns the alignment, break
 * mode, line limit and runs into Pango settings and records how many lines count. Measuring uses
 * the thread's measuring context and keeps nothing. Drawing uses the context matched to the Cairo
 * target and keeps its result in drawn_, which the setters drop because draw() does not compare
 * their values.
 */
#include "gfx/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "gfx/Context.h"
#include "gfx/PangoContexts.h"

namespace gfx {

namespace {

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct IterDeleter {
    void operator()(PangoLayoutIter* iter) const { pango_layout_iter_free(iter); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;
using IterPtr = std::unique_ptr<PangoLayoutIter, IterDeleter>;

// NaN also counts as unbounded, since it fails the first comparison.
bool bounded(double length) { return length > 0 && std::isfinite(length); }

double roundUp(double v) { return std::ceil(v - 1e-6); }

bool truncates(LineBreakMode mode) {
    return mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateTail ||
           mode == LineBreakMode::TruncateMiddle;
}

PangoEllipsizeMode ellipsizeFor(LineBreakMode mode) {
    switch (mode) {
        case LineBreakMode::TruncateHead: return PANGO_ELLIPSIZE_START;
        case LineBreakMode::TruncateMiddle: return PANGO_ELLIPSIZE_MIDDLE;
        case LineBreakMode::TruncateTail: return PANGO_ELLIPSIZE_END;
        default: return PANGO_ELLIPSIZE_NONE;
    }
}

// The share of the spare width that goes to the left of a line: a 60-point line in a 100-point box
// starts at 20 when centred and at 40 when right-aligned.
double alignmentFactor(TextAlignment alignment) {
    return alignment == TextAlignment::Center ? 0.5 : alignment == TextAlignment::Right ? 1.0 : 0.0;
}

}  // namespace

// One finished layout together with what it was made for. pango, serial and box are what draw()
// compares before using it again; pango is a plain pointer and holds no reference.
struct TextLayout::Laid {
    LayoutPtr layout;
    PangoContext* pango = nullptr;
    unsigned serial = 0;
    Size box;
    int lines = 0;
    // Pango only aligns lines within a set width; a single clipped line has none.
    bool alignedByPango = true;
    Size size;
};

TextLayout::TextLayout(std::string text, Font font) : text_(std::move(text)), font_(std::move(font)) {}

void TextLayout::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    drawn_.reset();
}

void TextLayout::setLineBreakMode(LineBreakMode mode) {
    mode_ = mode;
    drawn_.reset();
}

void TextLayout::setRuns(std::vector<Run> runs) {
    runs_ = std::move(runs);
    drawn_.reset();
}

void TextLayout::setLineLimit(int lines) {
    lineLimit_ = lines < 0 ? 0 : lines;
    drawn_.reset();
}

// Combines the line limit with what the height allows; 0 means no limit. With a line height of 20,
// a height of 50 fits 2 lines, so a limit of 3 becomes 2. At least one line is allowed even when
// the height is too small for it, and the 1e-6 keeps a quotient just under a whole number from
// losing a line.
int TextLayout::maxLines(double height) const {
    int lines = lineLimit_;
    if (bounded(height)) {
        int fit = std::max(1, static_cast<int>(std::floor(height / font_.lineHeight() + 1e-6)));
        lines = lines == 0 ? fit : std::min(lines, fit);
    }
    return lines;
}

TextLayout::Laid TextLayout::layOut(PangoContext* pango, Size box) const {
    Laid laid;
    laid.pango = pango;
    laid.serial = pango_context_get_serial(pango);
    laid.box = box;
    laid.layout.reset(pango_layout_new(pango));
    PangoLayout* layout = laid.layout.get();
    pango_layout_set_text(layout, text_.data(), static_cast<int>(text_.size()));
    Font::Description description = font_.description();
    pango_layout_set_font_description(layout, description.get());
    if (!runs_.empty()) {
        PangoAttrList* attributes = pango_attr_list_new();
        for (const Run& run : runs_) {
            // Both ends are held within the text, so a run of 5 bytes starting at 8 in a 10-byte
            // text covers only bytes 8 to 10.
            const auto start = static_cast<guint>(std::min(run.start, text_.size()));
            const auto end = static_cast<guint>(std::min(run.start + run.length, text_.size()));
            Font::Description runFont = run.font.description();
            PangoAttribute* fontAttribute = pango_attr_font_desc_new(runFont.get());
            fontAttribute->start_index = start;
            fontAttribute->end_index = end;
            // The list takes ownership of the attribute, so it is not freed here.
            pango_attr_list_insert(attributes, fontAttribute);
            if (run.color) {
                // Pango takes 16-bit channels, so 0.5 becomes 32767. Clamping first keeps values
                // outside 0...1 from overflowing the cast.
                auto channel = [](double value) { return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535.0); };
                PangoAttribute* colour = pango_attr_foreground_new(channel(run.color->r()), channel(run.color->g()),
                                                                   channel(run.color->b()));
                colour->start_index = start;
                colour->end_index = end;
                pango_attr_list_insert(attributes, colour);
            }
        }
        pango_layout_set_attributes(layout, attributes);
        // The layout holds its own reference to the list, so the one made here is given up.
        pango_attr_list_unref(attributes);
    }
    pango_layout_set_alignment(layout, alignment_ == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                       : alignment_ == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                            : PANGO_ALIGN_LEFT);
    const int limit = maxLines(box.height);
    // A single clipped line gets no width, since a width would make Pango wrap it at a word; it
    // runs on past the edge and draw() cuts it there.
    const bool singleClippedLine = mode_ == LineBreakMode::Clip && limit == 1;
    if (bounded(box.width) && !singleClippedLine) {
        pango_layout_set_width(layout, pango_units_from_double(box.width));
        pango_layout_set_wrap(layout, mode_ == LineBreakMode::CharacterWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        if (truncates(mode_) && limit > 0) {
            pango_layout_set_ellipsize(layout, ellipsizeFor(mode_));
            // A negative height tells Pango to put the ellipsis after that many lines of each
            // paragraph. Text with several paragraphs can still have more lines in total, so the
            // count is capped again below.
            pango_layout_set_height(layout, -limit);
        }
    } else {
        laid.alignedByPango = false;
    }

    // Asking for the line count makes Pango do the layout, so all settings have to be in place by
    // now.
    int total = pango_layout_get_line_count(layout);
    laid.lines = limit > 0 ? std::min(total, limit) : total;
    double width = 0, bottom = 0;
    IterPtr iter(pango_layout_get_iter(layout));
    for (int i = 0; i < laid.lines; ++i) {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter.get(), nullptr, &logical);
        width = std::max(width, pango_units_to_double(logical.width));
        // Line positions count from the top of the layout, so the last line visited gives the full
        // height and nothing is summed.
        bottom = pango_units_to_double(logical.y + logical.height);
        if (!pango_layout_iter_next_line(iter.get())) break;
    }
    // The line was laid out unwrapped and may be wider than the box, but no more than the box
    // shows.
    if (singleClippedLine && bounded(box.width)) width = std::min(width, box.width);
    laid.size = {roundUp(width), roundUp(bottom)};
    return laid;
}

Size TextLayout::measure(Size box) const {
    // Pango gives even empty text one line with a height, so that case is answered before layout.
    if (text_.empty()) return {};
    return layOut(PangoContexts::measuring(), box).size;
}

int TextLayout::lineCount(Size box) const {
    if (text_.empty()) return 0;
    return layOut(PangoContexts::measuring(), box).lines;
}

Size TextLayout::draw(Context& context, const Rect& rect, const Color& color) const {
    Rect r = rect.standardized();
    if (text_.empty() || r.isEmpty()) return {};
    cairo_t* cr = context.cairo();
    // Kept lines are laid out again when the target's transform or font options have changed.
    PangoContext* pango = PangoContexts::drawing(cr);
    // PangoContexts::drawing() may just have raised the serial, so it must run before this
    // comparison. A different pointer means the kept lines belong to another context, such as
    // another thread's.
    if (!drawn_ || drawn_->pango != pango || drawn_->serial != pango_context_get_serial(pango) ||
        drawn_->box != r.size)
        drawn_ = std::make_shared<const Laid>(layOut(pango, r.size));
    const Laid& laid = *drawn_;

    cairo_save(cr);
    if (mode_ == LineBreakMode::Clip) {
        // cairo_rectangle adds to the current path, so anything the caller left there would
        // otherwise become part of the clip.
        cairo_new_path(cr);
        cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
        cairo_clip(cr);
    }
    // This source colours the text outside coloured runs; a run's foreground attribute takes its
    // place for that stretch.
    context.applySource(color);
    IterPtr iter(pango_layout_get_iter(laid.layout.get()));
    for (int i = 0; i < laid.lines; ++i) {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter.get(), nullptr, &logical);
        double x = r.x() + pango_units_to_double(logical.x);
        if (!laid.alignedByPango) {
            // Pango's own offset is already in logical.x, so only lines it did not align are
            // shifted. A line wider than the rectangle starts at the left edge instead of before
            // it.
            x += std::max(0.0, (r.width() - pango_units_to_double(logical.width)) * alignmentFactor(alignment_));
        }
        // Pango draws a line from its baseline, not its top, so the baseline is what gets added to
        // the rectangle's top.
        double y = r.y() + pango_units_to_double(pango_layout_iter_get_baseline(iter.get()));
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter.get()));
        if (!pango_layout_iter_next_line(iter.get())) break;
    }
    // cairo_restore does not bring back the path, so the point left by cairo_move_to is cleared by
    // hand.
    cairo_new_path(cr);
    cairo_restore(cr);
    return laid.size;
}

}  // namespace gfx
