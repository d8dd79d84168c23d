/*
 * Shows the Facebook connection state as an image and turns a tap into a sign-in or sign-out. Both
 * ways of making the button, create and awakeFromInterface, run setUp, which adds the image view,
 * hooks up the tap and registers with the shared connection. From then on a change of style,
 * highlight or connection state ends in updateImage, which asks for the matching face and lays it
 * out.
 */
#include "persons/FacebookLoginButton.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "persons/BizMessageFacebook.h"
#include "persons/FacebookLoginButtonImages.h"

std::shared_ptr<FacebookLoginButton> FacebookLoginButton::create(const gfx::Rect& frame) {
    auto button = std::make_shared<FacebookLoginButton>();
    button->setFrame(frame);
    button->setUp();
    // Runs after setUp because the fitting size is that of the image setUp has put in place.
    if (frame.size.width <= 0 || frame.size.height <= 0) button->sizeToFit();
    return button;
}

FacebookLoginButton::~FacebookLoginButton() {
    // The connection may not exist at this point, and then there is nothing to unregister from.
    if (auto connection = BizMessageFacebook::currentInstance()) connection->unregisterButton(this);
}

void FacebookLoginButton::awakeFromInterface() {
    ui::Control::awakeFromInterface();
    setUp();
}

void FacebookLoginButton::setUp() {
    style_ = 0;
    imageView_ = std::make_shared<ui::ImageView>(gfx::Rect());
    imageView_->setContentMode(ui::ContentMode::Center);
    addSubview(imageView_);
    setBackgroundColor(gfx::Color::clear());
    // Needs a shared_ptr that already owns the button, which is why this work is not done in the
    // constructor.
    auto self = std::static_pointer_cast<FacebookLoginButton>(sharedView());
    std::weak_ptr<FacebookLoginButton> weak = self;
    // The button holds this action, so a strong pointer in it would form a cycle and the button
    // would never be destroyed.
    addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto button = weak.lock()) button->didTap();
    });
    BizMessageFacebook::sharedInstance()->registerButton(self);
    updateImage();
}

void FacebookLoginButton::setStyle(int style) {
    style_ = style;
    updateImage();
}

void FacebookLoginButton::connectedStatusWasChanged() { updateImage(); }

void FacebookLoginButton::setHighlighted(bool highlighted) {
    ui::Control::setHighlighted(highlighted);
    updateImage();
}

void FacebookLoginButton::updateImage() {
    // A highlight or style can be set before setUp has made the image view.
    if (!imageView_) return;
    imageView_->setImage(
        FacebookLoginButtonImages::image(BizMessageFacebook::sharedInstance()->isConnected(), style_, isHighlighted()));
    layoutSubviews();
}

gfx::Size FacebookLoginButton::sizeThatFits(gfx::Size) const {
    const auto& image = imageView_ ? imageView_->image() : nullptr;
    return image ? image->size() : gfx::Size{0, 0};
}

void FacebookLoginButton::layoutSubviews() {
    if (imageView_) imageView_->setFrame(bounds());
}

std::string FacebookLoginButton::accessibilityLabel() const {
    const bool connected = BizMessageFacebook::sharedInstance()->isConnected();
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(
        connected ? "Disconnect from Facebook" : "Connect to Facebook", "Accessibility label");
}

// The face is not touched here; it follows when the connection reports the change through
// connectedStatusWasChanged.
void FacebookLoginButton::didTap() {
    auto connection = BizMessageFacebook::sharedInstance();
    if (connection->isConnected()) connection->logout();
    else connection->authorize();
}
