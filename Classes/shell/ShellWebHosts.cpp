#include "shell/ShellWebHosts.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "shell/BizSettings.h"
#include "net/URLRequest.h"
#include "ui/Application.h"
#include "ui/WebView.h"

std::string ShellWebHosts::kontolukeFrontPageURL() {
    return BizSettings::stringForKey("AppURLScheme") + "://kontoluke/frontpage";
}

std::string ShellWebHosts::mobileBankHost() {
    auto url = core::URL::parse(RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MobileBankURLKey", ""));
    return url ? url->host() : std::string();
}

bool ShellWebHosts::openExternally(const std::string& address) {
    auto url = core::URL::parse(address);
    return url && ui::Application::shared().openURL(*url);
}

bool ShellWebHosts::loadAddress(ui::WebView& webView, const std::string& address) {
    auto url = core::URL::parse(address);
    if (!url) return false;
    webView.loadRequest(net::URLRequest(*url, kRequestTimeout));
    return true;
}

core::Error ShellWebHosts::notAnAddressError() { return core::Error::make("WebView", 0, "not an address"); }
