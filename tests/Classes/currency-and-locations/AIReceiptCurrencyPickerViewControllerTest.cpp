/*
 * Tests the currency picker pushed over an opener, with a fake updater that only records its
 * starts and posts notifications when told to. Opening either shows the stored currencies at once
 * or, when the updater says rates are due, starts an update and waits behind a spinner. The start,
 * finish and fail notifications then lead to the list, a message or an alert whose buttons start
 * again. Since reachability and the notification centre are shared by the whole process, the
 * fixture replaces the first and one test checks that a popped picker no longer listens to the
 * second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CurrencyScreenFixture.h"
#include "VuzoRed/APURLConnection.h"
#include "core/FileManager.h"
#include "core/NotificationCenter.h"
#include "currency-and-locations/AIReceiptCurrencyPickerViewController.h"
#include "currency-and-locations/BizCurrency.h"
#include "net/ManualReachability.h"
#include "shell/AIBaseNavigationController.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace currencytest {
namespace {

// Records currency codes in order, so a second choice or an unwanted automatic one shows up as an
// extra entry.
struct ChoiceRecorder : AIReceiptCurrencyPickerDelegate {
    std::vector<std::string> chosen;
    void didSelectCurrency(const std::shared_ptr<APCurrency>& currency) override { chosen.push_back(currency->currencyCode()); }
};

// The picker pushed over an opener, with a fake updater and reachability set by hand.
class CurrencyPickerTest : public ::testing::Test, protected CurrencyScreenTest {
protected:
    // The shared reachability outlives a test, so the destructor takes this one out again;
    // otherwise the next test would run with a network state it did not choose.
    CurrencyPickerTest() { net::Reachability::setShared(reachability); }
    ~CurrencyPickerTest() override { net::Reachability::setShared(nullptr); }

    // Updater, delegate and selection are set before the push, because the picker decides on its
    // appearance whether to start an update and whether a currency still has to be chosen. A null
    // selection means that none has been chosen.
    void open(std::shared_ptr<APCurrency> selected = nullptr) {
        picker->setCurrencyUpdater(updater);
        picker->setDelegate(recorder);
        picker->setSelectedCurrency(std::move(selected));
        show(opener);
        std::dynamic_pointer_cast<AIBaseNavigationController>(opener->navigationController())->pushViewController(picker, false);
        driver.runUntilIdle();
    }
    // While the rates are being fetched the table has no section at all, and asking for the rows
    // of section 0 would then be out of range.
    std::size_t rows() {
        auto& table = *picker->currencyTable();
        return table.numberOfSections() == 0 ? 0 : table.numberOfRowsInSection(0);
    }
    std::shared_ptr<ui::TableViewCell> row(std::size_t index) {
        picker->currencyTable()->layoutIfNeeded();
        return picker->currencyTable()->cellForRowAtIndexPath({0, index});
    }
    // A missing label gives "(none)", which keeps it apart from a label that is there but empty.
    std::string text(std::size_t index, int tag) {
        auto label = std::dynamic_pointer_cast<ui::Label>(row(index)->contentView()->viewWithTag(tag));
        return label ? label->text() : "(none)";
    }
    // Every row carries the tick view, and rows that are not chosen hide it. The test is therefore
    // whether it is visible, not whether it exists.
    std::vector<std::size_t> tickedRows() {
        std::vector<std::size_t> ticked;
        for (std::size_t i = 0; i < rows(); ++i)
            if (!row(i)->contentView()->viewWithTag(AIReceiptCurrencyPickerViewController::kCheckTag)->isHidden()) ticked.push_back(i);
        return ticked;
    }
    std::string message() const { return picker->messageLabel()->text(); }
    // The spinner is created for the wait and dropped afterwards, so its mere presence tells
    // whether the picker is waiting.
    bool spinning() const { return picker->baseActivityIndicator() != nullptr; }
    std::shared_ptr<ui::AlertView> alert() const {
        auto alerts = ui::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }

    std::vector<std::shared_ptr<APCurrency>> currencies = storeFourCurrencies();
    std::shared_ptr<net::ManualReachability> reachability = std::make_shared<net::ManualReachability>(true);
    std::shared_ptr<ui::ViewController> opener = std::make_shared<ui::ViewController>();
    std::shared_ptr<AIReceiptCurrencyPickerViewController> picker = std::make_shared<AIReceiptCurrencyPickerViewController>();
    std::shared_ptr<ChoiceRecorder> recorder = std::make_shared<ChoiceRecorder>();
};

TEST_F(CurrencyPickerTest, FreshRatesShowAtOnceWithTheOpenersCurrencyTicked) {
    open(currencies[2]);
    EXPECT_TRUE(updater->starts.empty());
    EXPECT_FALSE(spinning());
    EXPECT_EQ(message(), "");
    ASSERT_EQ(rows(), 4u);
    EXPECT_EQ(text(1, AIReceiptCurrencyPickerViewController::kNameTag), "Euro");
    EXPECT_EQ(text(1, AIReceiptCurrencyPickerViewController::kValueTag), "1 EUR = 8.65 NOK");
    // The unit comes from the currency: the krona is quoted per 100, the euro per 1.
    EXPECT_EQ(text(3, AIReceiptCurrencyPickerViewController::kValueTag), "100 SEK = 100.50 NOK");
    EXPECT_EQ(tickedRows(), std::vector<std::size_t>{2});
    EXPECT_EQ(picker->screenTitle(), "Choose currency");
    EXPECT_EQ(picker->currencyTable()->separatorColor(), gfx::Color::fromWhite(0.863, 1));
}

TEST_F(CurrencyPickerTest, TheValueOfAUnitBlockHasTwoDecimalsOrADashWithoutRate) {
    // 85.2345 is cut to two decimals, 85.23, while the unit stays in front as 100. Without a price
    // the dash takes the number's place and the rest of the text remains.
    auto dane = storeCurrency({"DK", "DKK", "100", "85.2345", nullptr, nullptr, nullptr, 10});
    auto swiss = storeCurrency({"CH", "CHF", "1", nullptr, nullptr, nullptr, nullptr, 9});
    EXPECT_EQ(AIReceiptCurrencyPickerViewController::valueText(dane), "100 DKK = 85.23 NOK");
    EXPECT_EQ(AIReceiptCurrencyPickerViewController::valueText(swiss), "1 CHF = - NOK");
}

TEST_F(CurrencyPickerTest, DueRatesShowTheSpinnerThenTheListWithTheLocalCurrencyChosen) {
    updater->due = true;
    open();
    // starts holds one entry for each start, with the use-cache flag it was given. Opening asks
    // for new rates, hence false.
    EXPECT_EQ(updater->starts, std::vector<bool>{false});
    EXPECT_TRUE(spinning());
    EXPECT_EQ(message(), "Fetching today's exchange rates…");
    EXPECT_EQ(rows(), 0u);
    EXPECT_EQ(picker->currencyTable()->numberOfSections(), 0u);

    FakeCurrencyUpdater::postStart();
    EXPECT_TRUE(picker->currencyTable()->isHidden());
    FakeCurrencyUpdater::postFinish();
    EXPECT_FALSE(picker->currencyTable()->isHidden());
    EXPECT_FALSE(spinning());
    EXPECT_EQ(message(), "");
    ASSERT_EQ(rows(), 4u);
    // The picker was opened without a selection, so the end of the update chooses the local
    // currency, the Norwegian krone, and tells the delegate as a tap would. Unlike a tap it does
    // not pop the picker.
    EXPECT_EQ(picker->selectedCurrency(), currencies[0]);
    EXPECT_EQ(recorder->chosen, std::vector<std::string>{"NOK"});
    EXPECT_EQ(tickedRows(), std::vector<std::size_t>{0});
    EXPECT_EQ(picker->navigationController()->topViewController(), picker);  // it stays open

    // A later update does not choose again.
    FakeCurrencyUpdater::postFinish();
    EXPECT_EQ(recorder->chosen.size(), 1u);
}

TEST_F(CurrencyPickerTest, AFailureWithANetworkOnlySaysSo) {
    updater->due = true;
    open();
    FakeCurrencyUpdater::postFail();
    EXPECT_EQ(message(), "The exchange rates could not be fetched.");
    // Only a missing network brings up the alert; with a network the message alone reports the
    // failure, and the empty table comes back into view.
    EXPECT_EQ(alert(), nullptr);
    EXPECT_FALSE(spinning());
    EXPECT_FALSE(picker->currencyTable()->isHidden());
}

TEST_F(CurrencyPickerTest, AFailureWithoutNetworkOrCacheOffersAReload) {
    updater->due = true;
    reachability->setReachable(false);
    open();
    // No cache file exists here, so the alert's second button is a plain "No".
    FakeCurrencyUpdater::postFail();
    EXPECT_EQ(message(), "No network connection. The exchange rates could not be fetched.");
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(), "Do you want to try again?");
    EXPECT_EQ(alert()->buttonTitleAtIndex(1), "No");
    alert()->tapButtonAtIndex(1);
    EXPECT_EQ(updater->starts, std::vector<bool>{false});  // "No" starts nothing
    EXPECT_EQ(rows(), 0u);

    // The first alert is gone after the tap, so a second failure is needed to raise a new one.
    FakeCurrencyUpdater::postFail();
    alert()->tapButtonAtIndex(0);  // "Reload", with the use-cache mark the last "No" left
    EXPECT_EQ(updater->starts, (std::vector<bool>{false, true}));
}

TEST_F(CurrencyPickerTest, AFailureWithoutNetworkOffersTheCachedRates) {
    updater->due = true;
    reachability->setReachable(false);
    open();
    // A file at the cache path is what turns the second button from "No" into "Use saved rates".
    // It has to be there before the failure is posted, since the alert is built then.
    ASSERT_TRUE(core::FileManager::write(*APURLConnection::cachePathForFileName(BizCurrencyUpdater::kCacheFileName),
                                         std::string_view("<kursliste/>"), true));
    FakeCurrencyUpdater::postFail();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->buttonTitleAtIndex(1), "Use saved rates");
    alert()->tapButtonAtIndex(1);
    // The first entry is the start on opening, the second the one from the button, now with the
    // use-cache flag set.
    EXPECT_EQ(updater->starts, (std::vector<bool>{false, true}));
    FakeCurrencyUpdater::postFinish();
    EXPECT_EQ(rows(), 4u);
}

TEST_F(CurrencyPickerTest, ComingBackToTheAppReloadsAndAShorterListIsReadToItsEnd) {
    open(currencies[1]);
    ASSERT_EQ(rows(), 4u);
    // Due is set only after the picker has opened, so the single start below comes from the return
    // to the foreground and not from the opening.
    updater->due = true;
    core::NotificationCenter::defaultCenter().post(ui::Application::kWillEnterForegroundNotification);
    EXPECT_EQ(updater->starts, std::vector<bool>{false});

    // Rates fresh again with two currencies fewer: the table follows the new list.
    updater->due = false;
    // Deleted from the end, so the two currencies that remain keep rows 0 and 1. A table still
    // working with the old count of four would read past the new list.
    BizCurrency::deleteCurrency(currencies[3]);
    BizCurrency::deleteCurrency(currencies[2]);
    BizCurrency::save();
    core::NotificationCenter::defaultCenter().post(ui::Application::kDidBecomeActiveNotification);
    EXPECT_EQ(rows(), 2u);
    EXPECT_EQ(text(1, AIReceiptCurrencyPickerViewController::kNameTag), "Euro");
}

TEST_F(CurrencyPickerTest, ATapChoosesTellsTheDelegateAndPopsAndThePoppedPickerHearsNothingMore) {
    updater->due = true;
    open(currencies[1]);
    // The euro was passed in on opening, so this finish chooses nothing itself, and the tap on row
    // 3 gives the only entry.
    FakeCurrencyUpdater::postFinish();
    picker->currencyTable()->selectRowByUser({0, 3});
    EXPECT_EQ(picker->selectedCurrency(), currencies[3]);
    EXPECT_EQ(recorder->chosen, std::vector<std::string>{"SEK"});
    // Checked before the animations are finished: the picker stops listening at the tap, not when
    // the pop is over, so a notification during the pop cannot reach it.
    EXPECT_FALSE(picker->isObservingUpdates());
    driver.finishAnimations();
    EXPECT_EQ(opener->navigationController()->topViewController(), opener);

    // Still alive here, it no longer follows the updater or the app.
    updater->due = true;
    // With a network an observing picker would only change its message, so the null alert alone
    // proves little here; the second notification is the stronger check, as due rates would make
    // an observing picker start again.
    FakeCurrencyUpdater::postFail();
    core::NotificationCenter::defaultCenter().post(ui::Application::kDidBecomeActiveNotification);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(updater->starts, std::vector<bool>{false});
    EXPECT_EQ(recorder->chosen.size(), 1u);
}

TEST_F(CurrencyPickerTest, TheOpenersTitleWins) {
    // Set before the picker appears, so this also shows that appearing does not put the default
    // "Choose currency" in its place.
    picker->setTitle("To currency");
    open();
    EXPECT_EQ(picker->screenTitle(), "To currency");
}

}  // namespace
}  // namespace currencytest
