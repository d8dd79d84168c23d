/*
 * Runs the pension applet as a row of tabs above one content area. Loading creates the tab
 * screens, shows the first and labels the buttons; a tap then moves the marker and swaps the
 * content view, while the calculator opens as a pushed web page. The applet is also the delegate
 * of two tab screens, for which it pushes, pops and presents movies. On one major system version
 * it watches for a movie leaving full screen and turns the display back to portrait.
 */
#include "insurance-and-pension/PensionAppletViewController.h"

#include <cstdlib>

#include "VuzoRed/TrackingPathConstants.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "insurance-and-pension/PensionTracking.h"
#include "media/MoviePlayerController.h"
#include "shell/AINavigationBar.h"
#include "shell/AIWebViewController.h"
#include "shell/BizDevice.h"
#include "shell/BizSettings.h"
#include "ui/Animator.h"
#include "ui/DeviceOrientation.h"
#include "ui/NavigationController.h"

void PensionAppletViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("contentView", contentView_);
    b.outlet("selectedImage", selectedImage_);
    b.outlet("tabPensionButton", tabPensionButton_);
    b.outlet("tabPyramidButton", tabPyramidButton_);
    b.outlet("tabCalculatorButton", tabCalculatorButton_);
    b.action("pensionButtonIsPressed", *this, &PensionAppletViewController::pensionButtonIsPressed);
    b.action("pyramidButtonIsPressed", *this, &PensionAppletViewController::pyramidButtonIsPressed);
    b.action("calculatorButtonIsPressed", *this, &PensionAppletViewController::calculatorButtonIsPressed);
}

// Parsing stops at the first character that is not part of the number: "5.1.1" gives 5, and an
// empty string gives 0.
int PensionAppletViewController::majorVersion(const std::string& systemVersion) {
    return static_cast<int>(std::strtol(systemVersion.c_str(), nullptr, 10));
}

void PensionAppletViewController::viewDidLoad() {
    auto self = std::dynamic_pointer_cast<PensionAppletViewController>(sharedController());
    // The tab screens are created before showWhatIsPension runs below; with a null screen showTab
    // would track the page and move the marker but leave the content area unchanged.
    whatIsPension_ = std::make_shared<WhatIsPensionViewController>();
    whatIsPension_->setDelegate(self);
    pyramid_ = std::make_shared<PensionPyramidViewController>();
    pyramid_->setDelegate(self);
    yourPension_ = std::make_shared<YourPensionViewController>();
    setNavigationIdent("PensionAppletViewController");
    adoptNavigationControllerBar();
    prepareViewController();
    showWhatIsPension();
    if (tabPensionButton_) tabPensionButton_->setTitle(rmLocalizedString("TabBarPensiobButtonTitle"), ui::ControlStateNormal);
    if (tabPyramidButton_) tabPyramidButton_->setTitle(rmLocalizedString("TabBarPyramidbButtonTitle"), ui::ControlStateNormal);
    if (tabCalculatorButton_)
        tabCalculatorButton_->setTitle(rmLocalizedString("TabBarCalculatorButtonTitle"), ui::ControlStateNormal);
    // The base's loading step runs after the applet's own, so it finds the title and first tab
    // already in place.
    AIAppletBaseViewController::viewDidLoad();
    // The test is for equality, so both older and newer major versions go without the observer.
    if (majorVersion(BizDevice::profile().systemVersion) == kMoviePlayerWatchedMajorVersion) observeMoviePlayer();
}

void PensionAppletViewController::prepareViewController() { setTitle(rmLocalizedString("MainMenuPensionKey")); }

void PensionAppletViewController::observeMoviePlayer() {
    // The callback holds a weak pointer, so registering it does not keep the applet alive. If the
    // applet is gone when the notification arrives, lock() gives null and nothing happens.
    std::weak_ptr<PensionAppletViewController> weak = std::dynamic_pointer_cast<PensionAppletViewController>(sharedController());
    moviePlayerObserver_ = core::NotificationCenter::defaultCenter().addObserver(
        media::MoviePlayerController::kWillExitFullscreenNotification, nullptr, [weak](const core::Notification&) {
            if (auto self = weak.lock()) self->moviePlayerDidExitFullScreen();
        });
}

void PensionAppletViewController::viewDidUnload() {
    // Once these two are released, showTab still tracks the page but has no marker to move and no
    // area to fill.
    contentView_.reset();
    selectedImage_.reset();
    AIAppletBaseViewController::viewDidUnload();
}

void PensionAppletViewController::pensionButtonIsPressed(ui::InterfaceObject&) { showWhatIsPension(); }

void PensionAppletViewController::pyramidButtonIsPressed(ui::InterfaceObject&) { showPyramid(); }

void PensionAppletViewController::calculatorButtonIsPressed(ui::InterfaceObject&) { openCalculator(); }

void PensionAppletViewController::showWhatIsPension() { showTab(TrackingPathHvaErPensjon, kPensionTabX, whatIsPension_); }

void PensionAppletViewController::showPyramid() { showTab(TrackingPathPyramide, kPyramidTabX, pyramid_); }

// Switches tabs in one step: records the visit, then moves the marker and replaces the content
// between the animation's begin and commit calls. The screen objects are members, so returning to
// a tab shows the same object again.
void PensionAppletViewController::showTab(const char* trackingSubPath, double markerX,
                                          const std::shared_ptr<ui::ViewController>& screen) {
    PensionTracking::trackPage(trackingSubPath, "");
    ui::Animator::beginAnimations("animate");
    ui::Animator::setAnimationDuration(kTabAnimationDuration);
    if (selectedImage_) {
        const gfx::Rect frame = selectedImage_->frame();
        // Only x is new; y, width and height come from the current frame, so the marker slides
        // along the tab row.
        selectedImage_->setFrame({markerX, frame.y(), frame.width(), frame.height()});
    }
    if (screen) showView(screen->view());
    ui::Animator::commitAnimations();
}

// Does not go through showTab: the marker and the content area stay on the tab last shown. Every
// tap creates a new page, and the visit is tracked even when there is no navigation controller to
// push it on.
void PensionAppletViewController::openCalculator() {
    PensionTracking::trackPage(TrackingPathKalkulator, "");
    auto page = std::make_shared<AIWebViewController>();
    page->setStringURL(BizSettings::stringForKey(YourPensionViewController::kCalculatorURLSetting));
    page->setTitle(rmLocalizedString("YourPensionTitleKey"));
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void PensionAppletViewController::showView(const std::shared_ptr<ui::View>& view) {
    if (!contentView_) return;
    // Copies the list before the loop, since removing a subview changes the container's own list
    // while it would still be walked.
    const auto shown = contentView_->subviews();
    for (const auto& subview : shown) subview->removeFromSuperview();
    // The old content is already gone here, so a null view leaves the area empty.
    if (view) contentView_->addSubview(view);
}

void PensionAppletViewController::closePension(ui::InterfaceObject& sender) { didPressCloseButton(sender); }

// Pushes onto the applet's own navigation controller, covering the whole tab layout and not just
// the content area. A null screen or a missing navigation controller makes it do nothing.
void PensionAppletViewController::pushViewController(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto navigation = navigationController(); navigation && screen) navigation->pushViewController(screen, true);
}

void PensionAppletViewController::popViewController() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void PensionAppletViewController::presentMoviePlayerController(
    const std::shared_ptr<media::MoviePlayerViewController>& player) {
    if (!player) return;
    // Full screen is set before the player is presented, so the player is already in that mode
    // when presentation starts.
    player->moviePlayer().setFullscreen(true);
    media::presentMoviePlayerViewController(*this, player);
}

void PensionAppletViewController::moviePlayerDidExitFullScreen() {
    // Acts on the status bar's orientation at the moment of leaving full screen. Upside down and
    // both landscape directions are turned to portrait; portrait itself needs no change.
    switch (ui::DeviceOrientation::statusBarOrientation()) {
        case ui::InterfaceOrientation::PortraitUpsideDown:
        case ui::InterfaceOrientation::LandscapeLeft:
        case ui::InterfaceOrientation::LandscapeRight:
            ui::DeviceOrientation::setOrientation(ui::InterfaceOrientation::Portrait);
            break;
        case ui::InterfaceOrientation::Portrait:
            break;
    }
}
