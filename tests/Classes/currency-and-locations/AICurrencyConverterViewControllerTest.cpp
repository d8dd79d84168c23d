/*
 * Drives the currency converter screen through its own actions and reads back the labels, wheels
 * and alerts. The fixture stores four currencies and a converter; open then gives the converter
 * the fake rate updater and shows it. From there, keypad presses fill the amount on the focused
 * side, a wheel's scroll offset picks the currency, and the other side shows the converted amount.
 * Updater progress is simulated by posting notifications, and the fake's list of starts shows how
 * each refresh was asked for. Time and animations move only through the driver, so a check on a
 * finished state comes after the driver call that leads to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CurrencyScreenFixture.h"
#include "VuzoRed/APURLConnection.h"
#include "core/FileManager.h"
#include "core/NotificationCenter.h"
#include "core/UserDefaults.h"
#include "currency-and-locations/AICurrencyConverterViewController.h"
#include "currency-and-locations/AICurrencyExchangeTypePicker.h"
#include "currency-and-locations/AICurrencyListViewController.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "shell/AIHelpViewController.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace currencytest {
namespace {

// Zero has a tag of its own, while the other digits pressed in these tests are their own tags.
constexpr int kZero = CurrencyAmountInput::kZeroTag;

class ConverterTest : public ::testing::Test, protected CurrencyScreenTest {
protected:
    // Opens the converter on the stored currencies, with the rates not due.
    void open() {
        // The fake updater has to be set before the screen is shown, because showing it already
        // asks whether the rates are due.
        converter->setCurrencyUpdater(updater);
        show(converter);
    }
    void press(std::initializer_list<int> tags) {
        for (int tag : tags) {
            // The handler gets the pressed key from the view's tag, so a bare view that lives for
            // one call is enough.
            ui::View key;
            key.setTag(tag);
            converter->didPressKeypadButton(key);
        }
    }
    std::string left() const { return converter->currencyChanger()->leftLabelCashCount()->text(); }
    std::string right() const { return converter->currencyChanger()->rightLabelCashCount()->text(); }
    // Turns the right wheel to a currency position as the user would leave it.
    void turnRightWheel(int position) {
        // A row is 44 points high and position 0 is at offset 0, so position 3 is offset 132. The
        // offset is set directly, and the converter reads its selection from it.
        converter->pickerTableView()->tableView2()->setContentOffset({0, 44.0 * position});
    }
    std::shared_ptr<ui::AlertView> shownAlert() const {
        auto alerts = ui::AlertView::visibleAlerts();
        // The alert raised last is at the back of the list; null means that none is showing.
        return alerts.empty() ? nullptr : alerts.back();
    }
    static void writeCacheFile() {
        // The content is a bare element, because the test that uses it checks only that the saved
        // rates are offered and asked for.
        ASSERT_TRUE(core::FileManager::write(*APURLConnection::cachePathForFileName(BizCurrencyUpdater::kCacheFileName),
                                             std::string_view("<kursliste/>"), true));
    }

    // Runs as a member initializer, so the currencies are stored before any test body. The order
    // is the wheel order: the krone at 0, the euro at 1, the dollar at 2 and SEK at 3.
    std::vector<std::shared_ptr<APCurrency>> currencies = storeFourCurrencies();
    std::shared_ptr<AICurrencyConverterViewController> converter = std::make_shared<AICurrencyConverterViewController>();
};

TEST_F(ConverterTest, FirstStartShowsTheTopCurrencyOnBothWheelsAndConvertsIntoItself) {
    open();
    // The rates are not due, so opening the screen loads the stored currencies without starting an
    // update.
    EXPECT_TRUE(updater->starts.empty());
    ASSERT_EQ(converter->currencies().size(), 4u);
    EXPECT_EQ(converter->currencyChanger()->leftCurrency(), currencies[0]);
    EXPECT_EQ(converter->currencyChanger()->rightCurrency(), currencies[0]);
    EXPECT_EQ(converter->currencyChanger()->leftLabelCurrency()->text(), "Norwegian krone");
    press({1, 2, 3, 4, CurrencyAmountInput::kCommaTag, 5});
    // The typed side keeps the digits as entered and adds only the grouping. The converted side
    // fills a fraction up to two decimals, hence ",5" on the left and ",50" on the right.
    EXPECT_EQ(left(), "1 234,5");
    EXPECT_EQ(right(), "1 234,50");
    EXPECT_TRUE(converter->pickerLoadingImageView()->isHidden());
    EXPECT_TRUE(converter->listButton()->isEnabled());
    EXPECT_EQ(converter->title(), "Currency converter");
}

TEST_F(ConverterTest, WheelsPickTheCurrenciesAndTheStatusLineNamesTheRate) {
    // Stored before the screen opens, since the status line takes the date of the rates from here.
    core::UserDefaults::standard()->setDate(core::Date(1'700'000'000.0), BizCurrencyUpdater::kLastUpdatedKey);
    open();
    turnRightWheel(1);
    EXPECT_EQ(converter->selectedRightComponentIndex(), 1);
    EXPECT_EQ(converter->currencyChanger()->rightCurrency(), currencies[1]);
    press({1, kZero, kZero});
    // 100 kroner buy 100 / 8.65 euro as notes.
    EXPECT_EQ(left(), "100");
    EXPECT_EQ(right(), "11,56");
    EXPECT_EQ(converter->lastUpdatedLabel()->text(), "Notes, buy · rates of 14.11.2023");
}

TEST_F(ConverterTest, SwapCarriesTheAmountAndConvertsTheOtherWay) {
    open();
    turnRightWheel(2);  // the dollar
    press({2, 5});
    EXPECT_EQ(right(), "3,91");  // 25 / 6.40
    auto changer = converter->currencyChanger();
    // Both colors are read before the swap, so the test can check that they changed sides without
    // naming either color.
    const gfx::Color focused = changer->leftLabelCashCount()->textColor();
    const gfx::Color other = changer->rightLabelCashCount()->textColor();

    ui::Button swap;
    converter->didPressSwapFocus(swap);
    // The arrow's frame holds its end position as soon as the swap begins, while the focus is
    // checked only after the animation has finished.
    EXPECT_EQ(changer->focusArrow()->frame().x(), AICurrencyChangerView::kArrowRightX);
    driver.finishAnimations();
    EXPECT_TRUE(changer->moneyFocusIsRight());
    EXPECT_EQ(right(), "25");
    EXPECT_EQ(left(), "160");  // 25 dollars at 6.40
    EXPECT_EQ(changer->rightLabelCashCount()->textColor(), focused);
    EXPECT_EQ(changer->leftLabelCashCount()->textColor(), other);
    EXPECT_EQ(changer->leftLabelCashCount()->alpha(), 1);

    // The keypad now types dollars.
    press({kZero});
    // The carried "25" stays editable: the zero is appended to make 250, and 250 * 6.40 is 1600
    // kroner.
    EXPECT_EQ(right(), "250");
    EXPECT_EQ(left(), "1 600");
    // Back on the left, the 250 now stand in kroner.
    converter->didPressSwapFocus(swap);
    driver.finishAnimations();
    EXPECT_FALSE(changer->moneyFocusIsRight());
    EXPECT_EQ(changer->focusArrow()->frame().x(), AICurrencyChangerView::kArrowLeftX);
    EXPECT_EQ(left(), "250");
    // The number moves across unchanged and takes the currency of its new side. 250 kroner / 6.40
    // is 39.0625, shown as 39,06.
    EXPECT_EQ(right(), "39,06");
}

TEST_F(ConverterTest, HoldingDeleteHalfASecondClearsTheField) {
    open();
    turnRightWheel(2);
    press({1, 2, 3});
    ui::Button key;
    key.setTag(CurrencyAmountInput::kDeleteTag);
    converter->didPressBackspace(key);
    // Stops just short of the half second, when the timer may not have fired yet. The next step
    // brings the total to 0.51 and clears the field at once, not one character at a time.
    driver.advance(0.49);
    EXPECT_EQ(left(), "123");
    driver.advance(0.02);
    EXPECT_EQ(left(), "0");
    EXPECT_EQ(right(), "0");  // an empty amount converts as 0
    // Letting go after a long hold still sends the normal key press, which here meets an empty
    // amount and must do no harm. The release then leaves the timer stopped.
    converter->didPressKeypadButton(key);
    converter->didReleaseBackspace(key);
    EXPECT_FALSE(converter->isBackspaceTimerRunning());

    // A short press deletes one character and the timer never fires.
    press({4, 5});
    converter->didPressBackspace(key);
    driver.advance(0.2);
    // The key press is what removes the 5. The release after it cancels the timer, so a whole
    // further second passes without the 4 being cleared.
    converter->didPressKeypadButton(key);
    converter->didReleaseBackspace(key);
    driver.advance(1);
    EXPECT_EQ(left(), "4");
}

TEST_F(ConverterTest, KeysAreIgnoredWithoutCurrencies) {
    // The currencies are deleted and saved before the screen opens, so it loads an empty list.
    for (auto& currency : currencies) BizCurrency::deleteCurrency(currency);
    BizCurrency::save();
    open();
    EXPECT_TRUE(converter->currencies().empty());
    // Clears whatever alert opening without currencies may have raised, so the keypad is tested on
    // its own.
    ui::AlertView::dismissAllWithoutNotifying();
    press({1, 2});
    ui::Button key;
    converter->didPressBackspace(key);
    EXPECT_FALSE(converter->isBackspaceTimerRunning());
    EXPECT_EQ(left(), "0");
}

TEST_F(ConverterTest, FollowsTheRateUpdatersNotifications) {
    updater->due = true;
    open();
    // Each entry is one start, and its value tells whether the cached rates were asked for. False
    // is thus an ordinary update.
    EXPECT_EQ(updater->starts, std::vector<bool>{false});
    EXPECT_FALSE(converter->pickerLoadingImageView()->isHidden());
    EXPECT_TRUE(converter->pickerLoadingIndicatorView()->isAnimating());
    EXPECT_FALSE(converter->loadingLabel()->isHidden());
    EXPECT_FALSE(converter->listButton()->isEnabled());
    EXPECT_EQ(converter->lastUpdatedLabel()->text(), "");
    EXPECT_TRUE(converter->currencies().empty());  // nothing loaded while due

    // The finish notification makes the converter load the currencies and take the loading views
    // away.
    FakeCurrencyUpdater::postFinish();
    EXPECT_EQ(converter->currencies().size(), 4u);
    EXPECT_TRUE(converter->pickerLoadingImageView()->isHidden());
    EXPECT_FALSE(converter->pickerLoadingIndicatorView()->isAnimating());
    EXPECT_TRUE(converter->loadingLabel()->isHidden());
    EXPECT_TRUE(converter->listButton()->isEnabled());
    // The table holds six rows for the four currencies, two more than the list, so a row number is
    // not a position in currencies().
    EXPECT_EQ(converter->pickerTableView()->tableContent().size(), 6u);

    FakeCurrencyUpdater::postStart();
    EXPECT_FALSE(converter->pickerLoadingImageView()->isHidden());
    // A failure stops the spinner and puts the error label in place of the loading label. The
    // converter also keeps hold of the alert it raised.
    FakeCurrencyUpdater::postFail();
    EXPECT_FALSE(converter->pickerLoadingIndicatorView()->isAnimating());
    EXPECT_FALSE(converter->loadingErrorLabel()->isHidden());
    EXPECT_TRUE(converter->loadingLabel()->isHidden());
    EXPECT_NE(converter->nettworkErrorAlert(), nullptr);

    // Becoming active again takes the alert away and refreshes.
    updater->due = false;
    core::NotificationCenter::defaultCenter().post(ui::Application::kDidBecomeActiveNotification);
    // Both have to be gone: the converter's own reference and the alert on screen.
    EXPECT_EQ(converter->nettworkErrorAlert(), nullptr);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_TRUE(converter->pickerLoadingImageView()->isHidden());
}

TEST_F(ConverterTest, FailureAlertWithoutTheCacheFileOffersReloadOrNo) {
    updater->due = true;
    open();
    // No cache file has been written, so the second button says "No" and not "Use saved rates".
    FakeCurrencyUpdater::postFail();
    auto alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Network error");
    EXPECT_EQ(alert->message(), "Do you want to try again?");
    ASSERT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Try again");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "No");
    // With -1 neither button is the cancel button, so both choices are told apart by their index
    // alone.
    EXPECT_EQ(alert->cancelButtonIndex(), -1);

    alert->tapButtonAtIndex(1);  // "No": nothing now, the next refresh tries the cache
    EXPECT_EQ(updater->starts, std::vector<bool>{false});
    EXPECT_TRUE(converter->tryCache());
    // This start uses up the flag: it asks for the cache once and resets tryCache, so a later
    // refresh is an ordinary one again.
    converter->startUpdatingCurrency();
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(updater->starts, (std::vector<bool>{false, true}));
    EXPECT_FALSE(converter->tryCache());

    FakeCurrencyUpdater::postFail();
    // Index 0 asks for the rates again without the cache, which adds a false to the list.
    shownAlert()->tapButtonAtIndex(0);  // "Reload"
    EXPECT_EQ(updater->starts, (std::vector<bool>{false, true, false}));
}

TEST_F(ConverterTest, FailureAlertWithTheCacheFileOffersTheCachedRates) {
    updater->due = true;
    open();
    // Written after the screen has opened and before the failure, so the converter has to look for
    // the file when the failure arrives.
    writeCacheFile();
    FakeCurrencyUpdater::postFail();
    auto alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(converter->cacheExists());
    EXPECT_EQ(alert->message(), "Do you want to use the rates saved on the phone, or try again?");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "Try again");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Use saved rates");
    // With a cache file the second button starts the cached update at once. In the test above, the
    // same index only noted the wish for later.
    alert->tapButtonAtIndex(1);
    EXPECT_EQ(updater->starts, (std::vector<bool>{false, true}));
    EXPECT_EQ(converter->nettworkErrorAlert(), nullptr);
}

TEST_F(ConverterTest, NoAlertWhileAnotherScreenIsOnTop) {
    updater->due = true;
    open();
    ui::Button sender;
    // The rate list now covers the converter, which still receives the notification. It updates
    // its error label but must not raise an alert over the other screen.
    converter->didPressViewList(sender);
    driver.finishAnimations();
    FakeCurrencyUpdater::postFail();
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_FALSE(converter->loadingErrorLabel()->isHidden());
}

TEST_F(ConverterTest, WheelOffsetsAreKeptWhenTheAppResignsAndComeBack) {
    open();
    turnRightWheel(3);
    // The wheels get different offsets, 88 and 132, so mixing up the two stored keys would be
    // noticed.
    converter->pickerTableView()->tableView1()->setContentOffset({0, 88});
    core::NotificationCenter::defaultCenter().post(ui::Application::kWillResignActiveNotification);
    EXPECT_EQ(core::UserDefaults::standard()->doubleForKey(AICurrencyConverterViewController::kTableOffset1Key), 88);
    EXPECT_EQ(core::UserDefaults::standard()->doubleForKey(AICurrencyConverterViewController::kTableOffset2Key), 132);

    auto next = std::make_shared<AICurrencyConverterViewController>();
    next->setCurrencyUpdater(updater);
    // Drops the fixture's reference to the old converter before the new one is shown; the offsets
    // have to come from the user defaults.
    converter.reset();
    show(next);
    // The stored offsets turn back into positions: 88 / 44 is 2 and 132 / 44 is 3, the last of the
    // four currencies.
    EXPECT_EQ(next->selectedLeftComponentIndex(), 2);
    EXPECT_EQ(next->selectedRightComponentIndex(), 3);
    EXPECT_EQ(next->currencyChanger()->rightCurrency()->currencyCode(), "SEK");
}

TEST_F(ConverterTest, AStoredOffsetBeyondAShorterListStopsAtItsEnd) {
    // An offset of 440 would be position 10, but the last of four currencies is position 3, so the
    // wheel stops at 3 * 44 = 132. It is stored before opening, which is when it is read.
    core::UserDefaults::standard()->setDouble(440, AICurrencyConverterViewController::kTableOffset2Key);
    open();
    auto wheel = converter->pickerTableView()->tableView2();
    EXPECT_EQ(wheel->contentOffset().y, 132);  // the fourth and last currency
    EXPECT_EQ(converter->selectedRightComponentIndex(), 3);
}

TEST_F(ConverterTest, AListThatShrinksKeepsTheWheelsOnCurrenciesThatExist) {
    open();
    turnRightWheel(3);
    converter->pickerTableView()->tableView1()->setContentOffset({0, 132});
    // Stores 132 for both wheels, an offset that the shorter list no longer reaches.
    core::NotificationCenter::defaultCenter().post(ui::Application::kWillResignActiveNotification);
    ASSERT_EQ(converter->selectedLeftComponentIndex(), 3);
    BizCurrency::deleteCurrency(currencies[3]);
    BizCurrency::deleteCurrency(currencies[2]);
    BizCurrency::save();
    // The converter reloads on this notification, not on the deletion itself. Two currencies are
    // left, so position 3 falls back to 1, whose offset is 44.
    FakeCurrencyUpdater::postFinish();
    ASSERT_EQ(converter->currencies().size(), 2u);
    EXPECT_EQ(converter->selectedLeftComponentIndex(), 1);
    EXPECT_EQ(converter->selectedRightComponentIndex(), 1);
    EXPECT_EQ(converter->currencyChanger()->leftCurrency(), currencies[1]);
    driver.finishAnimations();
    // The stored offsets stop at the last currency of the shorter list.
    EXPECT_EQ(converter->pickerTableView()->tableView1()->contentOffset().y, 44);
    EXPECT_EQ(converter->pickerTableView()->tableView2()->contentOffset().y, 44);
}

TEST_F(ConverterTest, OverPulledWheelCountsAsTheFirstCurrency) {
    open();
    // Moves the wheel away from the first currency, so the check after the pull shows a real
    // change back to it.
    turnRightWheel(2);
    // A wheel pulled past its top has a negative offset. It must count as position 0 and not as an
    // index below the list.
    converter->pickerTableView()->tableView2()->setContentOffset({0, -80});
    EXPECT_EQ(converter->selectedRightComponentIndex(), 0);
    EXPECT_EQ(converter->currencyChanger()->rightCurrency(), currencies[0]);
}

TEST_F(ConverterTest, TheExchangeTypePickerRecalculatesWhenItCloses) {
    open();
    turnRightWheel(1);
    press({1, kZero});
    EXPECT_EQ(right(), "1,16");  // 10 / 8.65
    ui::Button sender;
    converter->didPressCurrencyExchangeTypePickerButton(sender);
    driver.finishAnimations();
    // The picker comes in a navigation controller presented by the converter's own, so it is
    // reached as that controller's top screen.
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(converter->navigationController()->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    auto picker = std::dynamic_pointer_cast<AICurrencyExchangeTypePicker>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    picker->tableViewDidSelectRowAtIndexPath(*picker->tableView(), ui::IndexPath{0, 2});
    driver.finishAnimations();
    // The typed 10 is kept and only the rate changes, from 8.65 to 7.95. The right side therefore
    // goes from 1.156 to 1.258 without another key press.
    EXPECT_EQ(right(), "1,26");  // 10 / 7.95, the rate the bank buys notes at
    EXPECT_EQ(converter->lastUpdatedLabel()->text().rfind("Notes, sell", 0), 0u);
}

TEST_F(ConverterTest, TheRateListFlipsInAndHelpOpensInItsOwnBar) {
    open();
    ui::Button sender;
    converter->didPressViewList(sender);
    driver.finishAnimations();
    auto list = std::dynamic_pointer_cast<ui::NavigationController>(converter->navigationController()->presentedViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->modalTransitionStyle(), ui::ModalTransitionStyle::FlipHorizontal);
    EXPECT_NE(std::dynamic_pointer_cast<AICurrencyListViewController>(list->topViewController()), nullptr);
    // The list has to be gone before help opens, because both are read from the same
    // presentedViewController.
    list->dismissViewControllerAnimated(false);
    driver.finishAnimations();

    converter->didPressHelpButton(sender);
    driver.finishAnimations();
    auto help = std::dynamic_pointer_cast<ui::NavigationController>(converter->navigationController()->presentedViewController());
    ASSERT_NE(help, nullptr);
    auto page = std::dynamic_pointer_cast<AIHelpViewController>(help->topViewController());
    ASSERT_NE(page, nullptr);
    // Looks for the converter's heading in the page, which shows that help was opened with this
    // screen's text.
    EXPECT_NE(page->HTMLString().find("<h3>Currency converter</h3>"), std::string::npos);
}

}  // namespace
}  // namespace currencytest
