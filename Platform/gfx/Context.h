#pragma once

#include <cairo.h>

#include <optional>
#include <vector>

#include "gfx/AffineTransform.h"
#include "gfx/Color.h"
#include "gfx/EdgeInsets.h"
#include "gfx/Gradient.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"

namespace gfx {

class Image;

enum class BlendMode {
    Normal,    // source over destination
    Copy,      // source replaces destination where drawn
    SourceIn,  // source kept only where the destination has alpha (tinting); clears outside what is drawn
    Clear,     // clears what is drawn
};
enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
// As seen on screen.
enum class ArcDirection { Clockwise, CounterClockwise };

struct GradientExtent {
    bool drawsBeforeStart = false;
    bool drawsAfterEnd = false;
};

// A drawing context over a cairo_t, in view coordinates: origin top-left, y growing
// downward, one unit per point (the bitmap's scale is folded into the starting transform).
// Angles are radians from the +x axis toward +y, so increasing angles turn clockwise on screen.
// Code that expects a y-up origin flips itself with translate(0, height) and scale(1, -1).
//
// Like the platform's contexts it keeps separate fill and stroke colours, a global alpha and a
// blend mode, all saved and restored with the transform, clip and line settings. Painting a path
// (fill, stroke, clip) consumes it; rectangle, image and gradient drawing leave it alone.
class Context {
public:
    // Takes its own reference to cr and sets the defaults: black fill and stroke, line width 1.
    explicit Context(cairo_t* cr);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    cairo_t* cairo() const { return cr_; }

    void saveState();
    void restoreState();

    void translate(double tx, double ty);
    void scale(double sx, double sy);
    void rotate(double radians);
    void concat(const AffineTransform& transform);
    // From user space to device pixels.
    AffineTransform transform() const;

    void beginPath();
    void moveTo(Point point);
    void lineTo(Point point);
    void addCurveTo(Point control1, Point control2, Point end);
    void addQuadCurveTo(Point control, Point end);
    void addRect(const Rect& rect);
    // The radius is clamped to half the shorter side.
    void addRoundedRect(const Rect& rect, double radius);
    void addEllipse(const Rect& rect);
    // Draws a line from the current point (if any) to the arc's start.
    void addArc(Point center, double radius, double startAngle, double endAngle, ArcDirection direction);
    // A line from the current point toward `corner`, then an arc of `radius` tangent to the
    // lines current→corner and corner→`end`; the current point ends on the second tangent.
    // Collinear points or a zero radius give a line to `corner`. Without a current point
    // the path starts at `corner`.
    void addArcToPoint(Point corner, Point end, double radius);
    void closePath();
    std::optional<Point> currentPoint() const;
    bool isPathEmpty() const;

    void fillPath();
    void eoFillPath();
    void strokePath();
    void fillAndStrokePath();
    void clip();
    void eoClip();
    void clipToRect(const Rect& rect);

    void fillRect(const Rect& rect);
    void strokeRect(const Rect& rect);
    // Makes the rectangle transparent.
    void clearRect(const Rect& rect);
    void fillEllipse(const Rect& rect);

    void setFillColor(const Color& color);
    void setStrokeColor(const Color& color);
    const Color& fillColor() const { return state().fill; }
    const Color& strokeColor() const { return state().stroke; }
    void setLineWidth(double width);
    double lineWidth() const;
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setMiterLimit(double limit);
    // An empty pattern draws solid lines.
    void setLineDash(double phase, const std::vector<double>& lengths);
    void setAlpha(double alpha);
    double alpha() const { return state().alpha; }
    void setBlendMode(BlendMode mode);
    BlendMode blendMode() const { return state().blend; }
    void setShouldAntialias(bool antialias);

    // Fill the clip area; beyond the ends only where the extent asks for it.
    void drawLinearGradient(const Gradient& gradient, Point start, Point end, GradientExtent extent = {});
    void drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius, Point endCenter,
                            double endRadius, GradientExtent extent = {});

    // Scaled into the rectangle; an image with cap insets is drawn as nine slices.
    void drawImage(const Image& image, const Rect& rect);
    void drawImage(const Image& image, const Rect& rect, const EdgeInsets& capInsets);
    // The part `source` (in points of the image, rounded to whole pixels) scaled into `destination`.
    void drawImagePart(const Image& image, const Rect& source, const Rect& destination);

    // Sets the cairo source to a colour (or pattern) with the context's alpha and blend mode,
    // for drawing done straight on cairo(), such as text.
    void applySource(const Color& color);

private:
    struct State {
        Color fill = Color::black();
        Color stroke = Color::black();
        double alpha = 1.0;
        BlendMode blend = BlendMode::Normal;
    };
    const State& state() const { return states_.back(); }
    State& state() { return states_.back(); }

    enum class Paint { Fill, FillPreserve, Stroke };
    void paint(const Color& color, Paint how);
    void addGradientStops(cairo_pattern_t* pattern, const Gradient& gradient) const;

    cairo_t* cr_;
    std::vector<State> states_;
};

}  // namespace gfx
