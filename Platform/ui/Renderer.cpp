/*
 * Paints a view tree through cairo by walking it from the root. render places the root and calls
 * drawContent, which draws either a running transition or the plain layer; drawLayer then paints
 * one view and calls drawTree for each subview, which positions it and comes back to drawContent.
 * Each level saves and restores the context, so a view's transform and clip end with it. The image
 * and PNG functions run the same walk on a bitmap, and the screen versions add the status bar on
 * top.
 */
#include "ui/Renderer.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "core/Clock.h"
#include "core/Date.h"
#include "gfx/BitmapContext.h"
#include "ui/AnimationGroup.h"
#include "ui/Application.h"
#include "ui/StatusBar.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace ui {

namespace {

// Declared early because drawLayer and drawTree call each other.
void drawTree(View& view, gfx::Context& context);

void addShape(gfx::Context& context, const gfx::Rect& rect, double radius) {
    context.beginPath();
    if (radius > 0) context.addRoundedRect(rect, radius);
    else context.addRect(rect);
}

void drawShadow(const View& view, gfx::Context& context, const gfx::Rect& rect) {
    const Layer& layer = view.layer();
    if (layer.shadowOpacity() <= 0) return;
    gfx::Color color = layer.shadowColor();
    gfx::Rect shadow = rect.offsetBy(layer.shadowOffset().width, layer.shadowOffset().height);
    // A soft edge from a few widening layers of falling opacity.
    int steps = std::max(1, int(std::ceil(layer.shadowRadius())));
    // The opacity is shared among the steps, and they add up where they overlap. A radius of 3 and
    // opacity 0.6 in black give three shapes of 0.2, grown by 3, 2 and 1 points: one covers the
    // outer rim and all three the middle. A radius of 0 gives one hard-edged shape.
    double each = color.a() * layer.shadowOpacity() / steps;
    for (int i = steps; i >= 1; --i) {
        double grow = layer.shadowRadius() * i / steps;
        context.setFillColor(color.withAlpha(each));
        addShape(context, shadow.insetBy(-grow, -grow), layer.cornerRadius() + grow);
        context.fillPath();
    }
}

// The band a border of width w stroked along the rect inset by w / 2 covers, filled as the
// ring between the outer and inner outlines, which is much cheaper than stroking.
void drawBorder(const View& view, gfx::Context& context, const gfx::Rect& rect) {
    const Layer& layer = view.layer();
    double w = layer.borderWidth();
    if (w <= 0) return;
    // The radii follow the stroke's centre line. A corner radius of 8 and width 2 give 7 for the
    // line, 8 outside and 6 inside; a radius of at most half the width gives square corners.
    double strokeRadius = std::max(0.0, layer.cornerRadius() - w / 2);
    context.saveState();
    context.setFillColor(layer.borderColor());
    context.beginPath();
    context.addRoundedRect(rect, strokeRadius > 0 ? strokeRadius + w / 2 : 0);
    gfx::Rect inner = rect.insetBy(w, w);
    // When the border is so wide that no inside remains, the inner outline is left out and the
    // whole rect is filled.
    if (inner.width() > 0 && inner.height() > 0) context.addRoundedRect(inner, std::max(0.0, strokeRadius - w / 2));
    // The even-odd rule leaves the area inside both outlines empty; a plain fill could cover the
    // content.
    context.eoFillPath();
    context.restoreState();
}

// Background, content, subviews and border of a view, in its own coordinates.
void drawLayer(View& view, gfx::Context& context) {
    gfx::Rect rect = view.presentationBounds();
    const Layer& layer = view.layer();
    drawShadow(view, context, rect);
    gfx::Color background = view.presentationBackgroundColor();
    if (background.isPattern() || background.a() > 0) {
        context.setFillColor(background);
        addShape(context, rect, layer.cornerRadius());
        context.fillPath();
    }
    // Clipping starts after the shadow, which lies outside the rect and would be cut off, and ends
    // before the border is drawn.
    context.saveState();
    if (layer.masksToBounds()) {
        addShape(context, rect, layer.cornerRadius());
        context.clip();
    }
    view.drawRect(context, rect);
    for (const auto& sub : view.subviews()) drawTree(*sub, context);
    context.restoreState();
    drawBorder(view, context, rect);
}

void paintGroupWithAlpha(gfx::Context& context, double alpha) {
    // Needs a cairo_push_group before it. The group is faded as one picture, so overlapping
    // subviews do not show through each other.
    cairo_pop_group_to_source(context.cairo());
    cairo_paint_with_alpha(context.cairo(), alpha);
}

// Squeezes the drawing along one axis about the centre of rect, as a card turning edge-on.
void squeeze(gfx::Context& context, const gfx::Rect& rect, double factor, bool horizontal) {
    gfx::Point c = rect.center();
    context.translate(c.x, c.y);
    // The factor is kept above zero because cairo puts a context into an error state when its
    // matrix cannot be inverted.
    context.scale(horizontal ? std::max(factor, 1e-3) : 1, horizontal ? 1 : std::max(factor, 1e-3));
    context.translate(-c.x, -c.y);
}

void drawTransition(View& view, gfx::Context& context, const View::Transition& transition) {
    // 0 shows the old look and 1 the new one.
    double p = transition.group->progress(core::Clock::shared()->now());
    gfx::Rect rect = view.presentationBounds();
    const gfx::Image& before = *transition.before;
    switch (transition.kind) {
        case TransitionKind::CrossDissolve:
            context.saveState();
            context.setAlpha(1 - p);
            context.drawImage(before, rect);
            context.restoreState();
            // The new look is drawn live into a group, so its subviews fade together. At p = 0.25
            // the old picture has opacity 0.75 and the new one 0.25.
            cairo_push_group(context.cairo());
            drawLayer(view, context);
            paintGroupWithAlpha(context, p);
            return;
        case TransitionKind::FlipFromLeft:
        case TransitionKind::FlipFromRight:
        case TransitionKind::FlipFromTop:
        case TransitionKind::FlipFromBottom: {
            bool horizontal = transition.kind == TransitionKind::FlipFromLeft || transition.kind == TransitionKind::FlipFromRight;
            // The width or height shrinks from full to nothing at p = 0.5 and grows back, and the
            // pictures change places at that edge-on moment. Left and right look the same, as do
            // top and bottom.
            double factor = std::abs(std::cos(std::numbers::pi * p));
            context.saveState();
            squeeze(context, rect, factor, horizontal);
            if (p < 0.5) context.drawImage(before, rect);
            else drawLayer(view, context);
            context.restoreState();
            return;
        }
        case TransitionKind::CurlUp:
        case TransitionKind::CurlDown: {
            // Up: the old look rolls away upward, uncovering the new. Down: the new rolls down over the old.
            bool up = transition.kind == TransitionKind::CurlUp;
            if (up) drawLayer(view, context);
            else context.drawImage(before, rect);
            // The height share of the upper picture, measured from the top. At p = 0.25 and a
            // height of 400, curling up leaves the old look on the top 300 points, and curling
            // down has brought the new one over the top 100.
            double covered = up ? (1 - p) : p;
            context.saveState();
            context.clipToRect(gfx::Rect(rect.x(), rect.y(), rect.width(), rect.height() * covered));
            if (up) context.drawImage(before, rect);
            else drawLayer(view, context);
            context.restoreState();
            return;
        }
        case TransitionKind::None: drawLayer(view, context); return;
    }
}

void drawContent(View& view, gfx::Context& context) {
    const auto& transition = view.transition();
    // A transition without a picture of the old look has nothing to blend, so the view is drawn as
    // it is.
    if (transition && transition->before) drawTransition(view, context, *transition);
    else drawLayer(view, context);
}

void drawTree(View& view, gfx::Context& context) {
    if (view.isHidden()) return;
    double alpha = view.presentationAlpha();
    if (alpha <= 0) return;
    gfx::Rect bounds = view.presentationBounds();
    gfx::Point center = view.presentationCenter();
    context.saveState();
    context.translate(center.x, center.y);
    context.concat(view.presentationTransform());
    // Together the three steps put the middle of the bounds on the view's centre, with the
    // transform turning about that point. For bounds at (0, 20) of size 40 × 20 and centre (100,
    // 50), the point (20, 30) lands on (100, 50). Subtracting the bounds' origin is also what
    // shifts scrolled content.
    context.translate(-bounds.x() - bounds.width() / 2, -bounds.y() - bounds.height() / 2);
    // An opaque view skips the group and its extra surface.
    if (alpha < 1) {
        cairo_push_group(context.cairo());
        drawContent(view, context);
        paintGroupWithAlpha(context, alpha);
    } else {
        drawContent(view, context);
    }
    context.restoreState();
}

}  // namespace

void Renderer::render(View& view, gfx::Context& context) {
    // Layout can change frames, so it runs before any geometry is read.
    view.layoutIfNeeded();
    gfx::Rect bounds = view.presentationBounds();
    double alpha = view.presentationAlpha();
    context.saveState();
    // Takes out the bounds' origin, so a scrolled view starts at the context's origin with the
    // part now visible.
    context.translate(-bounds.x(), -bounds.y());
    if (alpha < 1) {
        cairo_push_group(context.cairo());
        drawContent(view, context);
        paintGroupWithAlpha(context, alpha);
    } else {
        drawContent(view, context);
    }
    context.restoreState();
}

namespace {

// A picture of the size at the scale, drawn by `draw`.
std::shared_ptr<gfx::Image> picture(gfx::Size size, double scale, const std::function<void(gfx::Context&)>& draw) {
    gfx::BitmapContext bitmap(size, scale);
    // A bitmap that could not be made gives null, which `written` turns into false for the PNG
    // functions.
    if (!bitmap.isValid()) return nullptr;
    draw(bitmap.context());
    return bitmap.makeImage();
}

bool written(const std::shared_ptr<gfx::Image>& image, const std::string& path) {
    return image && image->writePNG(path);
}

}  // namespace

std::shared_ptr<gfx::Image> Renderer::renderToImage(View& view, double scale) {
    return picture(view.bounds().size, scale, [&view](gfx::Context& context) { render(view, context); });
}

bool Renderer::writePNG(View& view, const std::string& path, double scale) {
    return written(renderToImage(view, scale), path);
}

void Renderer::renderScreen(Window& window, gfx::Context& context) {
    render(window, context);
    auto& app = Application::shared();
    if (app.isStatusBarHidden()) return;
    // render has restored the context by now, so the bar's frame is not affected by the window's
    // bounds or fade.
    StatusBar::draw(context, app.statusBarFrame(), app.statusBarStyle(), core::Date::now(),
                    app.isNetworkActivityIndicatorVisible());
}

std::shared_ptr<gfx::Image> Renderer::renderScreenToImage(Window& window, double scale) {
    return picture(window.bounds().size, scale, [&window](gfx::Context& context) { renderScreen(window, context); });
}

bool Renderer::writeScreenPNG(Window& window, const std::string& path, double scale) {
    return written(renderScreenToImage(window, scale), path);
}

}  // namespace ui
