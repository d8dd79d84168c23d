/*
 * Checks what the currency code does around a launch, with the launch hooks installed by each
 * test. One test launches the app delegate headless, compares the local currency's note prices
 * afterwards and lets the menu start an update; the other forces an update twice and follows the
 * date of the rate list. Both work on the shared updater and so set its date first, and both make
 * the bundle before they touch the store, because making it resets the store.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CurrencyTestBundle.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "host/HeadlessHost.h"
#include "shell/AIMenuViewController.h"
#include "shell/SolvraAppDelegate.h"
#include "ui/Application.h"

namespace currencytest {
namespace {

TEST(CurrencyLaunchHooks, LaunchGivesTheLocalCurrencyNotePricesAndTheMenuAsksForDueRates) {
    CurrencyTestBundle bundle;
    CurrencyLaunchHooks::install();
    auto updater = BizCurrencyUpdater::sharedInstance();
    updater->saveLastUpdated(std::nullopt);  // no rate list yet: due

    // No price is set here; both note prices are expected to be one after the launch.
    auto local = BizCurrency::currency();
    local->setIso("NO");
    local->setCurrencyCode("NOK");
    ASSERT_TRUE(BizCurrency::save());

    host::HeadlessHost headless;
    ASSERT_TRUE(headless.launch(std::make_shared<SolvraAppDelegate>()));
    EXPECT_EQ(local->cashBuyPrice(), core::Decimal::one());
    EXPECT_EQ(local->cashSellPrice(), core::Decimal::one());

    auto menu = std::make_shared<AIMenuViewController>();
    menu->startUpdatingCurrency();
    EXPECT_TRUE(updater->isUpdatingCurrencies());
    // Stopped before the main loop is drained, so that what the update has queued there runs while
    // the bundle still exists.
    updater->stopUpdating();
    core::RunLoop::main().runUntilIdle();
    ui::Application::shared().reset();
}

TEST(CurrencyLaunchHooks, TheOnceForcedUpdateDatesTheRateListBackOnlyOnce) {
    CurrencyTestBundle bundle;
    CurrencyLaunchHooks::install();
    auto updater = BizCurrencyUpdater::sharedInstance();
    auto defaults = core::UserDefaults::standard();
    // Without the stored flag the next call counts as the first one.
    defaults->removeObjectForKey(SolvraAppDelegate::kDidForceUpdateCurrenciesKey);
    // One value serves both halves, so the last check can ask for exact equality.
    const core::Date recent = core::Date::now();
    updater->saveLastUpdated(recent);

    SolvraAppDelegate delegate;
    delegate.onceForceUpdateCurrencies();
    EXPECT_EQ(updater->getLastUpdated(), core::Date(0));
    EXPECT_TRUE(defaults->boolForKey(SolvraAppDelegate::kDidForceUpdateCurrenciesKey));
    EXPECT_TRUE(updater->shouldUpdateCurrency());

    // Once done, a later call leaves the rate list's date alone.
    updater->saveLastUpdated(recent);
    delegate.onceForceUpdateCurrencies();
    EXPECT_EQ(updater->getLastUpdated(), recent);
}

}  // namespace
}  // namespace currencytest
