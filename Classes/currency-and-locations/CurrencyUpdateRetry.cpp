/*
 * Carries one choice from a failed update to the next: showAlert asks, answer records the choice
 * and says whether to go on, and startUpdate then uses it up.
 */
#include "currency-and-locations/CurrencyUpdateRetry.h"

#include "VuzoRed/APURLConnection.h"
#include "ZIRaradoroz/RMLocalizedString.h"

bool CurrencyUpdateRetry::cacheFileExists() {
    return APURLConnection::cacheDoesExistAtPath(APURLConnection::cachePathForFileName(BizCurrencyUpdater::kCacheFileName),
                                                 nullptr, nullptr);
}

void CurrencyUpdateRetry::startUpdate(BizCurrencyUpdater& updater) {
    if (tryCache_) {
        // Cleared before the call, so the mark serves one update even if that update leads
        // straight back here.
        tryCache_ = false;
        updater.startUpdatingCurrencies(true);
        return;
    }
    updater.startUpdatingCurrencies();
}

void CurrencyUpdateRetry::showAlert(const std::shared_ptr<ui::AlertViewDelegate>& delegate) {
    // One alert at a time: a newer failure replaces the one on screen.
    dismissAlert();
    // Checked once per alert, so the button texts and the later answer rest on the same finding.
    cacheExists_ = cacheFileExists();
    const char* message = cacheExists_ ? "Do you want to use cached rates or reload?" : "Do you want to reload?";
    const char* second = cacheExists_ ? "Use cached rates" : "No";
    alert_ = std::make_shared<ui::AlertView>(rmLocalizedString("Nettwork error"), rmLocalizedString(message), delegate,
                                             std::nullopt,
                                             std::vector<std::string>{rmLocalizedString("Reload"), rmLocalizedString(second)});
    alert_->show();
}

void CurrencyUpdateRetry::dismissAlert() {
    // The move empties alert_ before the dismissal starts, so anything that runs during it finds
    // no current alert.
    if (auto alert = std::move(alert_)) alert->dismissWithClickedButtonIndex(kReloadButton, false);
}

bool CurrencyUpdateRetry::answer(int buttonIndex) {
    if (buttonIndex == kSecondButton) tryCache_ = true;
    alert_.reset();
    // With a cache file both buttons start an update. Without one, "No" returns false, yet the
    // mark stays set for the next startUpdate.
    return cacheExists_ || buttonIndex == kReloadButton;
}
