#pragma once

#include <optional>
#include <string>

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
    // Asks the application to open the address in another program; false when it is no URL.
    static bool openExternally(const std::string& address);
    // Loads the address in the web view with the pages' time-out; false, with nothing
    // loaded, when the text is no address (the caller reports `notAnAddressError`).
    static bool loadAddress(ui::WebView& webView, const std::string& address);
    static core::Error notAnAddressError();
};
