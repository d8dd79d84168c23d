#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CurrencyTestBundle.h"
#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/APCurrencyExchange.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "host/Driver.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace currencytest {

// An updater that starts nothing: the test says whether rates are due, sees the starts, and
// posts the notifications itself.
class FakeCurrencyUpdater : public BizCurrencyUpdater {
public:
    bool due = false;
    std::vector<bool> starts;  // the use-cache flag of each start

    bool shouldUpdateCurrency() const override { return due; }
    void startUpdatingCurrencies(bool useCache) override { starts.push_back(useCache); }

    static void postStart();
    static void postFinish();
    static void postFail();
};

struct CurrencyRates {
    std::string iso, code;
    const char* unit = "1";
    const char* cashSell = nullptr;  // the rate of the default exchange type
    const char* cashBuy = nullptr;
    const char* sell = nullptr;
    const char* buy = nullptr;
    std::int64_t priority = 0;
};

// A stored currency; rates left out stay empty.
std::shared_ptr<APCurrency> storeCurrency(const CurrencyRates& rates);
// The krone, the euro (8.65 per euro as notes), the dollar (6.40) and the krona (100.50 per 100),
// in that order of priority.
std::vector<std::shared_ptr<APCurrency>> storeFourCurrencies();
std::shared_ptr<APCurrencyExchange> storePair(const std::shared_ptr<APCurrency>& from, const std::shared_ptr<APCurrency>& to);

// A bundle with the screen resources and English texts, a window, a manual clock and the screen
// classes, for one test.
class CurrencyScreenTest {
public:
    CurrencyScreenTest();
    ~CurrencyScreenTest();

    // Puts the controller in the window inside a base navigation controller and loads it.
    void show(const std::shared_ptr<ui::ViewController>& controller);

    CurrencyTestBundle bundle;
    host::Driver driver;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<FakeCurrencyUpdater> updater = std::make_shared<FakeCurrencyUpdater>();
};

}  // namespace currencytest
