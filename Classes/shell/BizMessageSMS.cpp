/*
 * Sends text messages through the composer or, where that is unavailable, through the system's SMS
 * link. sendSMSWithMessage chooses the way; on the link path offerToCopyAndOpen stores the message
 * and recipient in the shared instance, the alert's click handler uses them and its dismissal
 * clears them. Results from the composer come back to the same instance, which shows an alert and
 * may send a tracking event. Because this state is shared, only one offer can be pending at a
 * time.
 */
#include "shell/BizMessageSMS.h"

#include <algorithm>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/RozUviDuzure.h"
#include "core/Format.h"
#include "messaging/SMSLink.h"
#include "shell/BizDevice.h"
#include "shell/BizMessageAlert.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/Pasteboard.h"

namespace {

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
}

}  // namespace

std::shared_ptr<BizMessageSMS> BizMessageSMS::sharedInstance() {
    static const std::shared_ptr<BizMessageSMS> shared = std::make_shared<BizMessageSMS>();
    return shared;
}

void BizMessageSMS::sendSMSWithMessage(const std::string& message, const std::vector<std::string>& recipients,
                                       const std::shared_ptr<ui::ViewController>& presenter, bool holdsSecret) {
    auto shared = sharedInstance();
    if (messaging::MessageComposeViewController::canSendText()) {
        auto composer = shared->messageComposeViewController();
        // canSendSMS asks again inside messageComposeViewController, so the composer can still be
        // null here.
        if (!composer) return;
        composer->setRecipients(recipients);
        composer->setBody(message);
        // Without a presenter the prepared composer is dropped and nothing is shown.
        if (presenter) presenter->presentViewController(composer, true);
        return;
    }
    if (BizDevice::canDeviceCall()) {
        // The link path serves one recipient: the first, or empty text when there is none.
        shared->offerToCopyAndOpen(message, recipients.empty() ? std::string() : recipients.front(), holdsSecret);
        return;
    }
    shared->messageComposeViewController();  // shows the not-set-up alert and answers none
}

bool BizMessageSMS::canSendSMS() {
    if (messaging::MessageComposeViewController::canSendText()) return true;
    BizMessageAlert::show("CommonTextMessageAlertUnconfiguredTitleKey", "CommonTextMessageAlertUnconfiguredBodyKey",
                          sharedInstance());
    return false;
}

std::shared_ptr<messaging::MessageComposeViewController> BizMessageSMS::messageComposeViewController() {
    if (!canSendSMS()) return nullptr;
    auto composer = std::make_shared<messaging::MessageComposeViewController>();
    composer->setMessageComposeDelegate(sharedInstance());
    return composer;
}

std::optional<std::string> BizMessageSMS::smsURLForRecipient(const std::string& recipient) {
    std::string number;
    std::copy_if(recipient.begin(), recipient.end(), std::back_inserter(number),
                 [](char c) { return c == '+' || (c >= '0' && c <= '9'); });
    // Needs at least one digit: "+47 12 34" was reduced to "+471234" and goes on, while "abc", now
    // empty, and "+" give nullopt.
    if (std::none_of(number.begin(), number.end(), [](char c) { return c != '+'; })) return std::nullopt;
    return messaging::smsLink({number}, "");
}

void BizMessageSMS::offerToCopyAndOpen(const std::string& message, const std::string& recipient, bool holdsSecret) {
    // Stored before the alert is shown, since the click handler has only these fields to work
    // from. A second offer overwrites the first.
    smsMessage_ = message;
    recepient_ = recipient;
    smsMessageHoldsSecret_ = holdsSecret;
    auto alert = std::make_shared<ui::AlertView>(localized("SendMessageToTitleKey"),
                                                 core::format(localized("SendMessageToMessageKey"), message, recipient),
                                                 sharedInstance(), localized("SendMessageToCancelKey"),
                                                 std::vector<std::string>{localized("SendMessageToGoToSMSKey")});
    alert->show();
}

void BizMessageSMS::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
    // This instance is also the delegate of the result and not-set-up alerts, so the button is
    // recognised by its title, not by its index; other buttons do nothing.
    if (alert.buttonTitleAtIndex(buttonIndex) != localized("SendMessageToGoToSMSKey")) return;
    // A message marked as holding a secret is not put on the general pasteboard, where other apps
    // could read it; the link is still opened.
    if (smsMessage_ && !smsMessageHoldsSecret_) ui::Pasteboard::general().setString(*smsMessage_);
    auto link = recepient_ ? smsURLForRecipient(*recepient_) : std::nullopt;
    // A recipient without digits gives no link, so nothing is opened, though the message may
    // already have been copied.
    if (auto url = link ? core::URL::parse(*link) : std::nullopt) ui::Application::shared().openURL(*url);
}

// Has to come after the click handler, which would otherwise find neither message nor recipient.
// Any button ends the offer, so the text is not kept once the alert goes away.
void BizMessageSMS::alertViewWillDismissWithButtonIndex(ui::AlertView&, int) {
    smsMessage_.reset();
    recepient_.reset();
    smsMessageHoldsSecret_ = false;
}

void BizMessageSMS::messageComposeViewControllerDidFinishWithResult(messaging::MessageComposeViewController& controller,
                                                                    messaging::MessageComposeResult result) {
    std::optional<std::string> messageKey;
    if (result == messaging::MessageComposeResult::Sent) {
        // The event is sent only when path, page and applet title are all set; the alert does not
        // depend on them.
        if (pathForSendtSMS_ && pageForSendtSMS_ && appletTitleForSendtSMS_) {
            RozUviDuzure::sharedInstance()->sendEventWithType(TrackingEventKindContentAndConversion, *pathForSendtSMS_,
                                                              *pageForSendtSMS_, *appletTitleForSendtSMS_);
        }
        messageKey = "CommonTextMessageAlertSentKey";
    } else if (result == messaging::MessageComposeResult::Failed) {
        messageKey = "CommonTextMessageAlertFailedKey";
    }
    // Results other than sent and failed leave the key empty and close the composer without an
    // alert.
    if (messageKey) BizMessageAlert::show("CommonTextMessageAlertTitleKey", *messageKey, sharedInstance());
    controller.dismissModalViewControllerAnimated(true);
    // Cleared after every result, also a failed or cancelled one, so the values cannot be reported
    // for a later message.
    pathForSendtSMS_.reset();
    pageForSendtSMS_.reset();
    appletTitleForSendtSMS_.reset();
}
