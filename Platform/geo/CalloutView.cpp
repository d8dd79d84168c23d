/*
 * Lays out and draws the callout bubble as a rounded body with a pointer below it. The content is
 * set first, then placeAt measures it, sizes the view and positions it; layoutSubviews and
 * drawRect work from the resulting bounds. Measuring, layout and drawing share the same padding
 * and fonts and must change together, or text gets cut off or runs into the accessories.
 */
#include "geo/CalloutView.h"

#include <algorithm>

#include "gfx/Context.h"
#include "gfx/TextLayout.h"

namespace geo {

namespace {

constexpr double kPadding = 8;
constexpr double kRadius = 8;

gfx::Font titleFont() { return gfx::Font::boldSystemFont(15); }
gfx::Font subtitleFont() { return gfx::Font::systemFont(11); }

}  // namespace

CalloutView::CalloutView() : ui::View(gfx::Rect(0, 0, kMinimumWidth, kHeight + kPointerHeight)) {
    setBackgroundColor(gfx::Color::clear());
    // The rounded corners and the areas beside the pointer stay unpainted, so what lies behind
    // must show through.
    setOpaque(false);
}

void CalloutView::setContent(std::string title, std::string subtitle, std::shared_ptr<ui::View> left,
                             std::shared_ptr<ui::View> right) {
    // The old accessories leave before the members are overwritten, as afterwards nothing here
    // could reach them. The width is not updated until the next placeAt.
    if (left_) left_->removeFromSuperview();
    if (right_) right_->removeFromSuperview();
    title_ = std::move(title);
    subtitle_ = std::move(subtitle);
    left_ = std::move(left);
    right_ = std::move(right);
    if (left_) addSubview(left_);
    if (right_) addSubview(right_);
    setNeedsLayout();
    setNeedsDisplay();
}

// The two lines are stacked, so the wider one counts. A 100 wide title with a 30 wide left
// accessory gives 100 + 38 + 16 = 154; a 20 wide title alone gives 36, raised to 80.
double CalloutView::contentWidth() const {
    double text = std::max(gfx::TextLayout(title_, titleFont()).measure({0, 0}).width,
                           gfx::TextLayout(subtitle_, subtitleFont()).measure({0, 0}).width);
    double accessories = (left_ ? left_->bounds().size.width + kPadding : 0) +
                         (right_ ? right_->bounds().size.width + kPadding : 0);
    return std::clamp(text + accessories + 2 * kPadding, kMinimumWidth, kMaximumWidth);
}

void CalloutView::placeAt(gfx::Point anchor) {
    double width = contentWidth();
    setBounds(gfx::Rect(0, 0, width, kHeight + kPointerHeight));
    // The view is 54 high with the tip at its bottom edge, so an anchor at y 200 puts the centre
    // at 173.
    setCenter({anchor.x, anchor.y - (kHeight + kPointerHeight) / 2});
    setNeedsLayout();
}

void CalloutView::layoutSubviews() {
    double width = bounds().size.width;
    if (left_) {
        auto size = left_->bounds().size;
        // Centred in the body alone, without the pointer's height.
        left_->setCenter({kPadding + size.width / 2, kHeight / 2});
    }
    if (right_) {
        auto size = right_->bounds().size;
        right_->setCenter({width - kPadding - size.width / 2, kHeight / 2});
    }
}

void CalloutView::drawRect(gfx::Context& context, const gfx::Rect&) {
    double width = bounds().size.width;
    double middle = width / 2;
    context.beginPath();
    // Starts past the top left corner and runs clockwise; the last arc rounds that corner.
    context.moveTo({kRadius, 0});
    context.addArcToPoint({width, 0}, {width, kHeight}, kRadius);
    context.addArcToPoint({width, kHeight}, {0, kHeight}, kRadius);
    context.lineTo({middle + kPointerHeight, kHeight});
    context.lineTo({middle, kHeight + kPointerHeight});
    context.lineTo({middle - kPointerHeight, kHeight});
    context.addArcToPoint({0, kHeight}, {0, 0}, kRadius);
    context.addArcToPoint({0, 0}, {width, 0}, kRadius);
    context.closePath();
    context.setFillColor(gfx::Color::fromWhite(0.08, 0.85));
    context.setStrokeColor(gfx::Color::fromWhite(1, 0.8));
    context.setLineWidth(1);
    context.fillAndStrokePath();

    // The text gets what the accessories leave: in the 154 wide example from 46 to 146, just the
    // 100 measured. At the maximum width longer text is truncated.
    double left = kPadding + (left_ ? left_->bounds().size.width + kPadding : 0);
    double right = width - kPadding - (right_ ? right_->bounds().size.width + kPadding : 0);
    gfx::TextLayout title(title_, titleFont());
    title.setLineBreakMode(gfx::LineBreakMode::TruncateTail);
    title.setLineLimit(1);
    // A lone title sits in the middle of the body at 13; with a subtitle it takes 4 to 24 and the
    // subtitle follows from 24.
    double titleTop = subtitle_.empty() ? (kHeight - 18) / 2 : 4;
    title.draw(context, gfx::Rect(left, titleTop, right - left, 20), gfx::Color::white());
    if (!subtitle_.empty()) {
        gfx::TextLayout subtitle(subtitle_, subtitleFont());
        subtitle.setLineBreakMode(gfx::LineBreakMode::TruncateTail);
        subtitle.setLineLimit(1);
        subtitle.draw(context, gfx::Rect(left, 24, right - left, 16), gfx::Color::white());
    }
}

std::string CalloutView::displayedText() const { return subtitle_.empty() ? title_ : title_ + "\n" + subtitle_; }

}  // namespace geo
