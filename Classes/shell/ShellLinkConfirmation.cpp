/*
 * Builds a two-button question around a tel: or sms: address and opens that address only from the
 * confirm button's click.
 */
#include "shell/ShellLinkConfirmation.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/Format.h"
#include "core/LoggableText.h"
#include "core/PercentEscaping.h"
#include "ui/Application.h"

namespace {

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
}

}  // namespace

std::string ShellLinkConfirmation::recipientOf(const core::URL& url) {
    const std::string& text = url.absoluteString();
    // Without a colon, find gives npos and npos + 1 wraps to 0, so the whole text is kept.
    std::string recipient = text.substr(text.find(':') + 1);
    if (recipient.rfind("//", 0) == 0) recipient.erase(0, 2);
    // Cut before decoding, so that an escaped "%23" stays in the recipient: "tel:%2B4712;ext=5"
    // becomes "%2B4712", then "+4712".
    recipient = recipient.substr(0, recipient.find_first_of("?#;"));
    auto decoded = core::removePercentEscapes(recipient);
    return core::loggableText(decoded.value_or(recipient), kMaxShownLength);
}

std::shared_ptr<ShellLinkConfirmation> ShellLinkConfirmation::ask(const core::URL& url) {
    auto alert = std::make_shared<ShellLinkConfirmation>(url);
    // Not possible in the constructor, since no shared_ptr owns the alert until make_shared
    // returns.
    alert->setDelegate(std::static_pointer_cast<ui::AlertViewDelegate>(alert));
    alert->show();
    return alert;
}

ShellLinkConfirmation::ShellLinkConfirmation(core::URL url) : url_(std::move(url)) {
    // Every scheme other than tel gets the SMS texts.
    const bool call = url_.scheme() == "tel";
    setTitle(core::format(localized(call ? "WebLinkCallTitleKey" : "WebLinkSMSTitleKey"), recipientOf(url_)));
    setMessage(localized("WebLinkConfirmMessageKey"));
    // Cancel must be added first, so that the second button has index 1, kConfirmButtonIndex.
    setCancelButtonIndex(addButtonWithTitle(localized("CommonAbortKey")));
    addButtonWithTitle(localized(call ? "WebLinkCallKey" : "WebLinkSMSKey"));
}

void ShellLinkConfirmation::alertViewClickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
    if (buttonIndex == kConfirmButtonIndex) ui::Application::shared().openURL(url_);
}
