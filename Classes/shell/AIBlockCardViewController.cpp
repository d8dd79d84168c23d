/*
 * Runs the screen for blocking a lost card by phone or SMS. Loading the view fills in the
 * localized texts, then picks the buttons to show from the settings and the device's abilities,
 * then sets the picture. A button press goes through a thin handler to the method that does the
 * work. Calls are recorded directly as tracking events, while for an SMS the tracking details are
 * left with the shared SMS sender before it is asked to send.
 */
#include "shell/AIBlockCardViewController.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/RozUviDuzure.h"
#include "core/Format.h"
#include "shell/AINavigationBar.h"
#include "shell/BizDevice.h"
#include "shell/BizMessageSMS.h"
#include "shell/BizSettings.h"
#include "shell/BizTelephony.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
}

// Both numbers are looked up again on each use, so nothing here keeps an old copy.
std::string shortNumber() { return BizSettings::stringForKey("BankShortNumber"); }
std::string smsNumber() { return BizSettings::stringForKey("BlockCardSMSNumber"); }

}  // namespace

AIBlockCardViewController::AIBlockCardViewController() : AIAppletBaseViewController("AIBlockCardViewController") {}

void AIBlockCardViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("blockCardCallButton", blockCardCallButton_);
    b.outlet("blockCardCallNoSMSButton", blockCardCallNoSMSButton_);
    b.outlet("blockCardSMSButton", blockCardSMSButton_);
    b.outlet("cardImage", cardImage_);
    b.outlet("description1Label", description1Label_);
    b.outlet("description2Label", description2Label_);
    b.outlet("headerLabel", headerLabel_);
    b.outlet("callLabel", callLabel_);
    b.action("didPressCallBank", *this, &AIBlockCardViewController::didPressCallBank);
    b.action("didPressSmsBank", *this, &AIBlockCardViewController::didPressSmsBank);
}

void AIBlockCardViewController::viewDidLoad() {
    // The ident becomes the last part of the path given to screens presented from here; without it
    // that part would read "(null)".
    setNavigationIdent(std::string(kNavigationIdent));
    adoptNavigationControllerBar();
    setupLabelText();
    setupButtonVisibility();
    setupCardImage();
    AIAppletBaseViewController::viewDidLoad();
}

void AIBlockCardViewController::viewWillAppear(bool animated) {
    // Title and home button are set again on each appearance, so the title follows the language in
    // use at that moment. The home button closes the screen through didPressCloseButton.
    navigationItem()->setTitleView(titleLabelWithText(localized("MainMenuBlockCardKey")));
    navigationItem()->setLeftBarButtonItem(homeBarButtonItem());
    AIAppletBaseViewController::viewWillAppear(animated);
}

void AIBlockCardViewController::viewDidUnload() {
    // Lets go of the labels with the view. They are null afterwards, which setupLabelText checks
    // for.
    description1Label_.reset();
    description2Label_.reset();
    headerLabel_.reset();
    callLabel_.reset();
    AIAppletBaseViewController::viewDidUnload();
}

void AIBlockCardViewController::setupLabelText() {
    // The localized text is itself the format string, so each translation decides where the number
    // stands. Both call buttons get the same title because setupButtonVisibility shows just one of
    // them.
    const std::string callTitle = core::format(localized("BlockCardButtonKey"), shortNumber());
    for (const auto& button : {blockCardCallButton_, blockCardCallNoSMSButton_})
        if (button) button->setTitle(callTitle);
    if (description1Label_) description1Label_->setText(localized("BlockCardInformationHeaderKey"));
    if (description2Label_) description2Label_->setText(localized("BlockCardInformationBodyKey"));
    if (headerLabel_) headerLabel_->setText(localized("BlockCardHowToKey"));
    if (callLabel_)
        callLabel_->setText(core::format(localized("BlockCardWhoToCallKey"), BizSettings::stringForKey("BankInternationalNumber")));
}

void AIBlockCardViewController::setupButtonVisibility() {
    // An empty setting means that blocking by SMS is not offered. The two call buttons get
    // opposite values from this flag, so exactly one of them is visible.
    const bool hasSMSNumber = !smsNumber().empty();
    if (blockCardCallNoSMSButton_) blockCardCallNoSMSButton_->setHidden(hasSMSNumber);
    if (blockCardCallButton_) blockCardCallButton_->setHidden(!hasSMSNumber);
    if (!hasSMSNumber && blockCardSMSButton_) blockCardSMSButton_->setHidden(true);
    // Ability is handled apart from visibility: on a device that cannot call, the visible button
    // stays in place but is disabled. Both are disabled, so it doesn't matter which one is
    // showing.
    if (!BizDevice::canDeviceCall()) {
        for (const auto& button : {blockCardCallButton_, blockCardCallNoSMSButton_})
            if (button) button->setEnabled(false);
    }
    if (!BizDevice::canDeviceOpenSMS() && blockCardSMSButton_) blockCardSMSButton_->setEnabled(false);
}

void AIBlockCardViewController::setupCardImage() {
    // The image name comes from the language tables, so a language can have a picture of its own.
    if (cardImage_) cardImage_->setImage(ui::NamedImages::image(localized("BlockCardImageKey")));
}

void AIBlockCardViewController::didPressCallBank(ui::InterfaceObject&) { callCancelCard(); }

void AIBlockCardViewController::didPressSmsBank(ui::InterfaceObject&) { smsCancelCard(); }

void AIBlockCardViewController::callCancelCard() {
    // The event goes out before the question is shown, so it counts presses and not completed
    // calls. With the short number 1234 the path ends in "/Call/1234" and the title is "Ring1234".
    RozUviDuzure::sharedInstance()->sendEventWithType(
        TrackingEventKindContent, RozUviDuzure::webTrendPathMainPath("/SperrKort", "/CancelCard", "/Call/" + shortNumber()),
        "Ring" + shortNumber(), "SperrKort");
    BizTelephony::callNumberPromptForInternationalCalls(shortNumber(), true);
}

void AIBlockCardViewController::smsCancelCard() {
    // The sender is a shared object that other screens fill in as well, so its details must be set
    // before each send or those of an earlier message would still apply.
    auto sender = BizMessageSMS::sharedInstance();
    sender->setPathForSendtSMS(RozUviDuzure::webTrendPathMainPath("/SperrKort", "/CancelCard", "/SMS/" + smsNumber()));
    sender->setPageForSendtSMS(std::string("SaldoPåSMS"));
    sender->setAppletTitleForSendtSMS(std::string("Kontakt"));
    BizMessageSMS::sendSMSWithMessage("Mysupportmessage", {smsNumber()}, navigationController());
}
