/*
 * Puts a settlement screen on a real navigation stack in the test window, on top of the fixtures
 * for persons and expense stores. SetUp clears the shared focus and keyboard state and registers
 * the screen classes; show() then builds the stack, and TearDown takes it out of the window again.
 */
#pragma once

#include <memory>
#include <string>

#include "Classes/persons/PersonScreenTest.h"
#include "ExpenseStoreTest.h"
#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/CurrencyScreenClasses.h"
#include "expenses/ExpenseScreenClasses.h"
#include "shell/AIBaseNavigationController.h"
#include "ui/Keyboard.h"
#include "ui/Responder.h"

namespace expensestest {

// The settlement screens in a key window over fresh stores, in English.
class SettlementScreenTest : public ExpenseStoreTestOn<personstest::PersonScreenTest> {
protected:
    void SetUp() override {
        ExpenseStoreTestOn<personstest::PersonScreenTest>::SetUp();
        ui::Responder::resetFirstResponder();
        ui::Keyboard::shared().reset();
        CurrencyScreenClasses::registerAll();
        ExpenseScreenClasses::registerAll();
    }
    void TearDown() override {
        ui::Responder::resetFirstResponder();
        ui::Keyboard::shared().reset();
        // The window gets its former root back before the stack is released, so the window no
        // longer keeps the shown screens alive when the base tears down.
        window->setRootViewController(presenter);
        navigation.reset();
        ExpenseStoreTestOn<personstest::PersonScreenTest>::TearDown();
    }
    // The screen as the root of a navigation stack in the window, loaded and shown.
    template <class Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        // Each call replaces the stack of the call before. Animations and queued work are run to
        // the end, so the caller gets a settled screen, in its concrete type.
        navigation = std::make_shared<AIBaseNavigationController>(screen);
        window->setRootViewController(navigation);
        driver.finishAnimations();
        driver.runUntilIdle();
        return screen;
    }
    // A stored currency with one rate for every exchange type.
    static std::shared_ptr<APCurrency> storedCurrency(const std::string& iso, const std::string& code, const std::string& rate) {
        auto currency = BizCurrency::currency();
        currency->setIso(iso);
        currency->setCurrencyCode(code);
        currency->setCurrencyName("N-" + code);
        currency->setUnit(dec("1"));
        // Pointers to the four setters let one loop give them the same rate. For code "EUR" and
        // rate "8", the name becomes "N-EUR" and all four prices are 8 for a unit of 1.
        for (auto set : {&APCurrency::setCashSellPrice, &APCurrency::setCashBuyPrice, &APCurrency::setSellCurrency,
                         &APCurrency::setBuyCurrency})
            (currency.get()->*set)(dec(rate));
        return currency;
    }

    // The stack made by the latest show(), kept so that tests can push and pop screens on it.
    std::shared_ptr<AIBaseNavigationController> navigation;
};

}  // namespace expensestest
