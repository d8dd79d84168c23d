#pragma once

#include <memory>

#include "currency-and-locations/BizCurrencyUpdater.h"
#include "ui/AlertView.h"
#include "ui/AlertViewDelegate.h"

// What the rate screens share after a failed update: the alert that offers to reload or, when
// the rate list's cache file exists, to use the cached rates; the mark that makes the next update
// use the cache; and starting an update with that mark.
class CurrencyUpdateRetry {
public:
    static constexpr int kReloadButton = 0;
    static constexpr int kSecondButton = 1;

    // Whether "currencyCache" exists in Documents.
    static bool cacheFileExists();

    // Starts an update, from the cached list when the mark is set (and clears the mark).
    void startUpdate(BizCurrencyUpdater& updater);
    // Shows the alert (and remembers whether the cache file exists now).
    void showAlert(const std::shared_ptr<ui::AlertViewDelegate>& delegate);
    // Takes a shown alert off screen without telling its delegate.
    void dismissAlert();
    // The answer to the alert: the second button sets the mark; answers whether an update starts
    // now (reload, or cached rates when the cache file exists). The alert is dropped.
    bool answer(int buttonIndex);

    const std::shared_ptr<ui::AlertView>& alert() const { return alert_; }
    bool tryCache() const { return tryCache_; }
    bool cacheExists() const { return cacheExists_; }

private:
    std::shared_ptr<ui::AlertView> alert_;
    bool tryCache_ = false;
    bool cacheExists_ = false;
};
