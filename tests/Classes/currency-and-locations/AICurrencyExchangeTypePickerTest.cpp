/*
 * Presents the exchange type picker modally over a plain view controller and checks what a choice
 * or a plain close leaves behind. The outcome is read in three places: the ticks in the table, the
 * type stored through BizCurrency's static calls, and a delegate that takes a snapshot when it is
 * told of the close. Dismissal is animated, so a choice is stored and ticked at once, while the
 * delegate is told only after driver.finishAnimations().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CurrencyScreenFixture.h"
#include "core/Log.h"
#include "currency-and-locations/AICurrencyExchangeTypePicker.h"
#include "currency-and-locations/BizCurrency.h"
#include "shell/AIBaseNavigationController.h"
#include "ui/TableViewCell.h"

namespace currencytest {
namespace {

// Takes its snapshot inside the callback, because the order matters: the type must already be
// stored and the picker already gone when the delegate hears of it. presentedWhenClosed is also
// false when no call came, so it means something only together with closes.
struct CloseRecorder : AICurrencyExchangeTypePickerDelegate {
    int closes = 0;
    std::string typeWhenClosed;
    bool presentedWhenClosed = false;
    std::weak_ptr<ui::ViewController> presenter;
    void didCloseCurrencyExchangeTypePicker() override {
        ++closes;
        typeWhenClosed = BizCurrency::selectedCurrencyExchangeType();
        if (auto shown = presenter.lock()) presentedWhenClosed = shown->presentedViewController() != nullptr;
    }
};

class ExchangeTypePickerTest : public ::testing::Test, protected CurrencyScreenTest {
protected:
    // The member initialisers below have run before this body, so picker, presenter and recorder
    // exist here. The presenter has to be in the window before it can present.
    ExchangeTypePickerTest() {
        window->setRootViewController(presenter);
        recorder->presenter = presenter;
        picker->setDelegate(recorder);
        presenter->presentViewController(std::make_shared<AIBaseNavigationController>(picker), false);
        driver.runUntilIdle();
    }
    std::shared_ptr<ui::TableViewCell> row(std::size_t index) { return picker->tableView()->cellForRowAtIndexPath({0, index}); }
    // Returns every ticked row, not just the first, so a tick left behind on the old row makes the
    // comparison fail.
    std::vector<std::size_t> checkedRows() {
        std::vector<std::size_t> checked;
        for (std::size_t i = 0; i < 4; ++i)
            if (row(i)->accessoryType() == ui::TableViewCellAccessoryType::Checkmark) checked.push_back(i);
        return checked;
    }

    std::shared_ptr<ui::ViewController> presenter = std::make_shared<ui::ViewController>();
    std::shared_ptr<AICurrencyExchangeTypePicker> picker = std::make_shared<AICurrencyExchangeTypePicker>();
    std::shared_ptr<CloseRecorder> recorder = std::make_shared<CloseRecorder>();
};

TEST_F(ExchangeTypePickerTest, ListsTheFourTypesWithTheDefaultTicked) {
    ASSERT_EQ(picker->tableView()->numberOfRowsInSection(0), 4u);
    EXPECT_EQ(row(0)->textLabel()->text(), "Buying notes");
    EXPECT_EQ(row(1)->textLabel()->text(), "Buying by transfer");
    EXPECT_EQ(row(2)->textLabel()->text(), "Selling notes");
    EXPECT_EQ(row(3)->textLabel()->text(), "Selling by transfer");
    EXPECT_EQ(checkedRows(), std::vector<std::size_t>{0});
    EXPECT_EQ(row(0)->reuseIdentifier(), "cellId");
    EXPECT_EQ(picker->headerLabel()->text(), "Which rate should the converter and the rate list use?");
    EXPECT_EQ(picker->footerLabel()->text(), "Tuv Bank");
    EXPECT_FALSE(picker->disclaimerLabel()->text().empty());
    EXPECT_EQ(picker->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
}

TEST_F(ExchangeTypePickerTest, AChoiceIsStoredAndTheDelegateHearsOnceThePickerIsGone) {
    picker->tableViewDidSelectRowAtIndexPath(*picker->tableView(), {0, 2});
    EXPECT_EQ(BizCurrency::selectedCurrencyExchangeType(), BizCurrency::kCurrencyExchangeTypeCashSell);
    EXPECT_EQ(checkedRows(), std::vector<std::size_t>{2});
    EXPECT_EQ(recorder->closes, 0);  // still on screen
    driver.finishAnimations();
    EXPECT_EQ(recorder->closes, 1);
    EXPECT_FALSE(recorder->presentedWhenClosed);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST_F(ExchangeTypePickerTest, ClosingWithoutAChoiceKeepsTheTypeAndStillTellsTheDelegate) {
    // The type is stored without going through the picker, so the table must be reloaded before
    // its ticks are read.
    BizCurrency::setSelectedCurrencyExchangeType(BizCurrency::kCurrencyExchangeTypeTransferBuy);
    picker->tableView()->reloadData();
    EXPECT_EQ(checkedRows(), std::vector<std::size_t>{1});
    ui::Button close;
    picker->didPressCloseButton(close);
    driver.finishAnimations();
    EXPECT_EQ(recorder->closes, 1);
    EXPECT_EQ(recorder->typeWhenClosed, BizCurrency::kCurrencyExchangeTypeTransferBuy);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace currencytest
