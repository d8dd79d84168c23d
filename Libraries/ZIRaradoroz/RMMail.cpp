/*
 * Fills a mail composer from the stored subject, body and recipient and presents it on the
 * delegate screen. When the composer reports its result, the same object dismisses it and shows an
 * alert. All callers share the one instance, so its fields have to be set before openMail() and
 * keep their values for the next mail.
 */
#include "RMMail.h"

#include "RMAlertView.h"
#include "RMLocalizedString.h"

std::shared_ptr<RMMail> RMMail::sharedRMMail() {
    static const std::shared_ptr<RMMail> instance(new RMMail());
    return instance;
}

void RMMail::openMail() {
    auto presenter = delegate_.lock();
    // A missing presenter and a device that cannot send mail end in the same error alert.
    if (presenter && messaging::MailComposeViewController::canSendMail()) {
        auto composer = std::make_shared<messaging::MailComposeViewController>();
        composer->setMailComposeDelegate(sharedRMMail());
        if (!recipient_.empty()) composer->setToRecipients({recipient_});
        composer->setSubject(subject_);
        composer->setMessageBody(body_, useHTML_);
        presenter->presentModalViewController(composer, true);
        return;
    }
    RMAlertView::make(rmLocalizedString("Feil"), rmLocalizedString("Kunne ikke starte e-postappen"),
                      {rmLocalizedString("Ok")})
        ->show();
}

void RMMail::mailComposeControllerDidFinishWithResult(messaging::MailComposeViewController& /*controller*/,
                                                      messaging::MailComposeResult result,
                                                      const std::optional<core::Error>& /*error*/) {
    // The screen may have gone while the composer was open; the alert is shown even so.
    if (auto presenter = delegate_.lock()) presenter->dismissModalViewControllerAnimated(true);
    std::string title;
    std::string message;
    switch (result) {
        // Returns after the dismissal above, so a cancelled mail closes the composer without an
        // alert.
        case messaging::MailComposeResult::Cancelled: return;
        case messaging::MailComposeResult::Saved: message = rmLocalizedString("E-post lagret"); break;
        case messaging::MailComposeResult::Sent: message = rmLocalizedString("E-post sendt"); break;
        case messaging::MailComposeResult::Failed:
            title = rmLocalizedString("Feil");
            message = rmLocalizedString("E-post ble ikke sendt");
            break;
    }
    RMAlertView::make(title, message, {rmLocalizedString("Ok")})->show();
}
