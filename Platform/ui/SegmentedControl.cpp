/*
 * Keeps a list of segments and one selected index, and turns them into rectangles, drawing and tap
 * handling. Drawing and hit testing both go through segmentRect, so what is painted and what
 * reacts to a tap share one geometry. Edits to the list shift or clear the selected index to keep
 * it on the same segment, and changes to segments, selection, tint or style are reported to
 * DisplayState. Only a finished tap sends ValueChanged; the setters send nothing.
 */
#include "ui/SegmentedControl.h"

#include <algorithm>

#include "gfx/TextLayout.h"
#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"
#include "ui/Style.h"

namespace ui {

namespace {
constexpr double kSegmentPadding = 12;
}

SegmentedControl::SegmentedControl() = default;

// The segments go in first because the fitting size is computed from them; an empty list gives a
// frame of width 0.
SegmentedControl::SegmentedControl(const std::vector<std::string>& titles) {
    for (const auto& title : titles) insertSegmentWithTitle(title, segments_.size());
    setFrame(gfx::Rect({0, 0}, sizeThatFits({0, 0})));
}

void SegmentedControl::insert(Segment segment, std::size_t index) {
    index = std::min(index, segments_.size());
    segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(index), std::move(segment));
    // Keeps the selection on the same segment as it moves right. With segment 1 selected,
    // inserting at 1 makes it 2, while inserting at 2 leaves it at 1. kNoSegment is -1, below any
    // index, so it stays as it is.
    if (selected_ >= static_cast<int>(index)) ++selected_;
    DisplayState::noteChange();
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, std::size_t index, bool) {
    Segment s;
    s.title = title;
    insert(std::move(s), index);
}

void SegmentedControl::insertSegmentWithImage(std::shared_ptr<gfx::Image> image, std::size_t index, bool) {
    Segment s;
    s.image = std::move(image);
    insert(std::move(s), index);
}

void SegmentedControl::removeSegmentAtIndex(std::size_t index, bool) {
    if (index >= segments_.size()) return;
    segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(index));
    // Removing the selected segment leaves none selected; removing one before it shifts the index
    // down, so a selection of 2 becomes 1 when segment 0 goes.
    if (selected_ == static_cast<int>(index)) selected_ = kNoSegment;
    else if (selected_ > static_cast<int>(index)) --selected_;
    DisplayState::noteChange();
}

void SegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = kNoSegment;
    DisplayState::noteChange();
}

void SegmentedControl::setTitle(const std::string& title, std::size_t segment) {
    if (segment >= segments_.size()) return;
    segments_[segment].title = title;
    // A segment shows either a title or an image. Measuring and drawing prefer the image, so a
    // leftover one would hide the new title.
    segments_[segment].image.reset();
    DisplayState::noteChange();
}

std::string SegmentedControl::titleForSegmentAtIndex(std::size_t segment) const {
    return segment < segments_.size() ? segments_[segment].title : std::string();
}

// Drops the title as the image comes in. A null image therefore leaves a segment that draws as an
// empty title.
void SegmentedControl::setImage(std::shared_ptr<gfx::Image> image, std::size_t segment) {
    if (segment >= segments_.size()) return;
    segments_[segment].image = std::move(image);
    segments_[segment].title.clear();
    DisplayState::noteChange();
}

std::shared_ptr<gfx::Image> SegmentedControl::imageForSegmentAtIndex(std::size_t segment) const {
    return segment < segments_.size() ? segments_[segment].image : nullptr;
}

void SegmentedControl::setEnabled(bool enabled, std::size_t segment) {
    if (segment >= segments_.size()) return;
    segments_[segment].enabled = enabled;
    DisplayState::noteChange();
}

bool SegmentedControl::isEnabledForSegmentAtIndex(std::size_t segment) const {
    return segment < segments_.size() && segments_[segment].enabled;
}

void SegmentedControl::setWidth(double width, std::size_t segment) {
    if (segment >= segments_.size()) return;
    // A negative width becomes 0, which segmentRect reads as automatic.
    segments_[segment].width = std::max(0.0, width);
    DisplayState::noteChange();
}

double SegmentedControl::widthForSegmentAtIndex(std::size_t segment) const {
    return segment < segments_.size() ? segments_[segment].width : 0;
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    // An index outside the current segments clears the selection, so the segments must exist
    // before one is selected.
    selected_ = index >= 0 && index < static_cast<int>(segments_.size()) ? index : kNoSegment;
    DisplayState::noteChange();
}

// The style's tint is looked up on each call while no own colour is set, and setting nullopt
// returns to it.
gfx::Color SegmentedControl::tintColor() const { return tint_.value_or(Style::tint()); }

void SegmentedControl::setTintColor(std::optional<gfx::Color> color) {
    tint_ = color;
    DisplayState::noteChange();
}

void SegmentedControl::setSegmentedControlStyle(SegmentedControlStyle style) {
    style_ = style;
    DisplayState::noteChange();
}

// Fixed widths are taken first and the rest is split evenly among the automatic segments. In
// bounds 320 wide with widths 80, 0 and 0, the share is 120 and segment 2 starts at 200. When the
// fixed widths use up the bounds, the share is 0 rather than negative. An unknown index gives the
// null rectangle.
gfx::Rect SegmentedControl::segmentRect(std::size_t segment) const {
    if (segment >= segments_.size()) return gfx::Rect::null();
    double fixed = 0;
    int automatic = 0;
    for (const auto& s : segments_) {
        fixed += s.width;
        if (s.width == 0) ++automatic;
    }
    double share = automatic ? std::max(0.0, bounds().width() - fixed) / automatic : 0;
    double x = bounds().x();
    for (std::size_t i = 0; i < segment; ++i) x += segments_[i].width > 0 ? segments_[i].width : share;
    double w = segments_[segment].width > 0 ? segments_[segment].width : share;
    return {x, bounds().y(), w, bounds().height()};
}

// Disabled segments are found too, so the caller has to check for them. The first match wins.
int SegmentedControl::segmentAtPoint(gfx::Point point) const {
    for (std::size_t i = 0; i < segments_.size(); ++i)
        if (segmentRect(i).contains(point)) return static_cast<int>(i);
    return kNoSegment;
}

// Sizes the row as if each segment were as wide as the widest, ignoring the proposed size. Titles
// measuring 30 and 50 need 54 and 74 with padding on both sides, so the result is 148 wide. A
// fixed width replaces the measured one and gets no padding.
gfx::Size SegmentedControl::sizeThatFits(gfx::Size) const {
    double widest = 0;
    for (const auto& s : segments_) {
        double w = s.image ? s.image->size().width : gfx::TextLayout(s.title, Style::smallFont()).measure({0, 0}).width;
        widest = std::max(widest, s.width > 0 ? s.width : w + 2 * kSegmentPadding);
    }
    return {widest * static_cast<double>(segments_.size()), Style::kSegmentHeight};
}

void SegmentedControl::touchesEnded(const TouchSet& touches, const Event& event) {
    // Read before the base class handles the end of the touch, since that handling may change the
    // tracking state.
    bool tracking = isTracking();
    Control::touchesEnded(touches, event);
    if (!tracking || touches.empty() || !isEnabled()) return;
    int segment = segmentAtPoint(touches.front()->locationInView(this));
    if (segment == kNoSegment || !segments_[segment].enabled) return;
    // Compared before selected_ is overwritten, and the action is sent last, so handlers already
    // read the new index. A momentary control also stores the index and sends on a repeated tap;
    // only its drawing leaves the selection out.
    bool changed = segment != selected_;
    selected_ = segment;
    DisplayState::noteChange();
    if (changed || momentary_) sendActionsForControlEvents(ValueChanged);
}

void SegmentedControl::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    if (segments_.empty()) return;
    gfx::Color tint = tintColor();
    // The half-point inset leaves room inside the rectangle for the outer half of a one-point
    // border.
    gfx::Rect outline = rect.insetBy(0.5, 0.5);
    context.saveState();
    if (!isEnabled()) context.setAlpha(context.alpha() * 0.5);
    context.beginPath();
    context.addRoundedRect(outline, Style::kCornerRadius);
    // Square segment fills are cut to the rounded outline. The saved state limits this clip, and
    // the dimming of a disabled control, to the segments.
    context.clip();
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        gfx::Rect r = segmentRect(i);
        bool selected = static_cast<int>(i) == selected_ && !momentary_;
        if (selected) {
            context.setFillColor(tint);
            context.fillRect(r);
        }
        // The selected segment is filled with the tint, so its title turns white to stand out; the
        // others are written in the tint itself.
        gfx::Color colour = selected ? gfx::Color::white() : tint;
        if (!segments_[i].enabled) colour = colour.withAlpha(0.35);
        if (segments_[i].image) {
            gfx::Size s = segments_[i].image->size();
            context.drawImage(*segments_[i].image,
                              gfx::Rect(r.midX() - s.width / 2, r.midY() - s.height / 2, s.width, s.height));
        } else {
            gfx::TextLayout text(segments_[i].title, Style::smallFont());
            text.setAlignment(gfx::TextAlignment::Center);
            text.setLineLimit(1);
            text.setLineBreakMode(gfx::LineBreakMode::TruncateTail);
            // Measured at the width left by a 2-point margin on each side, so the height can be
            // used to centre the line vertically.
            gfx::Size used = text.measure({r.width() - 4, 0});
            text.draw(context, gfx::Rect(r.x() + 2, r.midY() - used.height / 2, r.width() - 4, used.height), colour);
        }
        // Dividers sit on the left edge of each segment but the first, where the border already
        // closes the row.
        if (i > 0) {
            context.setFillColor(tint);
            context.fillRect(gfx::Rect(r.x(), r.y(), 1, r.height()));
        }
    }
    // Restored before the border is stroked, because the clip follows the same path and would cut
    // off the outer half of the line.
    context.restoreState();
    context.setStrokeColor(tint);
    context.beginPath();
    context.addRoundedRect(outline, Style::kCornerRadius);
    context.strokePath();
}

core::Result<void> SegmentedControl::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "segments" || name == "titles") {
        const auto* items = value.asArray();
        if (!items) {
            return V::failure("property '" + name + "' must be an array of titles");
        }
        // Cleared only once the value is known to be an array, so another kind of value leaves the
        // segments alone. Clearing also drops the selection, so selectedSegmentIndex has to be
        // applied after the titles.
        removeAllSegments();
        for (const auto& item : *items) {
            auto title = V::string(item);
            if (!title) {
                return V::failure("property '" + name + "' must be an array of titles");
            }
            insertSegmentWithTitle(*title, segments_.size());
        }
        return {};
    }
    if (name == "selectedSegmentIndex")
        return V::apply(V::integer(value), name, [&](auto i) { setSelectedSegmentIndex(int(i)); });
    if (name == "momentary") return V::apply(V::boolean(value), name, [&](auto b) { setMomentary(b); });
    if (name == "tintColor") return V::apply(V::color(value), name, [&](auto c) { setTintColor(c); });
    if (name == "segmentedControlStyle")
        return V::apply(V::integer(value), name, [&](auto s) {
            // Clamped before the cast so that the result is a declared style: 7 becomes 3,
            // Bezeled, and -2 becomes 0, Plain.
            setSegmentedControlStyle(static_cast<SegmentedControlStyle>(std::clamp<std::int64_t>(s, 0, 3)));
        });
    return Control::setProperty(name, value);
}

}  // namespace ui
