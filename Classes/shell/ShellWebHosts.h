#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/URL.h"

namespace ui {
class WebView;
}

// Addresses the in-app web pages share, and loading one into a page.
class ShellWebHosts {
public:
    static constexpr double kRequestTimeout = 30;

    // The app's own front-page address: AppURLScheme followed by "://kontoluke/frontpage".
    static std::string kontolukeFrontPageURL();
    // The host of the localized mobile-bank address.
    static std::string mobileBankHost();
    // The bank's own hosts: the setting BankMobileHost and the host of the mobile-bank address
    // (normally the same one).
    static std::vector<std::string> bankHosts();
    // An https address on one of the hosts, each compared whole and without regard to case.
    static bool isSecureOnHost(const core::URL& url, const std::vector<std::string>& hosts);
    // Asks the application to open the address in another program; false when it is no URL.
    static bool openExternally(const std::string& address);
    // Loads the address in the web view with the pages' time-out; false, with nothing
    // loaded, when the text is no address (the caller reports `notAnAddressError`).
    static bool loadAddress(ui::WebView& webView, const std::string& address);
    static core::Error notAnAddressError();
};
