#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/currency-and-locations/CurrencyScreenFixture.h"
#include "VuzoRed/APCoreData.h"
#include "core/RunLoop.h"
#include "ui/AlertView.h"
#include "core/UserDefaults.h"
#include "expenses/APTag.h"
#include "expenses/BizReceipt.h"
#include "expenses/ExpensesLaunchHooks.h"
#include "expenses/ReceiptScreenClasses.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"

namespace receipttest {

// The screen resources and English texts, a fresh store with the krone, euro, dollar and krona,
// the receipt screens' classes, a window and a URL opener that can take mail.
class ReceiptScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ExpensesLaunchHooks::install();
        ReceiptScreenClasses::registerAll();
        currencytest::storeFourCurrencies();
        opener->setCanOpenScheme("mailto", true);
        ui::Application::shared().setURLOpener(opener);
        // The first-time alert belongs to its own test.
        core::UserDefaults::standard()->setBool(true, BizReceipt::kReceiptGalleryShownKey);
    }
    void TearDown() override {
        ui::AlertView::dismissAllWithoutNotifying();
        screens.driver.finishAnimations();
        core::RunLoop::main().runUntilIdle();
    }

    // A receipt of the receipts applet, saved.
    static std::shared_ptr<APReceipt> storedReceipt(const std::string& title, const char* amount = "100",
                                                    const std::shared_ptr<APTag>& tag = nullptr) {
        auto receipt = BizReceipt::receiptWithTag(tag);
        receipt->setTitle(title);
        receipt->setAmount(core::Decimal::fromString(amount));
        receipt->setSourceEnum(1);
        APCoreData::sharedInstance()->saveDataContext();
        return receipt;
    }
    static std::shared_ptr<APTag> storedTag(const std::string& title) {
        auto tag = BizReceipt::tag();
        tag->setTitle(title);
        APCoreData::sharedInstance()->saveDataContext();
        return tag;
    }
    static bool save() { return APCoreData::sharedInstance()->saveDataContext(); }

    currencytest::CurrencyScreenTest screens;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
};

}  // namespace receipttest
