#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "currency-and-locations/AICurrencyCell.h"
#include "currency-and-locations/AICurrencyConverterViewController.h"
#include "currency-and-locations/AICurrencyEditListViewController.h"
#include "currency-and-locations/AICurrencyExchangeTypePicker.h"
#include "currency-and-locations/AICurrencyListViewController.h"
#include "currency-and-locations/AIReceiptCurrencyPickerViewController.h"
#include "currency-and-locations/APCurrencyParser.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "net/TLSSettings.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIHelpViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/BizLanguage.h"
#include "shell/SolvraAppDelegate.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/Responder.h"
#include "ui/Screen.h"

namespace {

std::string rateList() {
    auto data = core::FileManager::read(testsupport::fixturePath("currency/kursliste-e2e.xml"));
    return std::string(data->begin(), data->end());
}

// The currency applet as a customer uses it, on a local rate list server.
class CurrencyJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ui::AlertView::dismissAllWithoutNotifying();
        useLanguage("en");
        net::TLSSettings::setAdditionalCAFile(server.writeAuthorityFile());
        setenv("SOLVRA_SETTING_BankWebHost", ("127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
        server.route(BizCurrencyUpdater::kRateListPath, testsupport::TestReply::text(rateList()));
        APCurrencyParser::setStartPause(0);
        APCoreData::sharedInstance()->resetInstance();  // the store of this test's home
        CurrencyLaunchHooks::install();
    }
    void TearDown() override {
        BizCurrencyUpdater::sharedInstance()->stopUpdating();
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        APCurrencyParser::setStartPause(APCurrencyParser::kDefaultStartPause);
        APCoreData::sharedInstance()->resetInstance();
        unsetenv("SOLVRA_SETTING_BankWebHost");
        net::TLSSettings::setAdditionalCAFile("");
    }
    // The phone's language, as the app reads it at launch.
    static void useLanguage(const std::string& code) {
        core::UserDefaults::standard()->setArray({core::Value(code)}, BizLanguage::kAppleLanguagesKey);
        RMLocalizationSystem::sharedLocalSystem()->setLanguage(code);
    }
    // The rate update runs on real threads; the screens hear of it on the main loop.
    void waitForRates() {
        auto updater = BizCurrencyUpdater::sharedInstance();
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !updater->isUpdatingCurrencies(); }, 20));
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
    // Launches the app, lets the menu's rate update end and taps the currency tile: the applet's
    // navigation controller and its converter, or nulls.
    std::pair<std::shared_ptr<ui::NavigationController>, std::shared_ptr<AICurrencyConverterViewController>> openConverter() {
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
    host::HeadlessHost headless;
    testsupport::TestServer server{testsupport::TestServer::Scheme::HTTPS};
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
};

TEST_F(CurrencyJourneyTest, ConvertSwapListPairEditorExchangeTypeAndHelp) {
    // The currency tile opens the converter on the served rates.
    auto [applet, converter] = openConverter();
    ASSERT_NE(converter, nullptr);
    ASSERT_EQ(converter->currencies().size(), 8u);  // seven served currencies and the krone
    EXPECT_EQ(converter->currencies().front()->currencyCode(), "EUR");
    EXPECT_TRUE(converter->pickerLoadingImageView()->isHidden());
    EXPECT_TRUE(converter->listButton()->isEnabled());
    EXPECT_EQ(converter->lastUpdatedLabel()->text(), "Buying notes · rates of 14.11.2023");
    screenshot("e2e-currency-converter.png");

    // The right wheel is turned to the dollar; 125,5 euro are converted at once.
    auto changer = converter->currencyChanger();
    ASSERT_TRUE(driver.swipe(converter->pickerTableView()->tableView2(), ui::SwipeUp, 22));
    settle();
    EXPECT_EQ(converter->selectedRightComponentIndex(), 1);
    EXPECT_EQ(changer->rightCurrency()->currencyCode(), "USD");
    for (const char* key : {"keypad.1", "keypad.2", "keypad.5", "keypad.11", "keypad.5"}) ASSERT_TRUE(tap(key)) << key;
    EXPECT_EQ(changer->leftLabelCashCount()->text(), "125,5");
    // 125.5 × 8.65 / 6.40 (the note rates the bank sells at).
    EXPECT_EQ(changer->rightLabelCashCount()->text(), "169,62");
    screenshot("e2e-currency-amount.png");

    // The swap carries the amount into the dollar field and converts the other way.
    ASSERT_TRUE(tap("converter.swap"));
    EXPECT_TRUE(changer->moneyFocusIsRight());
    EXPECT_EQ(changer->rightLabelCashCount()->text(), "125,5");
    EXPECT_EQ(changer->leftLabelCashCount()->text(), "92,86");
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
    ASSERT_TRUE(driver.tap(rowShowing(*typePicker->tableView(), "You sell notes and coins")));
    driver.finishAnimations();
    EXPECT_EQ(BizCurrency::selectedCurrencyExchangeType(), BizCurrency::kCurrencyExchangeTypeCashSell);
    EXPECT_EQ(presentedOver(listNavigation), nullptr);
    EXPECT_EQ(list->statusLabel()->text(), "Selling notes · rates of 14.11.2023");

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
    EXPECT_EQ(converter->lastUpdatedLabel()->text(), "Selling notes · rates of 14.11.2023");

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
    server.route(BizCurrencyUpdater::kRateListPath, testsupport::TestReply::text("Service unavailable", 503));
    auto [applet, converter] = openConverter();
    ASSERT_NE(converter, nullptr);
    EXPECT_TRUE(converter->currencies().empty());
    auto alert = converter->nettworkErrorAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Try again");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "No");
    EXPECT_FALSE(converter->loadingErrorLabel()->isHidden());
    screenshot("e2e-currency-rates-failed.png");

    // "Try again" fetches once more, this time a list that reads.
    server.route(BizCurrencyUpdater::kRateListPath, testsupport::TestReply::text(rateList()));
    ASSERT_TRUE(driver.tap(alert->buttonAtIndex(0)));
    waitForRates();
    EXPECT_EQ(converter->currencies().size(), 8u);
    EXPECT_EQ(converter->nettworkErrorAlert(), nullptr);
    EXPECT_TRUE(converter->loadingErrorLabel()->isHidden());
    EXPECT_TRUE(converter->pickerLoadingImageView()->isHidden());
}

}  // namespace

namespace {

TEST_F(CurrencyJourneyTest, NorwegianTextsFitTheConverterAndTheRateList) {
    useLanguage("nb");
    auto [applet, converter] = openConverter();
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(converter->title(), "Valutakalkulator");
    EXPECT_EQ(converter->lastUpdatedLabel()->text(), "Kjøp av sedler · kurser fra 14.11.2023");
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
