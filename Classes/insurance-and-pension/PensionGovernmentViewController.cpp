/*
 * Fills the government page with localized text and fits the background to it. viewDidLoad runs
 * the base class's setup and then prepareViewController, which sets the texts before the
 * description is measured. The contact button hands over to the base class's contactBank, which
 * tracks the press and starts the message.
 */
#include "insurance-and-pension/PensionGovernmentViewController.h"

#include "VuzoRed/TrackingPathConstants.h"
#include "ZIRaradoroz/RMLocalizedString.h"

void PensionGovernmentViewController::bindInterface(ui::InterfaceBindings& b) {
    PensionBaseViewController::bindInterface(b);
    b.outlet("prefaceLabel", prefaceLabel_);
    b.outlet("descriptionLabel", descriptionLabel_);
    b.outlet("textViewBackgroundImageView", textViewBackgroundImageView_);
    b.outlet("titleLabel", titleLabel_);
    b.action("contactMeAboutPensionSavingButtonIsPressed", *this,
             &PensionGovernmentViewController::contactMeAboutPensionSavingButtonIsPressed);
}

void PensionGovernmentViewController::viewDidLoad() {
    PensionBaseViewController::viewDidLoad();
    prepareViewController();
}

void PensionGovernmentViewController::prepareViewController() {
    navigationItem()->setTitleView(titleLabelWithText(rmLocalizedString("MainMenuPensionKey")));
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    if (prefaceLabel_) prefaceLabel_->setText(rmLocalizedString("governmentPrefaceText"));
    if (descriptionLabel_) descriptionLabel_->setText(rmLocalizedString("governmentDescriptionText"));
    // Must follow the description's setText, because the new height is taken from the content that
    // text produces.
    layOutDescription();
    if (titleLabel_) titleLabel_->setText(rmLocalizedString("pensionPyramidBottomLabel"));
}

void PensionGovernmentViewController::layOutDescription() {
    if (!descriptionLabel_) return;
    gfx::Rect frame = descriptionLabel_->frame();
    frame.size.height = descriptionLabel_->contentSize().height;
    descriptionLabel_->setFrame(frame);
    if (!textViewBackgroundImageView_) return;
    gfx::Rect background = textViewBackgroundImageView_->frame();
    // Moves the bottom edge only: with the description ending at 420 and the background starting
    // at 100, the height becomes 320. The two frames must share one coordinate space for this to
    // hold.
    background.size.height = frame.maxY() - background.y();
    textViewBackgroundImageView_->setFrame(background);
}

void PensionGovernmentViewController::viewDidUnload() {
    prefaceLabel_.reset();
    descriptionLabel_.reset();
    textViewBackgroundImageView_.reset();
    PensionBaseViewController::viewDidUnload();
}

void PensionGovernmentViewController::contactMeAboutPensionSavingButtonIsPressed(ui::InterfaceObject&) {
    contactBank(TrackingPathSparing, kSavingMessageKey);
}
