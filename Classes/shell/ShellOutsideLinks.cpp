/*
 * Sorts addresses by scheme: the page keeps what the protocol registry can handle, and the rest
 * goes through openOutside, where an unmatched scheme falls through without action.
 */
#include "shell/ShellOutsideLinks.h"

#include "shell/ShellLinkConfirmation.h"
#include "shell/TUVURLProtocol.h"
#include "ui/Application.h"

bool ShellOutsideLinks::handOn(const core::URL& url) {
    if (TUVURLProtocol::canHandleURL(url)) return true;
    openOutside(url);
    return false;
}

void ShellOutsideLinks::openOutside(const core::URL& url) {
    const std::string scheme = url.scheme();
    if (scheme == "http" || scheme == "https") ui::Application::shared().openURL(url);
    else if (scheme == "tel" || scheme == "sms") ShellLinkConfirmation::ask(url);
}
