/*
 * Draws the whole status bar in one pass from the arguments it is given, keeping no state between
 * calls. The background comes first, then the signal dots, the optional spinner, the centred time
 * and the battery, each placed from the frame's edges and its vertical middle. Signal strength and
 * battery level are fixed pictures, so the time, the style and the network flag are what change
 * the result.
 */
#include "ui/StatusBar.h"

#include <cmath>
#include <numbers>

#include "core/DateFormatter.h"
#include "gfx/Font.h"
#include "gfx/Gradient.h"
#include "gfx/TextLayout.h"

namespace ui {

std::string StatusBar::timeText(core::Date now) { return core::DateFormatter("HH:mm", "en_GB").stringFromDate(now); }

void StatusBar::draw(gfx::Context& context, const gfx::Rect& frame, StatusBarStyle style, core::Date now,
                     bool networkActivity) {
    const bool light = style == StatusBarStyle::Default;
    const gfx::Color ink = light ? gfx::Color(0.13, 0.13, 0.13, 1) : gfx::Color::white();
    // Paired with restoreState at the end, so the clip and the colours set here do not leak into
    // later drawing.
    context.saveState();
    context.clipToRect(frame);
    if (light) {
        context.drawLinearGradient(gfx::Gradient({gfx::Color(0.97, 0.97, 0.97, 1), gfx::Color(0.84, 0.84, 0.84, 1)}),
                                   {frame.x(), frame.minY()}, {frame.x(), frame.maxY()});
        context.setFillColor(gfx::Color(0.6, 0.6, 0.6, 1));
        context.fillRect({frame.x(), frame.maxY() - 0.5, frame.width(), 0.5});
    } else {
        context.setFillColor(gfx::Color::black());
        context.fillRect(frame);
    }
    const double mid = frame.minY() + frame.height() / 2;

    // Signal: four full dots and an empty one.
    context.setFillColor(ink);
    for (int i = 0; i < 5; ++i) {
        // The dots start at 6, 13, 20, 27 and 34 points, 5.5 wide with gaps of 1.5; the last ends
        // at 39.5, clear of the spinner, which reaches left to 43.5.
        gfx::Rect dot{frame.x() + 6 + i * 7, mid - 2.75, 5.5, 5.5};
        if (i < 4) {
            context.fillEllipse(dot);
        } else {
            context.setStrokeColor(ink);
            context.setLineWidth(1);
            context.beginPath();
            // Half the line width is taken off each side so that the stroked ring is as large as
            // the filled dots.
            context.addEllipse(dot.insetBy(0.5, 0.5));
            context.strokePath();
        }
    }
    if (networkActivity) {
        gfx::Point c{frame.x() + 49, mid};
        context.setStrokeColor(ink);
        context.setLineWidth(1.3);
        for (int i = 0; i < 8; ++i) {
            double a = i * std::numbers::pi / 4;
            // Opacity climbs from 0.25 on the first spoke to 1 on the eighth.
            context.setStrokeColor(ink.withAlpha(0.25 + 0.75 * i / 7.0));
            context.beginPath();
            context.moveTo({c.x + 2.5 * std::cos(a), c.y + 2.5 * std::sin(a)});
            context.lineTo({c.x + 5.5 * std::cos(a), c.y + 5.5 * std::sin(a)});
            context.strokePath();
        }
    }

    gfx::TextLayout time(timeText(now), gfx::Font::boldSystemFont(12));
    time.setAlignment(gfx::TextAlignment::Center);
    gfx::Size size = time.measure({frame.width(), frame.height()});
    time.draw(context, {frame.x(), mid - size.height / 2, frame.width(), size.height}, ink);

    // Battery: an outline with its cap, filled most of the way.
    gfx::Rect body{frame.maxX() - 32, mid - 4.5, 22, 9};
    context.setStrokeColor(ink);
    context.setLineWidth(1);
    context.beginPath();
    context.addRoundedRect(body.insetBy(0.5, 0.5), 2);
    context.strokePath();
    context.fillRect({body.maxX() + 0.5, mid - 2, 1.5, 4});
    // Inside the outline 18 points are free, of which 0.8, or 14.4, are filled.
    context.fillRect({body.x() + 2, body.y() + 2, (body.width() - 4) * 0.8, body.height() - 4});
    context.restoreState();
}

}  // namespace ui
