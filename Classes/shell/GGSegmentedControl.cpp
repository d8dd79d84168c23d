/*
 * Draws its segments itself from stretched images and centred titles or icons. Every constructor
 * ends in setUp, which loads the images and the font and then fits the frame's height to the
 * normal background. Layout shares the width out among the segments by their contents, and drawing
 * uses the resulting segment rectangles.
 */
#include "shell/GGSegmentedControl.h"

#include <cmath>

#include "gfx/TextLayout.h"
#include "ui/NamedImages.h"

namespace {

// Only the left and right edges get insets, so the ends keep their shape while the middle
// stretches. A missing image gives nullptr, and drawRect then leaves that part out.
std::shared_ptr<gfx::Image> resizableImage(const std::string& name) {
    auto image = ui::NamedImages::image(name);
    if (!image) return nullptr;
    return image->resizable(gfx::EdgeInsets(0, GGSegmentedControl::kCapInset, 0, GGSegmentedControl::kCapInset));
}

}  // namespace

GGSegmentedControl::GGSegmentedControl() : font_(gfx::Font::systemFont(16)) { setUp(); }

GGSegmentedControl::GGSegmentedControl(const gfx::Rect& frame) : font_(gfx::Font::systemFont(16)) {
    // The frame must be set before setUp, which centres the new height on it.
    setFrame(frame);
    setUp();
}

GGSegmentedControl::GGSegmentedControl(const std::vector<std::string>& items)
    : ui::SegmentedControl(items), font_(gfx::Font::systemFont(16)) {
    setUp();
}

void GGSegmentedControl::setUp() {
    setSegmentedControlStyle(ui::SegmentedControlStyle::Bar);
    normalBackground_ = resizableImage("segsel_normal.png");
    selectedBackground_ = resizableImage("segsel_selected.png");
    divider_ = ui::NamedImages::image("segsel_bar.png");
    // The system font from the constructor stays when Arial cannot be found.
    if (auto arial = gfx::Font::named("Arial", 16)) font_ = *arial;
    fitHeightToBackground();
}

void GGSegmentedControl::fitHeightToBackground() {
    if (!normalBackground_) return;
    gfx::Rect old = frame();
    double height = normalBackground_->size().height;
    // A frame at y 10 with height 44 and an image 30 high becomes y 17 with height 30. The centre
    // stays put, so fitting again changes nothing.
    setFrame({old.x(), old.y() + (old.height() - height) / 2, old.width(), height});
}

void GGSegmentedControl::awakeFromInterface() {
    ui::SegmentedControl::awakeFromInterface();
    // The file's frame arrives after construction.
    fitHeightToBackground();
}

// An image takes precedence over a title here as in drawRect, so the measured content is the one
// shown.
double GGSegmentedControl::contentWidth(std::size_t segment) const {
    if (auto image = imageForSegmentAtIndex(segment)) return image->size().width + 2 * kCapInset;
    return gfx::TextLayout(titleForSegmentAtIndex(segment), font_).measure({0, 0}).width + 2 * kCapInset;
}

void GGSegmentedControl::layoutSubviews() {
    ui::SegmentedControl::layoutSubviews();
    // Widths in proportion to the contents, filling the control.
    double total = 0;
    for (std::size_t i = 0; i < numberOfSegments(); ++i) total += contentWidth(i);
    // A control without segments has a total of 0 and must not reach the division.
    if (total <= 0) return;
    // Contents of 60 and 90 in a control 300 wide give a scale of 2 and widths of 120 and 180.
    double scale = bounds().width() / total;
    for (std::size_t i = 0; i < numberOfSegments(); ++i) setWidth(contentWidth(i) * scale, i);
}

void GGSegmentedControl::drawRect(gfx::Context& context, const gfx::Rect&) {
    // A momentary control shows no segment as selected.
    int selected = isMomentary() ? kNoSegment : selectedSegmentIndex();
    for (std::size_t i = 0; i < numberOfSegments(); ++i) {
        gfx::Rect r = segmentRect(i);
        bool isSelected = static_cast<int>(i) == selected;
        const auto& background = isSelected ? selectedBackground_ : normalBackground_;
        if (background) context.drawImage(*background, r, background->capInsets());
        if (auto image = imageForSegmentAtIndex(i)) {
            gfx::Size s = image->size();
            context.drawImage(*image, {r.midX() - s.width / 2, r.midY() - s.height / 2, s.width, s.height});
        } else {
            gfx::TextLayout title(titleForSegmentAtIndex(i), font_);
            title.setAlignment(gfx::TextAlignment::Center);
            title.setLineLimit(1);
            title.setLineBreakMode(gfx::LineBreakMode::TruncateTail);
            // The title is measured at the segment's width to learn its height, which then centres
            // it vertically.
            gfx::Size used = title.measure({r.width(), 0});
            gfx::Color colour = isSelected ? gfx::Color::white() : normalTitleColor();
            if (!isEnabledForSegmentAtIndex(i) || !isEnabled()) colour = colour.withAlpha(0.35);
            title.draw(context, {r.x(), r.midY() - used.height / 2, r.width(), used.height}, colour);
        }
        bool previousSelected = static_cast<int>(i) - 1 == selected;
        // The divider straddles the segment's left edge, over the previous segment already drawn.
        // With segment 1 of four selected, only the edge before segment 3 gets one.
        if (i > 0 && divider_ && !isSelected && !previousSelected) {
            gfx::Size d = divider_->size();
            context.drawImage(*divider_, {r.x() - d.width / 2, r.y(), d.width, r.height()});
        }
    }
}
