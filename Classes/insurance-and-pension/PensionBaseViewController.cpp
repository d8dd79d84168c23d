/*
 * Lets a pension page ask the bank for contact by text message. A page's button handler calls
 * contactBank, which records the page view and then opens a composer filled with the bank's short
 * number and a localized text. The composer reports its result back to this controller, which
 * dismisses it.
 */
#include "insurance-and-pension/PensionBaseViewController.h"

#include "VuzoRed/TrackingPathConstants.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Log.h"
#include "insurance-and-pension/PensionTracking.h"
#include "messaging/MessageComposeViewController.h"
#include "shell/BizSettings.h"
#include "ui/AlertView.h"
#include "ui/ImageView.h"
#include "ui/NamedImages.h"

void PensionBaseViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("contactButton", contactButton_);
}

void PensionBaseViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    if (contactButton_) contactButton_->setTitle(rmLocalizedString("PensionContactMeKey"), ui::ControlStateNormal);
}

void PensionBaseViewController::sendSMSWithMessage(const std::string& messageKey) {
    // Checked before a composer is built: a device that cannot send text gets the alert, and
    // nothing is presented.
    if (!messaging::MessageComposeViewController::canSendText()) {
        showErrorAlert("Kan ikke sende SMS", "Cancel");
        return;
    }
    auto composer = std::make_shared<messaging::MessageComposeViewController>();
    composer->setMessageComposeDelegate(std::dynamic_pointer_cast<PensionBaseViewController>(sharedController()));
    composer->setRecipients({BizSettings::stringForKey(kBankShortNumberSetting)});
    composer->setBody(rmLocalizedString(messageKey));
    presentViewController(composer, true);
}

void PensionBaseViewController::messageComposeViewControllerDidFinishWithResult(
    messaging::MessageComposeViewController& controller, messaging::MessageComposeResult result) {
    core::Log::write(std::string(__func__) + " [Line " + std::to_string(__LINE__) +
                     "] didFinishWithResult: " + std::to_string(static_cast<int>(result)));
    // Only a failure is told to the user; the composer is dismissed whatever the result, so a
    // cancelled message closes it too.
    if (result == messaging::MessageComposeResult::Failed) showErrorAlert("SMS ble ikke sendt", "Ok");
    controller.dismissModalViewControllerAnimated(true);
}

std::shared_ptr<ui::BarButtonItem> PensionBaseViewController::getPyramidRightBarbuttonItemByName(const std::string& imageName) {
    auto image = ui::NamedImages::image(imageName);
    auto view = std::make_shared<ui::ImageView>(image);
    // A missing image gives a view of 0 by 0, so a bar item is still returned.
    view->setFrame({0, 0, image ? image->size().width : 0, image ? image->size().height : 0});
    return std::make_shared<ui::BarButtonItem>(view);
}

// The page view is recorded first, so it counts even where the device cannot send text.
void PensionBaseViewController::contactBank(const std::string& trackingEnd, const std::string& messageKey) {
    PensionTracking::trackPage(TrackingPathSMS, trackingEnd);
    sendSMSWithMessage(messageKey);
}

// `messageKey` is looked up as a localization key, while `buttonTitle` is handed on as passed.
void PensionBaseViewController::showErrorAlert(const std::string& messageKey, const std::string& buttonTitle) {
    auto alert = std::make_shared<ui::AlertView>(rmLocalizedString("Feil"), rmLocalizedString(messageKey),
                                                 std::dynamic_pointer_cast<PensionBaseViewController>(sharedController()),
                                                 buttonTitle, std::vector<std::string>{});
    alert->show();
}
