/*
 * Runs a contact screen with address, opening hours and ways to reach the bank. Loading the view
 * fills labels and buttons from the language tables and hides entries the language has no text
 * for. Each button press then leads out of the screen: to a phone call after a confirming alert,
 * an SMS, a mail composer, an external page or a web page inside the app. Calls and page visits
 * are recorded through one helper, while SMS tracking details go to the shared sender, and mail is
 * not recorded here.
 */
#include "shell/AIContactBankBalticViewController.h"

#include <algorithm>
#include <vector>

#include "LocalizationSystem/LanguageBundles.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/RozUviDuzure.h"
#include "core/Format.h"
#include "shell/AINavigationBar.h"
#include "shell/AIWebViewController.h"
#include "shell/BizMessageMail.h"
#include "shell/BizMessageSMS.h"
#include "shell/BizSettings.h"
#include "shell/ShellWebHosts.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace {

constexpr const char* kMainPath = "/Kontakt";
constexpr const char* kAppletName = "Kontakt";

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
}

// A text the language has: not the key itself, and not the tables' "N/A" for a text it lacks.
bool languageHasText(const std::string& key) {
    // Two different results count as missing: a lookup that hands back the key, and the tables'
    // own marker. Checking only one would let the other appear on screen as if it were text.
    std::string text = localized(key);
    return text != key && text != languagebundles::kNotAvailable;
}

std::string supportNumber() { return BizSettings::stringForKey("BalticSupportNumber"); }

// An outlet that the interface file leaves unconnected is null, and is skipped here so that
// callers need no checks.
void setLabelText(const std::shared_ptr<ui::Label>& label, const std::string& key) {
    if (label) label->setText(localized(key));
}

void setButtonTitle(const std::shared_ptr<ui::Button>& button, const std::string& text) {
    if (button) button->setTitle(text);
}

}  // namespace

AIContactBankBalticViewController::AIContactBankBalticViewController()
    : AIAppletBaseViewController("AIContactBankBalticViewController") {}

void AIContactBankBalticViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("addressHeaderLabel", addressHeaderLabel_);
    b.outlet("addressLabel", addressLabel_);
    b.outlet("swiftCodeHeaderLabel", swiftCodeHeaderLabel_);
    b.outlet("swiftCodeLabel", swiftCodeLabel_);
    b.outlet("openingHoursHeaderLabel", openingHoursHeaderLabel_);
    b.outlet("openingHourLabel", openingHourLabel_);
    b.outlet("facebookButton", facebookButton_);
    b.outlet("emailButton", emailButton_);
    b.outlet("webSiteButton", webSiteButton_);
    b.outlet("callButton", callButton_);
    b.outlet("smsButton", smsButton_);
    b.outlet("twitterButton", twitterButton_);
    b.outlet("twitterButtonAccessoryView", twitterButtonAccessoryView_);
    b.action("didPressCallButton", *this, &AIContactBankBalticViewController::didPressCallButton);
    b.action("didPressSMSButton", *this, &AIContactBankBalticViewController::didPressSMSButton);
    b.action("didPressEmailButton", *this, &AIContactBankBalticViewController::didPressEmailButton);
    b.action("didPressHomePageButton", *this, &AIContactBankBalticViewController::didPressHomePageButton);
    b.action("didPressFacebookButton", *this, &AIContactBankBalticViewController::didPressFacebookButton);
    b.action("didPressTwitterBannerButton", *this, &AIContactBankBalticViewController::didPressTwitterBannerButton);
}

void AIContactBankBalticViewController::viewDidLoad() {
    // Texts are filled in and missing entries hidden before the base class does its own loading
    // work.
    adoptNavigationControllerBar();
    setTitle(localized("MainMenuContactBankKey"));
    initilizeTextLabels();
    initializeButtonText();
    AIAppletBaseViewController::viewDidLoad();
}

void AIContactBankBalticViewController::initilizeTextLabels() {
    setLabelText(addressHeaderLabel_, "ContactBankAddressLabelKey");
    setLabelText(addressLabel_, "ContactBankAddressKey");
    setLabelText(swiftCodeHeaderLabel_, "ContactBankSwiftLabelKey");
    setLabelText(swiftCodeLabel_, "ContactBankSwiftKey");
    setLabelText(openingHoursHeaderLabel_, "ContactBankOpeningHoursLabelKey");
    setLabelText(openingHourLabel_, "ContactBankOpeningHoursKey");
    // A language without opening hours shows none.
    if (!languageHasText("ContactBankOpeningHoursKey")) {
        // The header is hidden with its value, or a heading would stand above nothing. Nothing
        // here shows the labels again, so the choice made at load lasts as long as these views do.
        if (openingHoursHeaderLabel_) openingHoursHeaderLabel_->setHidden(true);
        if (openingHourLabel_) openingHourLabel_->setHidden(true);
    }
}

void AIContactBankBalticViewController::initializeButtonText() {
    setButtonTitle(facebookButton_, localized("ContactBankFacebookButtonKey"));
    setButtonTitle(emailButton_, localized("ContactBankEmailButtonKey"));
    setButtonTitle(webSiteButton_, localized("ContactBankHomePageButtonKey"));
    // The localized text is the format string and the number is put in as the setting stores it,
    // spaces included; only callSupport strips them for dialling.
    setButtonTitle(callButton_, core::format(localized("ContactBankCallKey"), supportNumber()));
    setButtonTitle(smsButton_, core::format(localized("ContactBankSMSButtonKey"), supportNumber()));
    // The test is on the address and not on the button's title, because
    // didPressTwitterBannerButton loads that address. Without this a press would try to open the
    // key or the "N/A" marker as a page.
    if (!languageHasText("TwitterURLKey")) {
        if (twitterButton_) twitterButton_->setHidden(true);
        if (twitterButtonAccessoryView_) twitterButtonAccessoryView_->setHidden(true);
    }
    setButtonTitle(twitterButton_, localized("ContactBankTwitterButtonKey"));
}

// Fixes the main path and applet name, so events from this screen are grouped alike and callers
// supply just the part that differs.
void AIContactBankBalticViewController::recordPageView(const std::string& subPath, const std::string& end,
                                                       const std::string& title) {
    RozUviDuzure::sharedInstance()->sendEventWithType(
        TrackingEventKindContent, RozUviDuzure::webTrendPathMainPath(kMainPath, subPath, end), title, kAppletName);
}

void AIContactBankBalticViewController::didPressCallButton(ui::InterfaceObject&) {
    // Only asks; the call itself starts in alertViewClickedButtonAtIndex. This controller is
    // passed as the alert's delegate so that the answer comes back here.
    auto alert = std::make_shared<ui::AlertView>(
        core::format(localized("CallAlertTextKey"), supportNumber()), "",
        std::dynamic_pointer_cast<ui::AlertViewDelegate>(sharedController()), localized("CallAlertAbortKey"),
        std::vector<std::string>{localized("CallAlertConfirmKey")});
    // The tag is how the delegate method recognizes this alert, so it has to be set before the
    // alert is shown.
    alert->setTag(kCallAlertTag);
    alert->show();
}

void AIContactBankBalticViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
    // Both tag and index must match, so the abort button and alerts with another tag do nothing.
    if (alert.tag() == kCallAlertTag && buttonIndex == kCallAlertConfirmIndex) callSupport();
}

void AIContactBankBalticViewController::callSupport() {
    std::string number = supportNumber();
    number.erase(std::remove(number.begin(), number.end(), ' '), number.end());
    ShellWebHosts::openExternally("tel://" + number);
    // Reads the setting again, so the record carries the number as stored, with its spaces, and
    // not the stripped copy.
    recordPageView("/Support", "/Call/" + supportNumber(), "CallSupport" + supportNumber());
}

void AIContactBankBalticViewController::didPressSMSButton(ui::InterfaceObject&) { smsSupport(); }

void AIContactBankBalticViewController::smsSupport() {
    // Fills in the shared sender before sending, as its values persist between messages and
    // another screen may have set them last.
    auto sender = BizMessageSMS::sharedInstance();
    sender->setPathForSendtSMS(RozUviDuzure::webTrendPathMainPath(kMainPath, "/Support", "/SMS/" + supportNumber()));
    sender->setPageForSendtSMS(std::string("SaldoPåSMS"));
    sender->setAppletTitleForSendtSMS(std::string(kAppletName));
    BizMessageSMS::sendSMSWithMessage("Mysupportmessage", {supportNumber()}, navigationController());
}

void AIContactBankBalticViewController::didPressEmailButton(ui::InterfaceObject&) {
    auto composer = BizMessageMail::sharedInstance()->mailComposeViewController();
    // Without a composer there is nothing to present, and the press ends silently.
    if (!composer) return;
    composer->setSubject(localized("TuvContactSubjectKey"));
    // The recipient comes from the language tables like the subject, so it can differ by language.
    composer->setToRecipients({localized("TuvContactEmailKey")});
    // Presented by the navigation controller and not by this screen's own
    // presentModalViewController, so no navigation path is handed on.
    if (auto navigation = navigationController()) navigation->presentModalViewController(composer, true);
}

void AIContactBankBalticViewController::didPressHomePageButton(ui::InterfaceObject&) {
    // Unlike the Facebook button, this one has no check first: the visit is recorded whatever
    // comes of opening the page.
    ShellWebHosts::openExternally(localized("TuvHomePageURLKey"));
    recordPageView("", "/HomePage/", "HomePage");
}

void AIContactBankBalticViewController::didPressFacebookButton(ui::InterfaceObject&) {
    auto url = core::URL::parse(localized("FacebookPageURLKey"));
    // Leaves before recording when the address does not parse or the device cannot open it, so the
    // event stands for a page that could be opened.
    if (!url || !ui::Application::shared().canOpenURL(*url)) return;
    // Recorded before opening, because openURL can hand the user over to another app.
    recordPageView("", "/Facebook/", "Facebook");
    ui::Application::shared().openURL(*url);
}

void AIContactBankBalticViewController::didPressTwitterBannerButton(ui::InterfaceObject&) {
    auto navigation = navigationController();
    // The page is pushed inside the app and so needs a navigation controller; without one nothing
    // is opened or recorded.
    if (!navigation) return;
    auto page = std::make_shared<AIWebViewController>();
    // Address and title are set before the push, so the page has them when its view is loaded.
    page->setStringURL(localized("TwitterURLKey"));
    page->setTitle("Twitter");
    navigation->pushViewController(page, true);
    recordPageView("", "/Twitter/", "Twitter");
}
