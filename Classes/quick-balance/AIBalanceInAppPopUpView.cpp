/*
 * Shows the offer to activate quick balance as a popup and passes the user's answer to a delegate.
 * build loads the interface, which fills the outlets, then styles them and opens the offer page in
 * the web view. Activating asks the delegate to start and closes the popup; skipping and closing
 * both go through finishOffer, which reports the offer as finished. Each of these ways out ends in
 * closeView.
 */
#include "quick-balance/AIBalanceInAppPopUpView.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/UsageTracker.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Bundle.h"
#include "core/Log.h"
#include "core/URL.h"
#include "net/URLRequest.h"
#include "quick-balance/AIVerticalGradientView.h"
#include "quick-balance/BizBalanceInApp.h"
#include "ui/InterfaceLoader.h"

namespace {

// The 25 by 25 caps keep the image's corners in shape while its middle stretches to the button's
// size. A missing button or image is left alone.
void stretchBackground(ui::Button* button) {
    if (!button) return;
    if (auto image = button->backgroundImageForState(ui::ControlStateNormal))
        button->setBackgroundImage(image->stretchable(25, 25), ui::ControlStateNormal);
}

}  // namespace

// A popup is returned even if its interface cannot be loaded; it is then a clear view without
// content.
std::shared_ptr<AIBalanceInAppPopUpView> AIBalanceInAppPopUpView::initWithFrame(const gfx::Rect& frame) {
    auto popup = std::make_shared<AIBalanceInAppPopUpView>();
    popup->build(frame);
    return popup;
}

void AIBalanceInAppPopUpView::bindInterface(ui::InterfaceBindings& b) {
    b.outlet("viewFromNib", viewFromNib_);
    b.outlet("innerView", innerView_);
    b.outlet("activateButton", activateButton_);
    b.outlet("hoppOverButton", hoppOverButton_);
    b.outlet("closeButton", closeButton_);
    b.outlet("checkbox", checkbox_);
    b.outlet("checkboxLabel", checkboxLabel_);
    b.outlet("webView", webView_);
    b.action("didPressBalanceInAppPopupActivateButton", *this,
             &AIBalanceInAppPopUpView::didPressBalanceInAppPopupActivateButton);
    b.action("didPressBalanceInAppPopupHoppOverButton", *this,
             &AIBalanceInAppPopUpView::didPressBalanceInAppPopupHoppOverButton);
    b.action("didPressBalanceInAppPopupCloseButton", *this, &AIBalanceInAppPopUpView::didPressBalanceInAppPopupCloseButton);
    b.action("didPressBalanceInAppPopupCheckbox", *this, &AIBalanceInAppPopUpView::didPressBalanceInAppPopupCheckbox);
}

void AIBalanceInAppPopUpView::build(const gfx::Rect& frame) {
    setFrame(frame);
    setBackgroundColor(gfx::Color::clear());
    // Passing this as owner connects the outlets, so they are null before this call. On failure
    // the styling below is skipped.
    auto loaded = ui::InterfaceLoader::load(kInterfaceName, this);
    if (!loaded) {
        core::Log::error(loaded.error().localizedDescription());
        return;
    }
    if (auto first = loaded->first<ui::View>()) {
        first->setFrame(frame);
        addSubview(first);
    }
    stretchBackground(activateButton_.get());
    stretchBackground(hoppOverButton_.get());
    if (activateButton_) activateButton_->setTitle(rmLocalizedString("ActivateBalanceInAppKey"), ui::ControlStateNormal);
    if (hoppOverButton_) hoppOverButton_->setTitle(rmLocalizedString("HoppOverBalanceInAppKey"), ui::ControlStateNormal);
    if (checkboxLabel_) checkboxLabel_->setText(rmLocalizedString("DontShowBiAAgainKey"));
    if (innerView_) {
        auto gradient = std::make_shared<AIVerticalGradientView>(
            std::vector<gfx::Color>{gfx::Color::fromRGB255(0, 135, 137), gfx::Color::fromRGB255(0, 86, 91)},
            std::vector<double>{0, 1});
        gradient->setFrame(innerView_->bounds());
        gradient->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
        // Index 0 puts the gradient behind the views already there, and its flexible size lets it
        // follow the inner view when that is resized.
        innerView_->insertSubview(gradient, 0);
        innerView_->layer().setCornerRadius(8);
        // Without clipping, the gradient's square corners would show outside the rounded ones.
        innerView_->setClipsToBounds(true);
        innerView_->layer().setBorderColor(gfx::Color::white());
        innerView_->layer().setBorderWidth(2);
    }
    if (webView_) {
        // Not opaque and clear, so what lies behind shows through wherever the page paints no
        // background.
        webView_->setOpaque(false);
        webView_->setBackgroundColor(gfx::Color::clear());
        webView_->scrollView()->setBounces(false);
        if (auto path = offerFilePath()) webView_->loadRequest(net::URLRequest(core::URL::fileURL(*path)));
    }
}

std::optional<std::string> AIBalanceInAppPopUpView::offerFilePath() {
    auto bundle = core::Bundle::main();
    if (!bundle) return std::nullopt;
    std::string name = rmLocalizedString(kHTMLFileKey);
    // Each language keeps its page in its own folder; English is the fallback.
    auto language = RMLocalizationSystem::sharedLocalSystem()->getCurrentLanguage();
    if (language)
        if (auto path = bundle->pathForResource(name, "html", *language + ".lproj")) return path;
    return bundle->pathForResource(name, "html");
}

void AIBalanceInAppPopUpView::didPressBalanceInAppPopupActivateButton(ui::InterfaceObject&) {
    // Without a delegate nobody could carry out the activation, so the press is ignored and the
    // popup stays open.
    if (!delegate()) return;
    activateBalanceInApp();
    closeView();
}

void AIBalanceInAppPopUpView::activateBalanceInApp() {
    if (auto d = delegate()) d->shouldActivateBalanceInApp();
    UsageTracker::sharedInstance()->didStartBalanceInAppActivation();
}

// Used when the user declines. Unlike activation, it closes the popup even without a delegate.
void AIBalanceInAppPopUpView::finishOffer() {
    if (auto d = delegate()) d->didFinishBalanceInAppActivation();
    closeView();
}

// Differs from the close button only in the usage event. The event carries the checkbox state, and
// a missing checkbox counts as not ticked.
void AIBalanceInAppPopUpView::didPressBalanceInAppPopupHoppOverButton(ui::InterfaceObject&) {
    finishOffer();
    UsageTracker::sharedInstance()->didSkipBalanceInAppActivation(checkbox_ && checkbox_->isSelected());
}

void AIBalanceInAppPopUpView::didPressBalanceInAppPopupCloseButton(ui::InterfaceObject&) {
    finishOffer();
    UsageTracker::sharedInstance()->didCancelBalanceInAppActivation(checkbox_ && checkbox_->isSelected());
}

void AIBalanceInAppPopUpView::didPressBalanceInAppPopupCheckbox(ui::InterfaceObject&) {
    if (!checkbox_) return;
    checkbox_->setSelected(!checkbox_->isSelected());
    // The choice is stored at every tick or untick, so it holds whichever button then closes the
    // popup.
    BizBalanceInApp::sharedInstance()->setOptOut(checkbox_->isSelected());
}

// The delegate is told first, while the popup is still in its parent view.
void AIBalanceInAppPopUpView::closeView() {
    if (auto d = delegate()) d->activateBalanceInAppViewClosed();
    removeFromSuperview();
}
