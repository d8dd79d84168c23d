/*
 * Shows the pyramid's three levels as buttons and opens the page behind each. Loading the view
 * creates the three pages and keeps them, so pressing a button again reopens the same object. The
 * press handlers differ in tracking path and page, and share openLevel, which records the visit
 * and asks the delegate to push. Closing goes through the delegate as well, so without one neither
 * request has an effect.
 */
#include "insurance-and-pension/PensionPyramidViewController.h"

#include "VuzoRed/TrackingPathConstants.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "insurance-and-pension/PensionTracking.h"
#include "ui/NavigationController.h"

void PensionPyramidViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("titleLabel", titleLabel_);
    b.outlet("descriptionLabel", descriptionLabel_);
    b.outlet("bottomLabel", bottomLabel_);
    b.outlet("firstPyramidPage", firstPyramidPage_);
    b.outlet("ownSavingButton", ownSavingButton_);
    b.outlet("governmentButton", governmentButton_);
    b.outlet("employerButton", employerButton_);
    b.action("ownSavingButtonIsPressed", *this, &PensionPyramidViewController::ownSavingButtonIsPressed);
    b.action("governmentButtonIsPressed", *this, &PensionPyramidViewController::governmentButtonIsPressed);
    // The action name says workplace while the outlet says employer; both belong to the middle
    // level.
    b.action("workplaceButtonIsPressed", *this, &PensionPyramidViewController::workplaceButtonIsPressed);
}

void PensionPyramidViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    // Created here so that they exist before a button is pressed, since openLevel ignores a null
    // page. If the view loads again, fresh pages replace these.
    government_ = std::make_shared<PensionGovernmentViewController>();
    employer_ = std::make_shared<PensionEmployerViewController>();
    ownSaving_ = std::make_shared<OwnSavingViewController>();
    setNavigationIdent("PensionPyramidViewController");
    // The bar is hidden at once, without animation, and only when this screen sits in a navigation
    // controller.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    if (titleLabel_) titleLabel_->setText(rmLocalizedString("pensionPyramidTitleLabel"));
    if (descriptionLabel_) descriptionLabel_->setText(rmLocalizedString("pensionPyramiDescriptionLabel"));
    if (bottomLabel_) bottomLabel_->setText(rmLocalizedString("pensionPyramidBottomDescriptionLabel"));
    if (ownSavingButton_) ownSavingButton_->setTitle(rmLocalizedString("pensionPyramidTopLabel"), ui::ControlStateNormal);
    if (employerButton_) employerButton_->setTitle(rmLocalizedString("pensionPyramidMidLabel"), ui::ControlStateNormal);
    if (governmentButton_)
        governmentButton_->setTitle(rmLocalizedString("pensionPyramidBottomLabel"), ui::ControlStateNormal);
}

void PensionPyramidViewController::viewDidUnload() {
    titleLabel_.reset();
    descriptionLabel_.reset();
    firstPyramidPage_.reset();
    ownSavingButton_.reset();
    governmentButton_.reset();
    employerButton_.reset();
    AIBaseViewController::viewDidUnload();
}

void PensionPyramidViewController::didPressCloseButton(ui::InterfaceObject& sender) {
    if (auto d = delegate()) d->closePension(sender);
}

void PensionPyramidViewController::governmentButtonIsPressed(ui::InterfaceObject&) {
    openLevel(TrackingPathFolketrygden, government_);
}

void PensionPyramidViewController::workplaceButtonIsPressed(ui::InterfaceObject&) {
    openLevel(TrackingPathYtelsespensjon, employer_);
}

void PensionPyramidViewController::ownSavingButtonIsPressed(ui::InterfaceObject&) {
    openLevel(TrackingPathEgenSparing, ownSaving_);
}

void PensionPyramidViewController::openLevel(const char* trackingEnd, const std::shared_ptr<ui::ViewController>& level) {
    PensionTracking::trackPage(TrackingPathPyramide, trackingEnd);
    // The tracking above does not depend on this check, so a press is recorded even when there is
    // no delegate to push the page.
    if (auto d = delegate(); d && level) d->pushViewController(level);
}
