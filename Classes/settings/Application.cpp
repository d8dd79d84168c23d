/*
 * Turns one feed record into something the user can open. The URL scheme decides the path:
 * applicationAddress() builds an address from it, isInstalledOnDevice() asks the desktop about
 * that address, and switchToApplication() opens the app or falls back to its store page. The
 * installed state is not stored, so the answer can change between two calls.
 */
#include "settings/Application.h"

#include <cctype>

#include "VuzoRed/UsageTracker.h"
#include "core/Log.h"
#include "core/URL.h"
#include "ui/Application.h"

namespace {

// RFC 3986: a letter, then letters, digits, "+", "-" or ".".
bool isSchemeName(const std::string& text) {
    // The cast keeps bytes above 127 from reaching std::isalpha as negative values, for which its
    // behaviour is undefined.
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return false;
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

}  // namespace

Application::Application(std::string title, std::string shortDescription, std::string fullDescription,
                         std::string URLScheme, std::string iconURL, std::string iTunesLink, bool isiPad, bool isiPhone)
    : title_(std::move(title)),
      shortDescription_(std::move(shortDescription)),
      fullDescription_(std::move(fullDescription)),
      URLScheme_(std::move(URLScheme)),
      iconURL_(std::move(iconURL)),
      iTunesLink_(std::move(iTunesLink)),
      isiPad_(isiPad),
      isiPhone_(isiPhone) {}

void Application::addApplicationPreviewWithTitle(std::string title, std::string description, std::string URL,
                                                 std::string iconURL) {
    applicationPreviews_.push_back({std::move(title), std::move(description), std::move(URL), std::move(iconURL), nullptr});
}

void Application::setIconForApplicationPreviewAtIndex(std::shared_ptr<gfx::Image> icon, std::size_t index) {
    if (index < applicationPreviews_.size()) applicationPreviews_[index].icon = std::move(icon);
}

std::string Application::applicationAddress() const {
    return isSchemeName(URLScheme_) ? URLScheme_ + "://" : std::string();
}

bool Application::isInstalledOnDevice() const {
    auto url = core::URL::parse(applicationAddress());
    // An address that does not parse counts as not installed, which sends switchToApplication() to
    // the store page.
    return url && ui::Application::shared().canOpenURL(*url);
}

void Application::switchToApplication() const {
    // The feed chooses the scheme: it is opened only once the desktop says it can open it.
    if (isInstalledOnDevice()) {
        UsageTracker::sharedInstance()->didSwitchToApplicationOnDevice();
        // The result is dereferenced unchecked because isInstalledOnDevice() has just parsed the
        // same address.
        ui::Application::shared().openURL(*core::URL::parse(applicationAddress()));
        return;
    }
    UsageTracker::sharedInstance()->didSwitchToApplicationInAppStore();
    auto store = core::URL::parse(iTunesLink_);
    if (!store || store->scheme() != "https") {
        core::Log::write("MoreApps: no store page to open");
        return;
    }
    ui::Application::shared().openURL(*store);
}
