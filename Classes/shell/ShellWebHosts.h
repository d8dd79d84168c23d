#pragma once

#include <optional>
#include <string>

#include "core/URL.h"

// Addresses the in-app web pages share.
class ShellWebHosts {
public:
    static constexpr double kRequestTimeout = 30;

    // The app's own front-page address: AppURLScheme followed by "://kontoluke/frontpage".
    static std::string kontolukeFrontPageURL();
    // The host of the localized mobile-bank address.
    static std::string mobileBankHost();
    // Asks the application to open the address in another program; false when it is no URL.
    static bool openExternally(const std::string& address);
};
