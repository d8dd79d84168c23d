#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "articles/ArticleScreenClasses.h"
#include "campaigns/CampaignMenuHooks.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "core/Value.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "host/Driver.h"
#include "net/HTTPCookieStorage.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/QuickBalanceLaunchHooks.h"
#include "shell/AIMenuViewController.h"
#include "shell/AIMenuWallCell.h"
#include "shell/AISpringBoardView.h"
#include "shell/AIWallView.h"
#include "shell/BizLanguage.h"
#include "support/SleepPassing.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Responder.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/View.h"

// Steps the app journeys share: a fresh app and its tidying up, waiting for the rate update,
// keeping screenshots, finding rows.
namespace journey {

// No application state, animation or first responder left from the journey before.
inline void resetApplication() {
    ui::Application::shared().reset();
    ui::Animator::reset();
    ui::Responder::resetFirstResponder();
}

// A fresh app on an empty store and without cookies, handing what it opens to the opener.
inline void startAfresh(std::shared_ptr<ui::URLOpener> opener) {
    resetApplication();
    ui::Application::shared().setURLOpener(std::move(opener));
    net::HTTPCookieStorage::shared().deleteAllCookies();
    APCoreData::sharedInstance()->resetInstance();
}

// Ends what a journey leaves running: the rate update and any alert on show.
inline void stopRatesAndAlerts() {
    BizCurrencyUpdater::sharedInstance()->stopUpdating();
    ui::AlertView::dismissAllWithoutNotifying();
}

// Forgets the app's screens and its store, for the journey after.
inline void forgetApplicationAndStore() {
    ui::Application::shared().reset();
    ui::Screen::main().reset();
    APCoreData::sharedInstance()->resetInstance();
}

// The menu with its cards and the quick-balance offer, and the applets the cards open.
inline void installMenuCards() {
    BizBalanceInApp::resetSharedInstance();
    CurrencyLaunchHooks::install();
    QuickBalanceLaunchHooks::install();
    ArticleScreenClasses::registerAll();
    CampaignMenuHooks::install();
}

// Takes the cards and quick balance off the menu again.
inline void removeMenuCards() {
    AIMenuViewController::setCampaignHooks({});
    AIMenuViewController::setQuickBalanceHooks({});
    BizBalanceInApp::resetSharedInstance();
}

// A second on the driver's clock in steps, animations ended and the main loop idle.
inline void settle(host::Driver& driver) {
    for (int i = 0; i < 10; ++i) driver.advance(0.1);
    driver.finishAnimations();
    driver.runUntilIdle();
}

// Runs the main loop until `done` holds (at most 20 s of real time), then settles; false when it
// never held.
inline bool settleUntil(host::Driver& driver, const std::function<bool()>& done) {
    const bool held = core::RunLoop::main().runUntil(done, 20);
    settle(driver);
    return held;
}

// The language the person picked in the phone's settings.
inline void useLanguage(const std::string& code) {
    core::UserDefaults::standard()->setArray({core::Value(code)}, BizLanguage::kAppleLanguagesKey);
    RMLocalizationSystem::sharedLocalSystem()->setLanguage(code);
}

// The rate update runs on real threads; the screens hear of it on the main loop. The parse's
// start pause passes on the driver's clock.
inline void waitForRates(host::Driver& driver) {
    auto updater = BizCurrencyUpdater::sharedInstance();
    ASSERT_TRUE(testsupport::runPassingSleeps([&] { return !updater->isUpdatingCurrencies(); }, 20));
    driver.runUntilIdle();
}

// The screen once its animations have ended, kept among the test artifacts.
inline void screenshot(host::Driver& driver, const std::string& name) {
    driver.finishAnimations();
    EXPECT_TRUE(driver.screenshot(testsupport::artifactPath(name))) << name;
}

inline bool showsText(const ui::View& view, const std::string& text) {
    if (view.displayedText() == text) return true;
    for (const auto& sub : view.subviews())
        if (showsText(*sub, text)) return true;
    return false;
}

// The visible row of a table with a view that shows the text; nullptr for none.
inline std::shared_ptr<ui::TableViewCell> rowShowing(ui::TableView& table, const std::string& text) {
    for (const auto& cell : table.visibleCells())
        if (showsText(*cell, text)) return cell;
    return nullptr;
}

// Swipes the menu's springboard on to its second page of tiles; false when it cannot.
inline bool showSecondSpringBoardPage(host::Driver& driver, AIMenuViewController& menu) {
    auto wall = menu.springBoardView()->appletWallView();
    auto card = std::dynamic_pointer_cast<AIMenuWallCell>(wall->selectedWallViewCell());
    if (!card || card->appletButtonArray().size() < 2) return false;
    return driver.swipe(card->appletButtonArray()[1], ui::SwipeLeft, 200);
}

// Closes the quick-balance activation offer when it lies over the menu, as a person would;
// false when it was not there.
inline bool closeActivationOffer(host::Driver& driver) {
    auto close = driver.findByIdentifier("biaPopup.close");
    if (!close || !close->window()) return false;
    const bool tapped = driver.tap(close);
    driver.finishAnimations();
    return tapped;
}

}  // namespace journey
