/*
 * Draws a fixed bundle image as the bar's background and manages an optional image view behind the
 * bar's content. The view enters through its setter or through setProperty(), which maps property
 * names to setters; layoutSubviews() then keeps it at the back, and layoutForOrientation() sets
 * its width.
 */
#include "RMNavigationBar.h"

#include "ui/ClassRegistry.h"
#include "ui/InterfaceValues.h"
#include "ui/NamedImages.h"

static const ui::ClassRegistrar<RMNavigationBar> registrar("RMNavigationBar");

void RMNavigationBar::setBackgroundImageView(std::shared_ptr<ui::ImageView> imageView) {
    // Giving the same view again must not detach it, so the old one is removed only when it
    // differs. Passing null just removes the old one.
    if (bkgIV_ && bkgIV_ != imageView) bkgIV_->removeFromSuperview();
    bkgIV_ = std::move(imageView);
    if (bkgIV_ && bkgIV_->superview().get() != this) addSubview(bkgIV_);
    setNeedsLayout();
}

void RMNavigationBar::drawRect(gfx::Context& context, const gfx::Rect& /*rect*/) {
    const auto image = ui::NamedImages::image(kImageName);
    if (!image) return;
    context.drawImage(*image, gfx::Rect(0, 0, frame().width(), frame().height()));
}

void RMNavigationBar::layoutSubviews() {
    // The base class arranges its own views first; sending the image view back afterwards keeps it
    // from covering them.
    ui::NavigationBar::layoutSubviews();
    if (bkgIV_) sendSubviewToBack(bkgIV_);
}

void RMNavigationBar::layoutForOrientation(ui::InterfaceOrientation orientation) {
    if (!bkgIV_) return;
    const bool portrait = orientation == ui::InterfaceOrientation::Portrait ||
                          orientation == ui::InterfaceOrientation::PortraitUpsideDown;
    bkgIV_->setFrame(gfx::Rect(0, 0, portrait ? 768 : 1024, frame().height()));
}

core::Result<void> RMNavigationBar::setProperty(const std::string& name, const core::Value& value) {
    if (name == "backgroundImageView") {
        SOLVRA_TRY_ASSIGN(auto imageView, ui::InterfaceValues::object<ui::ImageView>(value, name));
        setBackgroundImageView(imageView);
        return {};
    }
    if (name == "backgroundImage") {
        using V = ui::InterfaceValues;
        return V::apply(V::image(value), name, [&](auto image) { setBackgroundImage(image); });
    }
    // Names not handled here fall through to the base bar, which gives their result.
    return ui::NavigationBar::setProperty(name, value);
}
