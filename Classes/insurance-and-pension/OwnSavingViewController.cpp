/*
 * Presents localized texts about the user's own saving over a background image fitted to the
 * description. Loading sets the titles first, then the texts, and last measures the description to
 * size the background. The contact button goes through the base class's contactBank.
 */
#include "insurance-and-pension/OwnSavingViewController.h"

#include "VuzoRed/TrackingPathConstants.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "gfx/TextLayout.h"

void OwnSavingViewController::bindInterface(ui::InterfaceBindings& b) {
    PensionBaseViewController::bindInterface(b);
    b.outlet("prefaceLabel", prefaceLabel_);
    b.outlet("descriptionLabel", descriptionLabel_);
    b.outlet("textViewBackgroundImageView", textViewBackgroundImageView_);
    b.outlet("titleLabel", titleLabel_);
    b.action("contactAboutPensionButtonIsPressed", *this, &OwnSavingViewController::contactAboutPensionButtonIsPressed);
}

void OwnSavingViewController::viewDidLoad() {
    PensionBaseViewController::viewDidLoad();
    prepareViewController();
    if (prefaceLabel_) prefaceLabel_->setText(rmLocalizedString("ownSavingPrefaceText"));
    if (descriptionLabel_) descriptionLabel_->setText(rmLocalizedString("ownSavingDescriptionText"));
    // Must follow the description's setText, because the height is measured from the text the
    // label holds at this moment.
    layOutBackground();
}

void OwnSavingViewController::prepareViewController() {
    // The bar carries the general pension title, while the label in the page names this topic.
    navigationItem()->setTitleView(titleLabelWithText(rmLocalizedString("MainMenuPensionKey")));
    if (titleLabel_) titleLabel_->setText(rmLocalizedString("PensionOwnSavingTitleKey"));
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
}

void OwnSavingViewController::layOutBackground() {
    // The description supplies the measurement and the image receives it, so without either one
    // there is nothing to do.
    if (!descriptionLabel_ || !textViewBackgroundImageView_) return;
    gfx::TextLayout text(descriptionLabel_->text(), descriptionLabel_->font());
    // Wrapping makes the height depend on the width of the description's frame, so a narrower
    // frame can give more lines and a taller background.
    text.setLineBreakMode(gfx::LineBreakMode::WordWrap);
    const gfx::Rect box = descriptionLabel_->frame();
    const double textHeight = text.measure({box.width(), box.height()}).height;
    gfx::Rect background = textViewBackgroundImageView_->frame();
    // Only the height changes; position and width stay as laid out. A text 200 high gives a
    // background of 308.
    background.size.height = textHeight + kBackgroundExtraHeight;
    textViewBackgroundImageView_->setFrame(background);
}

void OwnSavingViewController::viewDidUnload() {
    prefaceLabel_.reset();
    descriptionLabel_.reset();
    textViewBackgroundImageView_.reset();
    titleLabel_.reset();
    PensionBaseViewController::viewDidUnload();
}

// Passes the saving path for tracking and the saving message's key, which set this contact apart
// from others made through the same base method.
void OwnSavingViewController::contactAboutPensionButtonIsPressed(ui::InterfaceObject&) {
    contactBank(TrackingPathSparing, kSavingMessageKey);
}
