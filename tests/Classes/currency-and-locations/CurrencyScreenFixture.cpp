/*
 * Stores currencies and pairs with known rates and prepares the process for one screen test. A
 * test makes the fixture, stores its currencies, then calls show(), which loads a controller in
 * the window and runs the loop until idle. Application, animator, first responder, alerts and
 * class registry are shared by the whole process, so the constructor clears or fills them before
 * the window becomes key.
 */
#include "CurrencyScreenFixture.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/NotificationCenter.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/CurrencyScreenClasses.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/ShellBaseClasses.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/NamedImages.h"
#include "ui/Responder.h"

namespace currencytest {

namespace {

// A null text means a rate that was left out and gives an empty value, not zero.
std::optional<core::Decimal> decimal(const char* text) {
    return text ? core::Decimal::fromString(text) : std::nullopt;
}

}  // namespace

void FakeCurrencyUpdater::postStart() { core::NotificationCenter::defaultCenter().post(kDidStartNotification); }
void FakeCurrencyUpdater::postFinish() { core::NotificationCenter::defaultCenter().post(kDidFinishNotification); }
void FakeCurrencyUpdater::postFail() { core::NotificationCenter::defaultCenter().post(kDidFailNotification); }

// Does not save; the caller decides when. Name and country are made from the iso code, so "SE"
// gives "N-SE" and "L-SE".
std::shared_ptr<APCurrency> storeCurrency(const CurrencyRates& rates) {
    auto currency = BizCurrency::currency();
    currency->setIso(rates.iso);
    currency->setCurrencyCode(rates.code);
    currency->setCurrencyName("N-" + rates.iso);
    currency->setCountry("L-" + rates.iso);
    currency->setUnit(decimal(rates.unit));
    currency->setCashSellPrice(decimal(rates.cashSell));
    currency->setCashBuyPrice(decimal(rates.cashBuy));
    currency->setSellCurrency(decimal(rates.sell));
    currency->setBuyCurrency(decimal(rates.buy));
    currency->setPriority(rates.priority);
    return currency;
}

// After the two codes the values are unit, cash sell, cash buy, sell, buy and priority: a euro
// costs 8.65 as notes and 8.40 otherwise, while the krona's rates are for 100.
std::vector<std::shared_ptr<APCurrency>> storeFourCurrencies() {
    std::vector<std::shared_ptr<APCurrency>> made{
        storeCurrency({"NO", "NOK", "1", "1", "1", "1", "1", 99}),
        storeCurrency({"EU", "EUR", "1", "8.65", "7.95", "8.40", "8.20", 98}),
        storeCurrency({"US", "USD", "1", "6.40", "5.90", "6.25", "6.05", 97}),
        storeCurrency({"SE", "SEK", "100", "100.50", "89.50", "96.90", "93.10", 96}),
    };
    BizCurrency::save();
    return made;
}

// The pair takes its priority from the first currency alone: euro to krone gets 98, krone to euro
// 99. Both pointers must be set for the pair to be useful, and the first is dereferenced. Nothing
// is saved here.
std::shared_ptr<APCurrencyExchange> storePair(const std::shared_ptr<APCurrency>& from, const std::shared_ptr<APCurrency>& to) {
    auto pair = BizCurrency::currencyExchange();
    pair->setOriginalFromISO(from->iso());
    pair->setFromCurrency(from);
    pair->setToCurrency(to);
    pair->setPriority(from->priority());
    return pair;
}

// The bundle is the first member, so it is already the main bundle when this body starts. Images
// are cleared after the copying, so that names are looked up again among this test's files.
CurrencyScreenTest::CurrencyScreenTest() {
    bundle.addScreenResources();
    ui::NamedImages::clear();
    ui::Application::shared().reset();
    ui::Animator::reset();
    ui::Responder::resetFirstResponder();
    ui::AlertView::dismissAllWithoutNotifying();
    ShellBaseClasses::registerAll();
    CurrencyScreenClasses::registerAll();
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
    window->makeKeyAndVisible();
}

// This body runs before the members are destroyed, so alerts and application state go while the
// window and the bundle still exist.
CurrencyScreenTest::~CurrencyScreenTest() {
    ui::AlertView::dismissAllWithoutNotifying();
    ui::Application::shared().reset();
}

void CurrencyScreenTest::show(const std::shared_ptr<ui::ViewController>& controller) {
    window->setRootViewController(std::make_shared<AIBaseNavigationController>(controller));
    // Asking for the view makes the controller load it; the run that follows lets work queued by
    // the loading finish before the test looks.
    controller->view();
    driver.runUntilIdle();
}

}  // namespace currencytest
