/*
 * Hands out mail composers, reports how they ended and checks the form of addresses.
 * mailComposeViewController first asks canSendEmail, which shows the alert itself, so a caller
 * that gets nullptr has nothing more to tell the user. The shared instance is the composer's
 * delegate and receives the result when the composer finishes.
 */
#include "shell/BizMessageMail.h"

#include "shell/BizMessageAlert.h"

namespace {

// The alert text key for a composer result; none for cancelled.
std::optional<std::string> resultMessageKey(messaging::MailComposeResult result) {
    switch (result) {
    case messaging::MailComposeResult::Cancelled: return std::nullopt;
    case messaging::MailComposeResult::Saved: return "CommonEmailMessageAlertSavedKey";
    case messaging::MailComposeResult::Sent: return "CommonEmailMessageAlertSentKey";
    case messaging::MailComposeResult::Failed: return "CommonEmailMessageAlertFailedKey";
    }
    // Reached only by a value outside the four enumerators.
    return "CommonEmailMessageAlertErrorKey";
}

}  // namespace

std::shared_ptr<BizMessageMail> BizMessageMail::sharedInstance() {
    static const std::shared_ptr<BizMessageMail> shared = std::make_shared<BizMessageMail>();
    return shared;
}

bool BizMessageMail::canSendEmail() {
    if (messaging::MailComposeViewController::canSendMail()) return true;
    // No delegate is given because nothing follows this alert.
    BizMessageAlert::show("CommonEmailMessageAlertUnconfiguredTitleKey", "CommonEmailMessageAlertUnconfiguredBodyKey",
                          nullptr);
    return false;
}

bool BizMessageMail::isValidEmailAddress(const std::optional<std::string>& address) {
    if (!address) return false;
    const std::string& text = *address;
    std::size_t at = text.find('@');
    if (at == std::string::npos || at == 0) return false;
    // Rules out an empty domain, which the call to back() at the end depends on.
    if (at + 1 == text.size()) return false;
    std::string_view domain = std::string_view(text).substr(at + 1);
    std::size_t dot = domain.find('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    if (domain.find('@') != std::string_view::npos) return false;
    return domain.back() != '.';
}

std::shared_ptr<messaging::MailComposeViewController> BizMessageMail::mailComposeViewController() {
    if (!canSendEmail()) return nullptr;
    auto composer = std::make_shared<messaging::MailComposeViewController>();
    composer->setMailComposeDelegate(sharedInstance());
    return composer;
}

void BizMessageMail::mailComposeControllerDidFinishWithResult(messaging::MailComposeViewController& controller,
                                                              messaging::MailComposeResult result,
                                                              const std::optional<core::Error>&) {
    // Cancelling has no key and so no alert, but the composer is dismissed for every result. The
    // error argument is ignored; the text depends on the result alone.
    if (auto key = resultMessageKey(result)) BizMessageAlert::show("CommonEmailMessageAlertTitleKey", *key, sharedInstance());
    controller.dismissModalViewControllerAnimated(true);
}
