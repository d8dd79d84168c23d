#include "shell/ShellWebHosts.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "shell/BizSettings.h"
#include "ui/Application.h"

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
