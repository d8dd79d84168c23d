/*
 * Runs one rate download at a time and turns the connection's callbacks into notifications. A
 * start creates a connection, makes this object its connection delegate and hands the received
 * list to a new parser. Finishing, failing or being stopped all go through the same teardown,
 * which clears the updating flag. The due rule combines the stored date of the last update with a
 * check of the stored dollar prices.
 */
#include "currency-and-locations/BizCurrencyUpdater.h"

#include <array>

#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "currency-and-locations/APCurrencyParser.h"
#include "currency-and-locations/BizCurrency.h"
#include "shell/BizSettings.h"

std::shared_ptr<BizCurrencyUpdater> BizCurrencyUpdater::sharedInstance() {
    static const auto instance = std::make_shared<BizCurrencyUpdater>();
    return instance;
}

BizCurrencyUpdater::~BizCurrencyUpdater() {
    if (auto connection = std::move(connection_)) {
        connection->stopDownload();
        connection->setConnectionDelegate(nullptr);
        connection->setParserDelegate(nullptr);
    }
}

void BizCurrencyUpdater::saveLastUpdated(const std::optional<core::Date>& date) {
    auto defaults = core::UserDefaults::standard();
    if (date) defaults->setDate(*date, kLastUpdatedKey);
    else defaults->removeObjectForKey(kLastUpdatedKey);
    defaults->synchronize();
}

std::optional<core::Date> BizCurrencyUpdater::getLastUpdated() const {
    return core::UserDefaults::standard()->dateForKey(kLastUpdatedKey);
}

// A running update also counts as due; starting again then does nothing. Otherwise the age
// decides: 86700 seconds is 24 hours and 5 minutes, so a date stored at 1000 is due from 87700.
// Even a fresh date is not enough when the dollar record or either of its cash prices is missing.
bool BizCurrencyUpdater::shouldUpdateCurrency() const {
    if (isUpdatingCurrencies()) return true;
    const auto lastUpdated = getLastUpdated();
    if (!lastUpdated) return true;
    if (core::Date::now().timeIntervalSince1970() >= lastUpdated->timeIntervalSince1970() + kDueInterval) return true;
    auto dollar = BizCurrency::currencyFromISO("US");
    return !dollar || !dollar->cashBuyPrice() || !dollar->cashSellPrice();
}

void BizCurrencyUpdater::startUpdatingCurrencies() { startUpdatingCurrencies(false); }

void BizCurrencyUpdater::startUpdatingCurrencies(bool useCache) {
    // A call during a running update is ignored, even if it asks for a different cache mode.
    if (isUpdatingCurrencies()) return;
    // Must come before the flag is set, because stopUpdating clears it.
    stopUpdating();
    setIsUpdatingCurrencies(true);
    connection_ = std::make_shared<APURLConnection>();
    // shared_from_this needs this object to be owned by a shared_ptr, as sharedInstance arranges;
    // a plain stack object would throw here.
    connection_->setConnectionDelegate(shared_from_this());
    connection_->setParserDelegate(std::make_shared<APCurrencyParser>());
    // Keeps the connection alive through a start that reports (and stops) at once.
    const auto connection = connection_;
    if (useCache) {
        connection->setUseCacheWhenNetworkFails(true);
        connection->startDownloadingForURL(rateListURL(), kCacheFileName, kCachedListMaxCacheAge, true);
    } else {
        connection->startDownloadingForURL(rateListURL(), kCacheFileName, kNormalMaxCacheAge);
    }
}

void BizCurrencyUpdater::stopUpdating() {
    // Moving the member out first leaves it null, so a nested call finds no connection and does
    // not tear it down twice.
    if (auto connection = std::move(connection_)) {
        connection->stopDownload();
        connection->setConnectionDelegate(nullptr);
        connection->setParserDelegate(nullptr);
        // The connection may be telling us right now; it goes on a later turn of the loop.
        core::dispatchMain([connection] {});
    }
    setIsUpdatingCurrencies(false);
}

std::string BizCurrencyUpdater::rateListURL() {
    return "https://" + BizSettings::stringForKey(kBankWebHostSetting) + kRateListPath;
}

void BizCurrencyUpdater::didStartDownloading() { core::NotificationCenter::defaultCenter().post(kDidStartNotification); }

void BizCurrencyUpdater::didFailDownloadingWithError(const std::optional<core::Error>&) {
    // Stops before posting, so observers already see no update running and can start a new one
    // from their handler. The error itself is not passed on.
    stopUpdating();
    core::NotificationCenter::defaultCenter().post(kDidFailNotification);
}

void BizCurrencyUpdater::didFinishParsing() {
    stopUpdating();
    core::NotificationCenter::defaultCenter().post(kDidFinishNotification);
}

// The handlers hold only weak references, so registering does not keep the observer alive, and
// notifications after its destruction are ignored. The three tokens sit in a shared array so that
// the single returned token can end all of them together.
core::ObserverToken BizCurrencyUpdaterAddObserver(const std::shared_ptr<BizCurrencyUpdaterObserver>& observer) {
    auto& center = core::NotificationCenter::defaultCenter();
    std::weak_ptr<BizCurrencyUpdaterObserver> weak = observer;
    auto tokens = std::make_shared<std::array<core::ObserverToken, 3>>();
    (*tokens)[0] = center.addObserver(BizCurrencyUpdater::kDidStartNotification, nullptr, [weak](const core::Notification&) {
        if (auto target = weak.lock()) target->didStartUpdatingCurrency();
    });
    (*tokens)[1] = center.addObserver(BizCurrencyUpdater::kDidFinishNotification, nullptr, [weak](const core::Notification&) {
        if (auto target = weak.lock()) target->didFinishUpdatingCurrency();
    });
    (*tokens)[2] = center.addObserver(BizCurrencyUpdater::kDidFailNotification, nullptr, [weak](const core::Notification&) {
        if (auto target = weak.lock()) target->didFailUpdatingCurrency();
    });
    return core::ObserverToken([tokens] {
        for (auto& token : *tokens) token.reset();
    });
}

void BizCurrencyUpdaterRemoveObserver(core::ObserverToken& token) { token.reset(); }
