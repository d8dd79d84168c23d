#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "VuzoRed/APCoreData.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"
#include "currency-and-locations/AICurrencyCell.h"
#include "currency-and-locations/AICurrencyConverterViewController.h"
#include "currency-and-locations/AICurrencyEditListViewController.h"
#include "currency-and-locations/AICurrencyExchangeTypePicker.h"
#include "currency-and-locations/AICurrencyListViewController.h"
#include "currency-and-locations/AIReceiptCurrencyPickerViewController.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIHelpViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/SolvraAppDelegate.h"
#include "support/JourneySteps.h"
#include "support/TemporaryHome.h"
#include "net/URLConnection.h"
#include "support/DemoPeers.h"
#include "support/SleepPassing.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/Responder.h"
#include "ui/Screen.h"

namespace {

// Today's date as the status line writes the list's date (the demo list is dated as it is served).
std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

// The currency applet as a customer uses it, on the demo server's peers.
class CurrencyJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ui::AlertView::dismissAllWithoutNotifying();
        journey::useLanguage("en");
        // Today on the manual clock too: the demo dates its list and the cache file is dated now.
        driver.clock()->setNow(static_cast<double>(std::time(nullptr)));
        APCoreData::sharedInstance()->resetInstance();  // the store of this test's home
        CurrencyLaunchHooks::install();
    }
    void TearDown() override {
        BizCurrencyUpdater::sharedInstance()->stopUpdating();
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        APCoreData::sharedInstance()->resetInstance();
        demo.reset();
    }
    // The phone's language, as the app reads it at launch.
    // The rate update runs on real threads; the screens hear of it on the main loop. The
    // parse's start pause passes on the driver's clock.
    void waitForRates() {
        auto updater = BizCurrencyUpdater::sharedInstance();
        ASSERT_TRUE(testsupport::runPassingSleeps([&] { return !updater->isUpdatingCurrencies(); }, 20));
        driver.runUntilIdle();
    }
    void screenshot(const std::string& name) {
        driver.finishAnimations();
        EXPECT_TRUE(driver.screenshot(testsupport::artifactPath(name))) << name;
    }
    // Lets a flicked wheel slow down and snap.
    void settle() {
        for (int i = 0; i < 100; ++i) driver.advance(0.05);
        driver.finishAnimations();
    }
    // The row of a table that shows the text.
    std::shared_ptr<ui::View> rowShowing(ui::TableView& table, const std::string& text) {
        for (const auto& cell : table.visibleCells())
            if (cell->displayedText().find(text) != std::string::npos || hasText(*cell, text)) return cell;
        return nullptr;
    }
    static bool hasText(const ui::View& view, const std::string& text) {
        if (view.displayedText() == text) return true;
        for (const auto& sub : view.subviews())
            if (hasText(*sub, text)) return true;
        return false;
    }
    bool tap(const std::string& identifier) {
        bool tapped = driver.tap(driver.findByIdentifier(identifier));
        driver.finishAnimations();
        return tapped;
    }
    // The button of a screen's left bar item (close or back), as a person taps it.
    bool tapLeftBarButton(ui::ViewController& screen) {
        auto item = screen.navigationItem()->leftBarButtonItem();
        bool tapped = item && driver.tap(AIBaseViewController::buttonOfItem(*item));
        driver.finishAnimations();
        return tapped;
    }
    // Starts the demo peers, launches the app, lets the menu's rate update end and taps the
    // currency tile: the applet's navigation controller and its converter, or nulls.
    std::pair<std::shared_ptr<ui::NavigationController>, std::shared_ptr<AICurrencyConverterViewController>> openConverter(
        demo::DemoServer::Options peers = {}) {
        demo = std::make_unique<testsupport::DemoPeers>(std::move(peers));
        if (!headless.launch(delegate)) return {};
        auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(delegate->menuViewController()->navigationController());
        driver.runUntilIdle();
        waitForRates();
        if (!root || !driver.tap(driver.findByIdentifier("MainMenuCurrencyKey"))) return {};
        driver.advance(AIAppletTransitionViewController::kAnimationDuration + 0.05);
        driver.finishAnimations();
        waitForRates();
        auto applet = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
        if (!applet) return {};
        return {applet, std::dynamic_pointer_cast<AICurrencyConverterViewController>(applet->topViewController())};
    }
    std::shared_ptr<ui::ViewController> presentedOver(const std::shared_ptr<ui::ViewController>& controller) {
        return controller ? controller->presentedViewController() : nullptr;
    }

    host::Driver driver;
    // A phone of scale 2, so that the screenshots show the double-size images.
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
};

TEST_F(CurrencyJourneyTest, ConvertSwapListPairEditorExchangeTypeAndHelp) {
    // The currency tile opens the converter on the served rates.
    auto [applet, converter] = openConverter();
    ASSERT_NE(converter, nullptr);
    ASSERT_EQ(converter->currencies().size(), 31u);  // the 30 served currencies and the krone
    EXPECT_EQ(converter->currencies().front()->currencyCode(), "EUR");
    EXPECT_TRUE(converter->pickerLoadingImageView()->isHidden());
    EXPECT_TRUE(converter->listButton()->isEnabled());
    EXPECT_EQ(converter->lastUpdatedLabel()->text(), "Notes, buy · rates of " + today());
    screenshot("e2e-currency-converter.png");

    // The right wheel is turned to the dollar; 125,5 euro are converted at once.
    auto changer = converter->currencyChanger();
    ASSERT_TRUE(driver.swipe(converter->pickerTableView()->tableView2(), ui::SwipeUp, 22));
    settle();
    EXPECT_EQ(converter->selectedRightComponentIndex(), 1);
    EXPECT_EQ(changer->rightCurrency()->currencyCode(), "USD");
    for (const char* key : {"keypad.1", "keypad.2", "keypad.5", "keypad.11", "keypad.5"}) ASSERT_TRUE(tap(key)) << key;
    EXPECT_EQ(changer->leftLabelCashCount()->text(), "125,5");
    // 125.5 × 12.1412 / 11.0476 (the note rates the bank sells at).
    EXPECT_EQ(changer->rightLabelCashCount()->text(), "137,92");
    screenshot("e2e-currency-amount.png");

    // The swap carries the amount into the dollar field and converts the other way.
    ASSERT_TRUE(tap("converter.swap"));
    EXPECT_TRUE(changer->moneyFocusIsRight());
    EXPECT_EQ(changer->rightLabelCashCount()->text(), "125,5");
    EXPECT_EQ(changer->leftLabelCashCount()->text(), "114,20");
    screenshot("e2e-currency-swapped.png");

    // Holding the delete key clears the amount.
    ASSERT_TRUE(driver.longPress(driver.findByIdentifier("keypad.12"), 0.6));
    EXPECT_EQ(changer->rightLabelCashCount()->text(), "0");
    EXPECT_EQ(changer->leftLabelCashCount()->text(), "0");

    // The rate list flips in, in its editing mode.
    ASSERT_TRUE(tap("converter.list"));
    auto listNavigation = std::dynamic_pointer_cast<ui::NavigationController>(presentedOver(applet));
    ASSERT_NE(listNavigation, nullptr);
    auto list = std::dynamic_pointer_cast<AICurrencyListViewController>(listNavigation->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isEditingTable());
    EXPECT_EQ(list->editButton()->currentTitle(), "Done");
    screenshot("e2e-currency-rate-list.png");
    // The Edit button leaves the editing mode and comes back to it.
    ASSERT_TRUE(tap("currencyList.edit"));
    EXPECT_EQ(list->editButton()->currentTitle(), "Edit");
    screenshot("e2e-currency-rate-list-viewing.png");
    ASSERT_TRUE(tap("currencyList.edit"));
    EXPECT_TRUE(list->isEditingTable());

    // A row opens the pair editor, its from row the currency picker.
    ASSERT_TRUE(driver.tap(rowShowing(*list->currencyTableView(), "Swedish krona")));
    driver.finishAnimations();
    auto editor = std::dynamic_pointer_cast<AICurrencyEditListViewController>(listNavigation->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currencyExchange()->fromCurrency()->currencyCode(), "SEK");
    screenshot("e2e-currency-pair-editor.png");
    ASSERT_TRUE(driver.tap(rowShowing(*editor->baseTableView(), "From")));
    driver.finishAnimations();
    auto picker = std::dynamic_pointer_cast<AIReceiptCurrencyPickerViewController>(listNavigation->topViewController());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->currencies());
    screenshot("e2e-currency-picker.png");
    ASSERT_TRUE(driver.tap(rowShowing(*picker->currencyTable(), "Swiss franc")));
    driver.finishAnimations();
    EXPECT_EQ(listNavigation->topViewController(), editor);
    EXPECT_EQ(editor->currencyExchange()->fromCurrency()->currencyCode(), "CHF");
    ASSERT_TRUE(tapLeftBarButton(*editor));
    EXPECT_EQ(listNavigation->topViewController(), list);
    driver.runUntilIdle();
    screenshot("e2e-currency-rate-list-changed.png");

    // The exchange-type picker: choosing the third type stores it and the list shows it.
    ASSERT_TRUE(tap("currencyList.exchangeType"));
    auto typeNavigation = std::dynamic_pointer_cast<ui::NavigationController>(presentedOver(listNavigation));
    ASSERT_NE(typeNavigation, nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<AICurrencyExchangeTypePicker>(typeNavigation->topViewController()), nullptr);
    screenshot("e2e-currency-exchange-type.png");
    auto typePicker = std::dynamic_pointer_cast<AICurrencyExchangeTypePicker>(typeNavigation->topViewController());
    ASSERT_TRUE(driver.tap(rowShowing(*typePicker->tableView(), "Selling notes")));
    driver.finishAnimations();
    EXPECT_EQ(BizCurrency::selectedCurrencyExchangeType(), BizCurrency::kCurrencyExchangeTypeCashSell);
    EXPECT_EQ(presentedOver(listNavigation), nullptr);
    EXPECT_EQ(list->statusLabel()->text(), "Notes, sell · rates of " + today());

    // Help from the list, then back to the converter, which converts at the new type.
    ASSERT_TRUE(tap("currencyList.help"));
    auto helpNavigation = std::dynamic_pointer_cast<ui::NavigationController>(presentedOver(listNavigation));
    ASSERT_NE(helpNavigation, nullptr);
    auto help = std::dynamic_pointer_cast<AIHelpViewController>(helpNavigation->topViewController());
    ASSERT_NE(help, nullptr);
    driver.runUntilIdle();
    screenshot("e2e-currency-help.png");
    ASSERT_TRUE(tapLeftBarButton(*help));
    EXPECT_EQ(presentedOver(listNavigation), nullptr);
    ASSERT_TRUE(tapLeftBarButton(*list));
    EXPECT_EQ(presentedOver(applet), nullptr);
    EXPECT_EQ(converter->lastUpdatedLabel()->text(), "Notes, sell · rates of " + today());

    // The converter's own help control.
    ASSERT_TRUE(tap("converter.help"));
    auto converterHelpNavigation = std::dynamic_pointer_cast<ui::NavigationController>(presentedOver(applet));
    ASSERT_NE(converterHelpNavigation, nullptr);
    auto converterHelp = std::dynamic_pointer_cast<AIHelpViewController>(converterHelpNavigation->topViewController());
    ASSERT_NE(converterHelp, nullptr);
    driver.runUntilIdle();
    screenshot("e2e-currency-converter-help.png");
    ASSERT_TRUE(tapLeftBarButton(*converterHelp));
    EXPECT_EQ(presentedOver(applet), nullptr);
}

TEST_F(CurrencyJourneyTest, AListThatCannotBeReadOffersAReload) {
    auto [applet, converter] = openConverter(testsupport::DemoPeers::withFaults({"rates=garbage"}));
    ASSERT_NE(converter, nullptr);
    EXPECT_TRUE(converter->currencies().empty());
    auto alert = converter->nettworkErrorAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Try again");
    // A body that is no rate list still became the cache file, so the cached rates are offered.
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Use saved rates");
    EXPECT_FALSE(converter->loadingErrorLabel()->isHidden());
    screenshot("e2e-currency-rates-failed.png");

    // "Try again" fetches once more, this time from peers that answer well.
    demo.reset();
    demo = std::make_unique<testsupport::DemoPeers>();
    ASSERT_TRUE(driver.tap(alert->buttonAtIndex(0)));
    waitForRates();
    EXPECT_EQ(converter->currencies().size(), 31u);
    EXPECT_EQ(converter->nettworkErrorAlert(), nullptr);
    EXPECT_TRUE(converter->loadingErrorLabel()->isHidden());
    EXPECT_TRUE(converter->pickerLoadingImageView()->isHidden());
}

}  // namespace

namespace {

TEST_F(CurrencyJourneyTest, MovedRatesArriveWithTheNextDueUpdate) {
    auto [applet, converter] = openConverter();
    ASSERT_NE(converter, nullptr);
    // The right wheel left on the krone, the left one on the euro at the top.
    const auto& currencies = converter->currencies();
    const auto krone = std::find_if(currencies.begin(), currencies.end(), [](const auto& c) { return c->iso() == "NO"; });
    ASSERT_NE(krone, currencies.end());
    converter->pickerTableView()->tableView2()->setContentOffset({0, 44.0 * double(krone - currencies.begin())});
    for (const char* key : {"keypad.1", "keypad.10", "keypad.10"}) ASSERT_TRUE(tap(key)) << key;
    auto changer = converter->currencyChanger();
    ASSERT_EQ(changer->rightCurrency()->currencyCode(), "NOK");
    EXPECT_EQ(changer->rightLabelCashCount()->text(), "1 214");  // 100 euro at 12.1412

    // Someone moves the demo's rates; the app takes them once its list is due and it is active again.
    auto bump = net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString("https://www.tuv.no/demo/rates/bump", 10));
    ASSERT_EQ(bump.statusCode(), 200);
    ui::Application::shared().resignActive();
    driver.clock()->setNow(static_cast<double>(std::time(nullptr)) + BizCurrencyUpdater::kDueInterval + 60);
    ui::Application::shared().becomeActive();
    driver.runUntilIdle();
    EXPECT_FALSE(converter->pickerLoadingImageView()->isHidden());
    EXPECT_FALSE(converter->loadingLabel()->isHidden());
    EXPECT_FALSE(converter->listButton()->isEnabled());
    screenshot("e2e-currency-rates-updating.png");
    waitForRates();
    EXPECT_TRUE(converter->pickerLoadingImageView()->isHidden());
    // The wheels come back where they were left, and the amount converts at the moved rate.
    EXPECT_EQ(changer->rightCurrency()->currencyCode(), "NOK");
    EXPECT_EQ(changer->leftLabelCashCount()->text(), "100");
    EXPECT_EQ(changer->rightLabelCashCount()->text(), "1 226");  // 12.1412 × 1.01 = 12.2626
    screenshot("e2e-currency-rates-updated.png");
}

TEST_F(CurrencyJourneyTest, NorwegianTextsFitTheConverterAndTheRateList) {
    journey::useLanguage("nb");
    auto [applet, converter] = openConverter();
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(converter->title(), "Valutakalkulator");
    EXPECT_EQ(converter->lastUpdatedLabel()->text(), "Sedler, kjøp · kurser fra " + today());
    screenshot("e2e-currency-converter-nb.png");
    ASSERT_TRUE(tap("converter.list"));
    auto list = std::dynamic_pointer_cast<AICurrencyListViewController>(
        std::dynamic_pointer_cast<ui::NavigationController>(presentedOver(applet))->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->editButton()->currentTitle(), "Ferdig");
    screenshot("e2e-currency-rate-list-nb.png");
    ASSERT_TRUE(tap("currencyList.exchangeType"));
    screenshot("e2e-currency-exchange-type-nb.png");
}

}  // namespace
