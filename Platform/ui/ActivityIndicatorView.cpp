/*
 * Draws a wheel of twelve fading spokes whose position is computed from the clock, not stored.
 * While it runs, a repeating timer only marks the display as changed; each redraw then asks
 * phase() which spoke leads. Starting and stopping keep animating_, the timer and, when asked, the
 * hidden state in step.
 */
#include "ui/ActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "core/Clock.h"
#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"

namespace ui {

namespace {
constexpr int kSpokes = 12;
constexpr double kTurnSeconds = 1.0;
}  // namespace

ActivityIndicatorView::ActivityIndicatorView() : ActivityIndicatorView(ActivityIndicatorViewStyle::White) {}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) {
    setUserInteractionEnabled(false);
    setActivityIndicatorViewStyle(style);
    setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView() {
    if (ticker_) ticker_->cancel();
}

// The centre is read before the resize and put back after it, so going from 20 to 37 points grows
// the wheel around its middle.
void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
    style_ = style;
    gfx::Size size = sizeThatFits({});
    gfx::Point c = center();
    setBounds(gfx::Rect(bounds().origin, size));
    setCenter(c);
    DisplayState::noteChange();
}

gfx::Color ActivityIndicatorView::color() const {
    if (color_) return *color_;
    return style_ == ActivityIndicatorViewStyle::Gray ? gfx::Color::fromWhite(0.45) : gfx::Color::white();
}

// nullopt brings back the colour of the style.
void ActivityIndicatorView::setColor(std::optional<gfx::Color> color) {
    color_ = color;
    DisplayState::noteChange();
}

void ActivityIndicatorView::startAnimating() {
    // A second start must not reset startTime_, which would make the wheel jump, nor replace a
    // timer that is still running.
    if (animating_) return;
    animating_ = true;
    startTime_ = core::Clock::shared()->now();
    setHidden(false);
    // Moves the display on each spoke step so that a host redraws the turning wheel.
    ticker_ = core::RunLoop::main().scheduleRepeating(kTurnSeconds / kSpokes, [] { DisplayState::noteChange(); });
}

void ActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    if (ticker_) ticker_->cancel();
    ticker_.reset();
    if (hidesWhenStopped_) setHidden(true);
    DisplayState::noteChange();
}

// While animating this only records the choice; stopAnimating applies it.
void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (!animating_) setHidden(hides);
}

int ActivityIndicatorView::phase() const {
    if (!animating_) return 0;
    double turns = (core::Clock::shared()->now() - startTime_) / kTurnSeconds;
    // Only the fraction of a turn counts: 2.5 seconds give 2.5 turns, fraction 0.5 and spoke 6.
    // The last remainder keeps the result below 12 should the fraction round to 1.
    return static_cast<int>(std::floor((turns - std::floor(turns)) * kSpokes)) % kSpokes;
}

gfx::Size ActivityIndicatorView::sizeThatFits(gfx::Size) const {
    double side = style_ == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
    return {side, side};
}

void ActivityIndicatorView::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    double radius = std::min(rect.width(), rect.height()) / 2;
    gfx::Point c = rect.center();
    context.saveState();
    context.setLineCap(gfx::LineCap::Round);
    context.setLineWidth(std::max(2.0, radius / 4.5));
    int lead = phase();
    for (int i = 0; i < kSpokes; ++i) {
        double angle = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / kSpokes;
        // Steps behind the lead, wrapped round: with lead 2, spoke 5 has age 9. Opacity falls
        // evenly from full at age 0 to a quarter at age 11.
        int age = (lead - i + kSpokes) % kSpokes;
        gfx::Color spoke = color();
        context.setStrokeColor(spoke.withAlpha(spoke.a() * (1.0 - 0.75 * age / (kSpokes - 1))));
        context.beginPath();
        context.moveTo({c.x + std::cos(angle) * radius * 0.45, c.y + std::sin(angle) * radius * 0.45});
        context.lineTo({c.x + std::cos(angle) * radius * 0.9, c.y + std::sin(angle) * radius * 0.9});
        context.strokePath();
    }
    context.restoreState();
}

core::Result<void> ActivityIndicatorView::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "activityIndicatorViewStyle" || name == "style")
        return V::apply(V::integer(value), name, [&](auto s) {
            // Out-of-range numbers are clamped before the cast, so 7 becomes Gray.
            setActivityIndicatorViewStyle(static_cast<ActivityIndicatorViewStyle>(std::clamp<std::int64_t>(s, 0, 2)));
        });
    if (name == "color") return V::apply(V::color(value), name, [&](auto c) { setColor(c); });
    if (name == "hidesWhenStopped")
        return V::apply(V::boolean(value), name, [&](auto b) { setHidesWhenStopped(b); });
    if (name == "animating")
        return V::apply(V::boolean(value), name, [&](auto b) { b ? startAnimating() : stopAnimating(); });
    return View::setProperty(name, value);
}

}  // namespace ui
