/*
 * Builds a fixed-size image button from an applet wrapper and hangs a caption of up to two lines
 * under it. The constructor sets only the frame and the images; buttonWithApplet adds the caption
 * through setTitleForApplet, so a tile made by the constructor alone has none.
 */
#include "shell/AIAppletButton.h"

#include <cmath>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "gfx/Font.h"
#include "ui/NamedImages.h"

AIAppletButton::AIAppletButton(std::shared_ptr<APAppletWrapper> applet, gfx::Point origin)
    : appletWrapper_(std::move(applet)) {
    setFrame({origin.x, origin.y, kSize, kSize});
    // The wrapper must not be null here, as its icon name is read at once; setTitleForApplet
    // simply returns without one.
    setImage(ui::NamedImages::image(appletWrapper_->appletIconName()), ui::ControlStateNormal);
    setImage(ui::NamedImages::image(appletWrapper_->appletIconName() + "Down"), ui::ControlStateHighlighted);
    // The caption is wider than the tile and ends below it, so clipping would cut it off.
    setClipsToBounds(false);
    setAccessibilityIdentifier(appletWrapper_->appletTitle());
}

std::shared_ptr<AIAppletButton> AIAppletButton::buttonWithApplet(std::shared_ptr<APAppletWrapper> applet,
                                                                 gfx::Point origin) {
    auto button = std::make_shared<AIAppletButton>(std::move(applet), origin);
    button->setTitleForApplet();
    return button;
}

void AIAppletButton::setTitleForApplet() {
    if (!appletWrapper_) return;
    // A second call replaces the old label instead of stacking a new one over it.
    if (appletTitle_) appletTitle_->removeFromSuperview();
    appletTitle_ = std::make_shared<AILabel>();
    appletTitle_->setFont(gfx::Font::named("Arial-BoldMT", 12).value_or(gfx::Font::boldSystemFont(12)));
    appletTitle_->setBackgroundColor(gfx::Color::clear());
    appletTitle_->setTextColor(gfx::Color(0.2, 0.2, 0.2, 1));
    appletTitle_->setText(RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(appletWrapper_->appletTitle(), ""));
    appletTitle_->setTextAlignment(gfx::TextAlignment::Center);
    appletTitle_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    appletTitle_->setNumberOfLines(2);
    appletTitle_->sizeToFit();
    double w = kTitleWidthFactor * frame().width();
    // This frame overrides the size from sizeToFit. For a 70-point tile w is 98 and x is (70 - 98)
    // / 2 = -14, so the caption sticks out 14 points on both sides and reaches down to 62 + 27 =
    // 89.
    appletTitle_->setFrame({std::trunc((kSize - w) / 2), 62, w, 27});
    addSubview(appletTitle_);
}

void AIAppletButton::setOrigin(gfx::Point origin) {
    gfx::Rect moved = frame();
    moved.origin = origin;
    setFrame(moved);
}

// The qualified second call runs the plain responder's version; an unqualified one would recurse
// into this method. Moved, ended and cancelled touches follow the same pattern, so a view that
// sees a touch begin also sees how it ends.
void AIAppletButton::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
    ui::Button::touchesBegan(touches, event);
    ui::Responder::touchesBegan(touches, event);
}

void AIAppletButton::touchesMoved(const ui::TouchSet& touches, const ui::Event& event) {
    ui::Button::touchesMoved(touches, event);
    ui::Responder::touchesMoved(touches, event);
}

void AIAppletButton::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    ui::Button::touchesEnded(touches, event);
    ui::Responder::touchesEnded(touches, event);
}

void AIAppletButton::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
    ui::Button::touchesCancelled(touches, event);
    ui::Responder::touchesCancelled(touches, event);
}
