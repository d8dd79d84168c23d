/*
 * Fills a contact screen with localized text and turns its three buttons into a phone call or a
 * page opened outside the app. The controls and handlers are first tied to names, then the texts
 * are written when the view loads. The handlers read the number or address from the settings at
 * the moment of the press, so a number changed after loading would be dialled while the button
 * still shows the old one.
 */
#include "shell/AIContactBankViewController.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/Format.h"
#include "shell/AINavigationBar.h"
#include "shell/BizDevice.h"
#include "shell/BizSettings.h"
#include "shell/BizTelephony.h"
#include "shell/ShellWebHosts.h"
#include "ui/NavigationController.h"

namespace {

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
}

}  // namespace

AIContactBankViewController::AIContactBankViewController() : AIAppletBaseViewController("AIContactBankViewController") {}

void AIContactBankViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    // The compiler can't check these names against the interface that uses them, so a name changed
    // on one side has to be changed on the other.
    b.outlet("privateCallButton", privateCallButton_);
    b.outlet("facebookButton", facebookButton_);
    b.outlet("twitterButton", twitterButton_);
    b.outlet("privateHeader", privateHeader_);
    b.outlet("privateOpeningHours", privateOpeningHours_);
    b.outlet("socialMediaHeaderLabel", socialMediaHeaderLabel_);
    b.outlet("socialMediaDescriptionLabel", socialMediaDescriptionLabel_);
    b.action("didPressCallPrivateCustomerServiceButton", *this,
             &AIContactBankViewController::didPressCallPrivateCustomerServiceButton);
    b.action("didPressFacebookBannerButton", *this, &AIContactBankViewController::didPressFacebookBannerButton);
    b.action("didPressTwitterBannerButton", *this, &AIContactBankViewController::didPressTwitterBannerButton);
}

void AIContactBankViewController::viewDidLoad() {
    setNavigationIdent(std::string(kNavigationIdent));
    adoptNavigationControllerBar();
    setTitle(localized("MainMenuContactBankKey"));
    // Each control is tested before use, because its pointer stays null when nothing was bound to
    // it.
    if (privateCallButton_) {
        // The localized text is itself the format string, so each translation needs a placeholder:
        // "Call %@" with the number 1234 would give "Call 1234".
        privateCallButton_->setTitle(core::format(localized("ContactBankCallKey"), BizSettings::stringForKey("BankShortNumber")));
        if (!BizDevice::canDeviceCall()) {
            // Without calling, the button stays on screen so that the number can still be read,
            // but it takes no presses and loses its background image.
            privateCallButton_->setEnabled(false);
            privateCallButton_->setBackgroundImage(nullptr);
        }
    }
    if (facebookButton_) facebookButton_->setTitle(localized("ContactBankFacebookButtonKey"));
    if (twitterButton_) twitterButton_->setTitle(localized("ContactBankTwitterButtonKey"));
    if (privateHeader_) privateHeader_->setText(localized("ContactBankPrivateHeaderKey"));
    if (privateOpeningHours_) privateOpeningHours_->setText(localized("ContactBankPrivateOpeningKey"));
    if (socialMediaHeaderLabel_) socialMediaHeaderLabel_->setText(localized("Social media"));
    if (socialMediaDescriptionLabel_)
        socialMediaDescriptionLabel_->setText(localized("Below you will find TUV in social media"));
    // The base class runs last, so its own set-up finds the ident, title and texts in place.
    AIAppletBaseViewController::viewDidLoad();
}

void AIContactBankViewController::viewDidUnload() {
    // Only the two social media labels are released here; the other outlets keep their controls.
    socialMediaHeaderLabel_.reset();
    socialMediaDescriptionLabel_.reset();
    AIAppletBaseViewController::viewDidUnload();
}

void AIContactBankViewController::didPressCallPrivateCustomerServiceButton(ui::InterfaceObject&) {
    // The scheme is added here, so callNumber expects a full tel address and not bare digits.
    callNumber("tel://" + BizSettings::stringForKey("BankShortNumber"));
}

void AIContactBankViewController::callNumber(const std::string& number) {
    BizTelephony::callNumberPromptForInternationalCalls(number, true);
}

void AIContactBankViewController::didPressFacebookBannerButton(ui::InterfaceObject&) {
    ShellWebHosts::openExternally(BizSettings::stringForKey("FacebookPageURL"));
}

void AIContactBankViewController::didPressTwitterBannerButton(ui::InterfaceObject&) {
    ShellWebHosts::openExternally(BizSettings::stringForKey("TwitterHelpPageURL"));
}
