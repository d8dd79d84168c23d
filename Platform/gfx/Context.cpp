/*
 * Draws paths, images and gradients through a cairo context that it shares ownership of. Cairo
 * holds the path, transform, clip and line settings, while colours, alpha and blend mode sit in
 * states_, a stack that saveState() and restoreState() move in step with cairo's own. Path calls
 * build up the current path, and filling, stroking or clipping uses it up. Calls that draw a
 * rectangle, ellipse or image put the caller's path aside with PathKeeper. Colours reach cairo
 * when something is painted, by way of paint() and applySource().
 */
#include "gfx/Context.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Log.h"
#include "gfx/Image.h"

namespace gfx {

namespace {

// Keeps the current path across drawing that builds paths of its own.
class PathKeeper {
public:
    // Cairo does not save the path in cairo_save(), so it is copied here. The copy is in user
    // space: the transform must be the same again when the destructor appends it.
    explicit PathKeeper(cairo_t* cr) : cr_(cr), path_(cairo_has_current_point(cr) ? cairo_copy_path(cr) : nullptr) {
        cairo_new_path(cr_);
    }
    ~PathKeeper() {
        cairo_new_path(cr_);
        if (path_) {
            cairo_append_path(cr_, path_);
            cairo_path_destroy(path_);
        }
    }
    // A copied keeper would destroy the same path twice.
    PathKeeper(const PathKeeper&) = delete;
    PathKeeper& operator=(const PathKeeper&) = delete;

private:
    cairo_t* cr_;
    cairo_path_t* path_;
};

cairo_operator_t operatorFor(BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal: return CAIRO_OPERATOR_OVER;
        case BlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
        // Cairo's IN is unbounded: it also clears what lies outside the shape, up to the clip.
        // SOURCE and CLEAR stay within the shape.
        case BlendMode::SourceIn: return CAIRO_OPERATOR_IN;
        case BlendMode::Clear: return CAIRO_OPERATOR_CLEAR;
    }
    return CAIRO_OPERATOR_OVER;
}

// Keeps the side of the line through `origin` that `direction` points to.
void clipToHalfPlane(cairo_t* cr, Point origin, Point direction) {
    double length = std::hypot(direction.x, direction.y);
    // Without a direction there is no side to keep, and the clip stays as it was.
    if (length == 0) return;
    constexpr double far = 1e6;
    double nx = direction.x / length, ny = direction.y / length;
    // (px, py) runs along the line and (nx, ny) away from it, giving a huge rectangle with one
    // edge on the line. Direction (1, 0) keeps x from origin.x up to origin.x + 1e6. The path must
    // be empty on entry, or cairo_clip() would take in what was there.
    double px = -ny * far, py = nx * far;
    cairo_move_to(cr, origin.x + px, origin.y + py);
    cairo_line_to(cr, origin.x + px + nx * far, origin.y + py + ny * far);
    cairo_line_to(cr, origin.x - px + nx * far, origin.y - py + ny * far);
    cairo_line_to(cr, origin.x - px, origin.y - py);
    cairo_close_path(cr);
    cairo_clip(cr);
}

// Nearest for pixels drawn one to one at whole-pixel offsets, bilinear while the image keeps at
// least half its size (where it equals the box filter), and the slower box filter below that.
cairo_filter_t filterFor(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-9; };
    // A rotated or skewed image skips both shortcuts and gets the box filter.
    if (m.xy == 0 && m.yx == 0) {
        if (std::abs(m.xx - 1) < 1e-9 && std::abs(m.yy - 1) < 1e-9 && whole(m.x0) && whole(m.y0))
            return CAIRO_FILTER_NEAREST;
        if (std::abs(m.xx) >= 0.5 && std::abs(m.yy) >= 0.5) return CAIRO_FILTER_BILINEAR;
    }
    return CAIRO_FILTER_GOOD;
}

// Draws the pixels under `source` (in points, rounded to whole pixels) into `destination`.
// The part is cut out as its own surface so that filtering never reaches the pixels beside it.
void drawSlice(cairo_t* cr, const Image& image, const Rect& source, const Rect& destination, double alpha,
               bool snapToPixels) {
    const double scale = image.scale();
    // Edges are rounded, not widths, so neighbouring slices share a pixel edge. At scale 1,
    // 0...3.5 and 3.5...7 become 4 and 3 pixels; rounding each width would give 4 and 4.
    const long px = std::lround(source.minX() * scale), py = std::lround(source.minY() * scale);
    const long pw = std::lround(source.maxX() * scale) - px, ph = std::lround(source.maxY() * scale) - py;
    // This also keeps zero out of the divisions and the scale below.
    if (pw <= 0 || ph <= 0 || destination.width() <= 0 || destination.height() <= 0) return;
    const bool whole = px == 0 && py == 0 && pw == image.pixelWidth() && ph == image.pixelHeight();
    // Both branches yield a reference that is ours to destroy at the end.
    cairo_surface_t* part = whole ? cairo_surface_reference(image.surface())
                                  : cairo_surface_create_for_rectangle(image.surface(), double(px), double(py),
                                                                       double(pw), double(ph));
    cairo_save(cr);
    // Slices that meet between device pixels would each cover the shared pixel in part and leave a
    // visible seam.
    if (snapToPixels) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, destination.x(), destination.y(), destination.width(), destination.height());
    // cairo_fill() takes no alpha, so a translucent image is clipped to the rectangle and painted
    // instead.
    if (alpha < 1) cairo_clip(cr);
    cairo_translate(cr, destination.x(), destination.y());
    cairo_scale(cr, destination.width() / double(pw), destination.height() / double(ph));
    cairo_set_source_surface(cr, part, 0, 0);
    // Pad repeats the border pixels, so filtering does not fade the edges into transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // Must come after the scale, so that the matrix maps image pixels to device pixels: 44 pixels
    // drawn 22 points wide on a context scaled by 2 come out at 1, and can use nearest.
    cairo_pattern_set_filter(cairo_get_source(cr), filterFor(cr));
    // The rectangle was added before the transform, so it keeps its place.
    if (alpha < 1) cairo_paint_with_alpha(cr, alpha);
    else cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(part);
}

// Caps that do not fit the destination shrink in proportion.
void fitCaps(double& first, double& second, double available) {
    double total = first + second;
    // Caps of 10 and 30 in a space of 20 become 5 and 15.
    if (total > available && total > 0) {
        first *= available / total;
        second *= available / total;
    }
}

}  // namespace

// Takes its own reference to cr. states_ starts with one entry, which restoreState() never
// removes, so there is a current state at all times.
Context::Context(cairo_t* cr) : cr_(cairo_reference(cr)), states_(1) {
    cairo_set_line_width(cr_, 1.0);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr_, 10.0);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

Context::~Context() { cairo_destroy(cr_); }

void Context::saveState() {
    cairo_save(cr_);
    // The new entry starts as a copy, so settings carry on until they are changed.
    states_.push_back(state());
}

void Context::restoreState() {
    // An unmatched cairo_restore() would put the cairo context into an error state, after which it
    // ignores all drawing.
    if (states_.size() == 1) {
        core::Log::warning("gfx: restoreState without a matching saveState");
        return;
    }
    cairo_restore(cr_);
    states_.pop_back();
}

void Context::translate(double tx, double ty) { cairo_translate(cr_, tx, ty); }
void Context::scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
void Context::rotate(double radians) { cairo_rotate(cr_, radians); }

void Context::concat(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    // The new transform acts before the one already set, as with translate(), scale() and
    // rotate().
    cairo_transform(cr_, &m);
}

AffineTransform Context::transform() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void Context::beginPath() { cairo_new_path(cr_); }
void Context::moveTo(Point p) { cairo_move_to(cr_, p.x, p.y); }
void Context::lineTo(Point p) { cairo_line_to(cr_, p.x, p.y); }

void Context::addCurveTo(Point c1, Point c2, Point end) { cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, end.x, end.y); }

void Context::addQuadCurveTo(Point control, Point end) {
    auto start = currentPoint();
    // With nowhere to start from, the curve begins at the control point and comes out as a
    // straight line.
    if (!start) {
        moveTo(control);
        start = control;
    }
    // The cubic with the same shape as the quadratic.
    Point c1{start->x + 2.0 / 3.0 * (control.x - start->x), start->y + 2.0 / 3.0 * (control.y - start->y)};
    // From (0, 0) by control (3, 3) to (6, 0), the cubic's control points are (2, 2) and (4, 2).
    Point c2{end.x + 2.0 / 3.0 * (control.x - end.x), end.y + 2.0 / 3.0 * (control.y - end.y)};
    addCurveTo(c1, c2, end);
}

void Context::addRect(const Rect& rect) { cairo_rectangle(cr_, rect.x(), rect.y(), rect.width(), rect.height()); }

void Context::addRoundedRect(const Rect& rect, double radius) {
    Rect r = rect.standardized();
    // The radius is at most half the shorter side: 5 on a 10 by 4 rect becomes 2. Standardizing
    // first keeps the upper bound from being negative.
    double rad = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    if (rad == 0) {
        addRect(r);
        return;
    }
    // Without a new sub-path, cairo_arc() would draw a line from the current point to the first
    // arc. Between the arcs that same line is wanted: it forms the straight sides.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, r.maxX() - rad, r.minY() + rad, rad, -std::numbers::pi / 2, 0);
    cairo_arc(cr_, r.maxX() - rad, r.maxY() - rad, rad, 0, std::numbers::pi / 2);
    cairo_arc(cr_, r.minX() + rad, r.maxY() - rad, rad, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr_, r.minX() + rad, r.minY() + rad, rad, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr_);
}

void Context::addEllipse(const Rect& rect) {
    Rect r = rect.standardized();
    // A zero scale is an error that cairo does not recover from.
    if (r.width() <= 0 || r.height() <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, r.midX(), r.midY());
    cairo_scale(cr_, r.width() / 2, r.height() / 2);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
    // The transform is undone before any stroke, so the line keeps an even width around the
    // ellipse; the path already added keeps its shape.
    cairo_restore(cr_);
}

void Context::addArc(Point center, double radius, double startAngle, double endAngle, ArcDirection direction) {
    // cairo_arc() goes by increasing angle, which is clockwise with y pointing down. Either call
    // first draws a line from the current point, if there is one, to the start of the arc.
    if (direction == ArcDirection::Clockwise) {
        cairo_arc(cr_, center.x, center.y, radius, startAngle, endAngle);
    } else {
        cairo_arc_negative(cr_, center.x, center.y, radius, startAngle, endAngle);
    }
}

void Context::addArcToPoint(Point corner, Point end, double radius) {
    auto current = currentPoint();
    if (!current) {
        moveTo(corner);
        return;
    }
    // Unit vectors from the corner back to the start and on to the end.
    double ax = current->x - corner.x, ay = current->y - corner.y;
    double bx = end.x - corner.x, by = end.y - corner.y;
    double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    double cross = ax * by - ay * bx;
    // When the legs are parallel no circle touches both, and the divisions below could be by zero.
    // Scaling the limit by la * lb makes it a test of the angle's sine, whatever the lengths.
    if (radius <= 0 || la == 0 || lb == 0 || std::abs(cross) < 1e-12 * la * lb) {
        lineTo(corner);
        return;
    }
    ax /= la;
    ay /= la;
    bx /= lb;
    by /= lb;
    // Rounding can take the dot product just past 1, where acos() returns NaN.
    double halfAngle = std::acos(std::clamp(ax * bx + ay * by, -1.0, 1.0)) / 2;
    double tangentDistance = radius / std::tan(halfAngle);
    double centerDistance = radius / std::sin(halfAngle);
    double mx = ax + bx, my = ay + by;
    double lm = std::hypot(mx, my);
    // The centre lies on the bisector of the corner. From (0, 0) by corner (10, 0) to (10, 10)
    // with radius 2, the centre is (8, 2), the tangent points are (8, 0) and (10, 2), and the arc
    // runs from -90 to 0 degrees.
    Point center{corner.x + mx / lm * centerDistance, corner.y + my / lm * centerDistance};
    Point t1{corner.x + ax * tangentDistance, corner.y + ay * tangentDistance};
    Point t2{corner.x + bx * tangentDistance, corner.y + by * tangentDistance};
    double a1 = std::atan2(t1.y - center.y, t1.x - center.x);
    double a2 = std::atan2(t2.y - center.y, t2.x - center.x);
    // Travelling current→corner→end turns clockwise on screen when the cross product of the
    // incoming direction (-a) and the outgoing one (b) is positive.
    bool clockwise = (-ax) * by - (-ay) * bx > 0;
    // The arc call also draws the line from the current point to t1. The path then ends at t2, not
    // at end.
    addArc(center, radius, a1, a2, clockwise ? ArcDirection::Clockwise : ArcDirection::CounterClockwise);
}

void Context::closePath() { cairo_close_path(cr_); }

std::optional<Point> Context::currentPoint() const {
    // Cairo would report (0, 0) here, which could not be told from a real point.
    if (!cairo_has_current_point(cr_)) return std::nullopt;
    double x, y;
    cairo_get_current_point(cr_, &x, &y);
    return Point{x, y};
}

// A lone moveTo() already counts as a path.
bool Context::isPathEmpty() const { return !cairo_has_current_point(cr_); }

void Context::paint(const Color& color, Paint how) {
    // A pattern source has no alpha to multiply, so it is drawn at full strength into a group and
    // the group is blended with the state's alpha. Plain colours get theirs in applySource().
    const bool groupForAlpha = color.isPattern() && state().alpha < 1;
    if (groupForAlpha) cairo_push_group(cr_);
    applySource(color);
    switch (how) {
        case Paint::Fill: cairo_fill(cr_); break;
        // Keeps the path for the stroke that follows in fillAndStrokePath().
        case Paint::FillPreserve: cairo_fill_preserve(cr_); break;
        case Paint::Stroke: cairo_stroke(cr_); break;
    }
    if (groupForAlpha) {
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, state().alpha);
    }
}

void Context::fillPath() {
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    paint(state().fill, Paint::Fill);
}

void Context::eoFillPath() {
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    paint(state().fill, Paint::Fill);
    // Winding is put back for fills that do not set a rule, such as the one in clearRect().
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}

void Context::strokePath() { paint(state().stroke, Paint::Stroke); }

void Context::fillAndStrokePath() {
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    // The fill goes first, so that it does not cover the inner half of the stroke.
    paint(state().fill, Paint::FillPreserve);
    paint(state().stroke, Paint::Stroke);
}

void Context::clip() {
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    // Cairo intersects the new clip with the old one, so it can only shrink until restoreState()
    // brings back an earlier one. The path is used up.
    cairo_clip(cr_);
}

void Context::eoClip() {
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}

void Context::clipToRect(const Rect& rect) {
    // Only the path is put back at the end; the new clip stays.
    PathKeeper keep(cr_);
    addRect(rect);
    clip();
}

void Context::fillRect(const Rect& rect) {
    PathKeeper keep(cr_);
    addRect(rect);
    fillPath();
}

void Context::strokeRect(const Rect& rect) {
    PathKeeper keep(cr_);
    addRect(rect);
    strokePath();
}

void Context::clearRect(const Rect& rect) {
    PathKeeper keep(cr_);
    // Keeps the clear operator from replacing the blend mode that is set.
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    addRect(rect);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Context::fillEllipse(const Rect& rect) {
    PathKeeper keep(cr_);
    addEllipse(rect);
    fillPath();
}

// Only stored here, so a later setAlpha() still affects a colour set before it.
void Context::setFillColor(const Color& color) { state().fill = color; }
void Context::setStrokeColor(const Color& color) { state().stroke = color; }
void Context::setLineWidth(double width) { cairo_set_line_width(cr_, std::max(width, 0.0)); }
double Context::lineWidth() const { return cairo_get_line_width(cr_); }

void Context::setLineCap(LineCap cap) {
    cairo_set_line_cap(cr_, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                            : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                     : CAIRO_LINE_CAP_BUTT);
}

void Context::setLineJoin(LineJoin join) {
    cairo_set_line_join(cr_, join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                             : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                       : CAIRO_LINE_JOIN_MITER);
}

void Context::setMiterLimit(double limit) { cairo_set_miter_limit(cr_, limit); }

void Context::setLineDash(double phase, const std::vector<double>& lengths) {
    // Cairo treats negative or all-zero lengths as an error that stops later drawing. Those lists,
    // and an empty one, give a solid line instead.
    bool usable = std::any_of(lengths.begin(), lengths.end(), [](double v) { return v > 0; }) &&
                  std::none_of(lengths.begin(), lengths.end(), [](double v) { return v < 0; });
    if (!usable) {
        cairo_set_dash(cr_, nullptr, 0, 0);
        return;
    }
    cairo_set_dash(cr_, lengths.data(), static_cast<int>(lengths.size()), phase);
}

void Context::setAlpha(double alpha) { state().alpha = std::clamp(alpha, 0.0, 1.0); }

void Context::setBlendMode(BlendMode mode) {
    state().blend = mode;
    // Cairo saves the operator along with its own state, so it goes back together with the blend
    // entry in states_.
    cairo_set_operator(cr_, operatorFor(mode));
}

void Context::setShouldAntialias(bool antialias) {
    cairo_set_antialias(cr_, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void Context::addGradientStops(cairo_pattern_t* pattern, const Gradient& gradient) const {
    for (const auto& stop : gradient.stops()) {
        const Color& c = stop.color;
        // The alpha goes into the stops because the gradient is painted without one: 0.5 in the
        // stop and 0.5 in the state give 0.25.
        cairo_pattern_add_color_stop_rgba(pattern, stop.location, c.r(), c.g(), c.b(), c.a() * state().alpha);
    }
}

void Context::drawLinearGradient(const Gradient& gradient, Point start, Point end, GradientExtent extent) {
    // Set aside before the save, so that the half-plane clip starts from an empty path and the
    // path returns after the transform and clip are restored.
    PathKeeper keep(cr_);
    cairo_save(cr_);
    // Cairo pads both ends or neither. To extend just one, both are padded and the unwanted side
    // is clipped away: from x 0 to 100 with only drawsAfterEnd, the clip keeps x from 0 on.
    if (extent.drawsBeforeStart != extent.drawsAfterEnd) {
        if (extent.drawsAfterEnd) {
            clipToHalfPlane(cr_, start, end - start);
        } else {
            clipToHalfPlane(cr_, end, start - end);
        }
    }
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    addGradientStops(pattern, gradient);
    bool extend = extent.drawsBeforeStart || extent.drawsAfterEnd;
    cairo_pattern_set_extend(pattern, extend ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_set_source(cr_, pattern);
    // Paints all of the current clip, so the caller sets the gradient's outline by clipping first.
    cairo_paint(cr_);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr_);
}

void Context::drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius, Point endCenter,
                                 double endRadius, GradientExtent extent) {
    cairo_pattern_t* pattern =
        cairo_pattern_create_radial(startCenter.x, startCenter.y, startRadius, endCenter.x, endCenter.y, endRadius);
    addGradientStops(pattern, gradient);
    // Cairo extends both ends together; either flag pads both.
    bool extend = extent.drawsBeforeStart || extent.drawsAfterEnd;
    cairo_pattern_set_extend(pattern, extend ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_save(cr_);
    cairo_set_source(cr_, pattern);
    // cairo_paint() leaves the path alone, so no PathKeeper is needed here.
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_pattern_destroy(pattern);
}

void Context::drawImage(const Image& image, const Rect& rect) {
    if (image.hasCapInsets()) {
        drawImage(image, rect, image.capInsets());
        return;
    }
    drawImagePart(image, Rect({0, 0}, image.size()), rect);
}

void Context::drawImagePart(const Image& image, const Rect& source, const Rect& destination) {
    PathKeeper keep(cr_);
    // A single piece has no neighbour to meet, so its edges stay antialiased.
    drawSlice(cr_, image, source, destination.standardized(), state().alpha, false);
}

void Context::drawImage(const Image& image, const Rect& rect, const EdgeInsets& caps) {
    Rect dst = rect.standardized();
    Size size = image.size();
    // The left cap is served first and the right gets what remains: 8 and 8 on a width of 10
    // become 8 and 2.
    double left = std::clamp(caps.left, 0.0, size.width), right = std::clamp(caps.right, 0.0, size.width - left);
    double top = std::clamp(caps.top, 0.0, size.height), bottom = std::clamp(caps.bottom, 0.0, size.height - top);
    // Only the destination caps shrink to fit; the source caps keep their size, so corners are
    // squeezed, not cropped.
    double dstLeft = left, dstRight = right, dstTop = top, dstBottom = bottom;
    fitCaps(dstLeft, dstRight, dst.width());
    fitCaps(dstTop, dstBottom, dst.height());

    // Four edges on each axis bound three columns and three rows. Corners keep their size when
    // they fit, sides stretch one way and the centre both.
    const double srcX[4] = {0, left, size.width - right, size.width};
    const double srcY[4] = {0, top, size.height - bottom, size.height};
    const double dstX[4] = {dst.minX(), dst.minX() + dstLeft, dst.maxX() - dstRight, dst.maxX()};
    const double dstY[4] = {dst.minY(), dst.minY() + dstTop, dst.maxY() - dstBottom, dst.maxY()};
    PathKeeper keep(cr_);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect source(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            Rect destination(dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]);
            // Parts with no width or height, as when a cap is 0, are dropped inside drawSlice().
            drawSlice(cr_, image, source, destination, state().alpha, true);
        }
    }
}

void Context::applySource(const Color& color) {
    if (const auto& image = color.patternImage()) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image->surface());
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t m;
        // A cairo pattern matrix maps user space to the pattern, hence the scale and not its
        // inverse: at scale 2, one point spans two image pixels.
        cairo_matrix_init_scale(&m, image->scale(), image->scale());
        cairo_pattern_set_matrix(pattern, &m);
        // The tiling is fixed to the transform in force now, so it starts at the current origin.
        cairo_set_source(cr_, pattern);
        cairo_pattern_destroy(pattern);
        return;
    }
    // Cairo expects components that are not premultiplied, so only the alpha is multiplied.
    cairo_set_source_rgba(cr_, color.r(), color.g(), color.b(), color.a() * state().alpha);
}

}  // namespace gfx
