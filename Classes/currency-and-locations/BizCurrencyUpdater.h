#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "VuzoRed/APURLConnection.h"
#include "VuzoRed/APURLConnectionDelegate.h"
#include "core/Date.h"
#include "core/NotificationCenter.h"
#include "currency-and-locations/BizCurrencyUpdaterObserver.h"

// Decides when the rates are due, runs one rate update at a time and posts how it went.
// Everything but saveLastUpdated runs on the main thread. Screens that start updates can be
// given a stand-in that overrides the due rule and the start.
class BizCurrencyUpdater : public APURLConnectionDelegate, public std::enable_shared_from_this<BizCurrencyUpdater> {
public:
    static constexpr const char* kDidStartNotification = "CurrencyUpdaterDidStartUpdatingCurrencyNotification";
    static constexpr const char* kDidFinishNotification = "CurrencyUpdaterDidFinishUpdatingCurrencyNotification";
    static constexpr const char* kDidFailNotification = "CurrencyUpdaterDidFailUpdatingCurrencyNotification";
    static constexpr const char* kLastUpdatedKey = "currencyLastUpdated";
    static constexpr const char* kCacheFileName = "currencyCache";
    static constexpr const char* kBankWebHostSetting = "BankWebHost";
    static constexpr const char* kRateListPath = "/portalfront/datafiles/miscellaneous/csv/kursliste_ws.xml";
    static constexpr double kDueInterval = 86700.0;
    static constexpr int kNormalMaxCacheAge = 0;
    static constexpr int kCachedListMaxCacheAge = 999999999;

    static std::shared_ptr<BizCurrencyUpdater> sharedInstance();
    ~BizCurrencyUpdater() override;

    // Safe on any thread. No date removes the stored one.
    void saveLastUpdated(const std::optional<core::Date>& date);
    std::optional<core::Date> getLastUpdated() const;
    virtual bool shouldUpdateCurrency() const;
    void startUpdatingCurrencies();
    virtual void startUpdatingCurrencies(bool useCache);
    void stopUpdating();
    bool isUpdatingCurrencies() const { return isUpdatingCurrencies_; }
    void setIsUpdatingCurrencies(bool updating) { isUpdatingCurrencies_ = updating; }

    // "https://<BankWebHost>/portalfront/datafiles/miscellaneous/csv/kursliste_ws.xml".
    static std::string rateListURL();

    void didStartDownloading() override;
    void didFailDownloadingWithError(const std::optional<core::Error>& error) override;
    void didFinishParsing() override;

    BizCurrencyUpdater() = default;
    BizCurrencyUpdater(const BizCurrencyUpdater&) = delete;
    BizCurrencyUpdater& operator=(const BizCurrencyUpdater&) = delete;

private:
    std::shared_ptr<APURLConnection> connection_;
    std::atomic<bool> isUpdatingCurrencies_{false};
};

// Registers the observer for the three notifications; it stays registered while the token lives.
[[nodiscard]] core::ObserverToken BizCurrencyUpdaterAddObserver(const std::shared_ptr<BizCurrencyUpdaterObserver>& observer);
// Ends a registration made by BizCurrencyUpdaterAddObserver.
void BizCurrencyUpdaterRemoveObserver(core::ObserverToken& token);
