/*
 * Shows a topic's stored HTML, title and call-button choice in a page whose layout is shared by
 * several topics. A topic's constructor stores these values through setPage, and viewDidLoad later
 * copies them to the outlets. The setters change stored values alone, so after the view has loaded
 * the matching synch method must be called to show the change.
 */
#include "insurance-and-pension/InsuranceOnDamageViewController.h"

#include "VuzoRed/UsageTrackingHelper.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "insurance-and-pension/InsuranceCallHelper.h"
#include "insurance-and-pension/InsurancePage.h"

void InsuranceOnDamageViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("contentWebView", contentWebView_);
    b.outlet("callDamageInsuranceButton", callDamageInsuranceButton_);
    b.outlet("callSOSInternationalButton", callSOSInternationalButton_);
    b.outlet("titleLabel", titleLabel_);
    b.action("didTapCallButton", *this, &InsuranceOnDamageViewController::didTapCallButton);
}

// Looks both keys up at once and keeps the resulting texts, not the keys. A page made before a
// language change therefore keeps its earlier HTML and title.
void InsuranceOnDamageViewController::setPage(const std::string& htmlKey, const std::string& titleKey,
                                              int callButtonType) {
    htmlContentString_ = rmLocalizedString(htmlKey);
    titleLabelString_ = rmLocalizedString(titleKey);
    callButtonType_ = callButtonType;
}

void InsuranceOnDamageViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    // The bar's title comes from the screen's title(), not from titleLabelString_, which is shown
    // inside the page.
    InsurancePage::setupNavigationItem(*this, true);
    synchCallButton();
    synchWebViewContent();
    synchTitleLabel();
    localizeUIControls();
    InsurancePage::disableWebViewBouncing(contentWebView_.get());
    UsageTrackingHelper::trackOpeningViewController(className());
}

void InsuranceOnDamageViewController::viewDidUnload() {
    AIBaseViewController::viewDidUnload();
    // The stored texts and button type stay, so a later viewDidLoad can fill newly bound outlets
    // from them.
    contentWebView_.reset();
    callDamageInsuranceButton_.reset();
    callSOSInternationalButton_.reset();
}

void InsuranceOnDamageViewController::synchCallButton() {
    // Each button is hidden unless the type is its own: type 0 shows damage insurance and hides
    // the other, type 1 does the reverse, and any other value hides both.
    if (callDamageInsuranceButton_) callDamageInsuranceButton_->setHidden(callButtonType_ != kCallDamageInsurance);
    if (callSOSInternationalButton_) callSOSInternationalButton_->setHidden(callButtonType_ != kCallSOSInternational);
}

void InsuranceOnDamageViewController::synchWebViewContent() {
    if (contentWebView_) contentWebView_->loadHTMLString(htmlContentString_, std::nullopt);
}

void InsuranceOnDamageViewController::synchTitleLabel() {
    if (titleLabel_) titleLabel_->setText(titleLabelString_);
}

void InsuranceOnDamageViewController::localizeUIControls() {
    // Both buttons get their titles, even the hidden one, so switching the type later needs no
    // more than synchCallButton.
    if (callDamageInsuranceButton_)
        callDamageInsuranceButton_->setTitle(rmLocalizedString("CallTUVDamageInsuranceKey"), ui::ControlStateNormal);
    if (callSOSInternationalButton_)
        callSOSInternationalButton_->setTitle(rmLocalizedString("CallSOSInternationalKey"), ui::ControlStateNormal);
}

void InsuranceOnDamageViewController::didTapCallButton(ui::InterfaceObject& sender) {
    // One action serves both buttons, so the sender's address decides which line is called. A
    // sender that is neither button does nothing.
    if (callDamageInsuranceButton_ && &sender == callDamageInsuranceButton_.get()) InsuranceCallHelper::callDamageInsurance();
    else if (callSOSInternationalButton_ && &sender == callSOSInternationalButton_.get())
        InsuranceCallHelper::callSOSInternational();
}
