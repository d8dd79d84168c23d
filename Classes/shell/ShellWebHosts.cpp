/*
 * Derives the bank's hosts from settings and localized texts, and checks or opens addresses for
 * the web pages. Text is parsed before use, and a failed parse gives an empty host or false.
 */
#include "shell/ShellWebHosts.h"

#include <algorithm>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "shell/BizSettings.h"
#include "net/HTTPHeaderFields.h"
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

std::vector<std::string> ShellWebHosts::bankHosts() {
    std::vector<std::string> hosts;
    // Blank results are dropped; if both are blank, the list is empty and isSecureOnHost refuses
    // every URL. The same host may appear twice, which does not change that check.
    for (std::string host : {BizSettings::stringForKey("BankMobileHost"), mobileBankHost()})
        if (!host.empty()) hosts.push_back(std::move(host));
    return hosts;
}

bool ShellWebHosts::isSecureOnHost(const core::URL& url, const std::vector<std::string>& hosts) {
    if (url.scheme() != "https") return false;
    const std::string host = url.host();
    return std::any_of(hosts.begin(), hosts.end(), [&](const std::string& allowed) {
        // With "bank.example" allowed, "m.bank.example" does not match. The empty test keeps a URL
        // without a host from matching a blank entry in a caller's list.
        return !allowed.empty() && net::equalsIgnoringCase(host, allowed);
    });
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
