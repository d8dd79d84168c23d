/*
 * Feeds raw reply strings, JSON rows and dates into account records and compares the texts they
 * hand out. Amounts come back with a space between thousands and a comma before two decimals, and
 * a lone minus sign becomes dashes. The tests that print dates share a fixture that pins the time
 * zone and the language, since both shape those texts. The last test counts redraw callbacks
 * instead of texts.
 */
#include "quick-balance/BizBalanceInAppAccount.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/JSON.h"

namespace {

TEST(BizBalanceInAppAccountTest, AmountTexts) {
    struct {
        const char* reply;
        const char* balance;
        // The decimals go once the part before the comma has four characters, sign included:
        // 999.99 keeps them, 1000.5 gives 1 000 and -250.75 gives -250.
        const char* shortened;  // credit and debit
    } cases[] = {
        {"1234567.891", "1 234 567,89", "1 234 567"},
        {"12", "12,00", "12,00"},
        {"0.5", "0,50", "0,50"},
        {"-", "-,--", "-,--"},
        {"12345.67", "12 345,67", "12 345"},
        {"999.99", "999,99", "999,99"},
        {"1000.5", "1 000,50", "1 000"},
        {"7.", "7,00", "7,00"},
        {"1.2.3", "1,20", "1,20"},
        {"123", "123,00", "123,00"},
        {"-250.75", "-250,75", "-250"},
        {"-1234.5", "-1 234,50", "-1 234"},
        {"-123456", "-123 456,00", "-123 456"},
    };
    for (const auto& c : cases) {
        BizBalanceInAppAccount account;
        account.setBalance(c.reply);
        account.setBalanceNOK(c.reply);
        account.setCredit(c.reply);
        account.setDebit(c.reply);
        EXPECT_EQ(account.balance(), c.balance) << c.reply;
        EXPECT_EQ(account.balanceNOK(), c.balance) << c.reply;
        EXPECT_EQ(account.credit(), c.shortened) << c.reply;
        EXPECT_EQ(account.debit(), c.shortened) << c.reply;
    }
    // A missing amount has a text of its own, apart from the dashes.
    EXPECT_EQ(BizBalanceInAppAccount::getTripletFormattedNumber(std::nullopt), "????");
}

// Joined, the two parts give the balance text again: 1 234 and ,56. The second part carries the
// comma, except on a record without a balance, which answers 00.
TEST(BizBalanceInAppAccountTest, KronerAndOreOfTheBalance) {
    struct {
        const char* balance;
        const char* kroner;
        const char* ore;
    } cases[] = {{"1234.56", "1 234", ",56"}, {"-", "-", ",--"}};
    for (const auto& c : cases) {
        BizBalanceInAppAccount account;
        account.setBalance(c.balance);
        EXPECT_EQ(account.getAvailableBalanceKroner(), c.kroner);
        EXPECT_EQ(account.getAvailableBalanceOre(), c.ore);
    }
    BizBalanceInAppAccount empty;
    EXPECT_EQ(empty.getAvailableBalanceOre(), "00");
}

class BizBalanceInAppAccountTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // Copied into a string at once, because the setenv below may invalidate the pointer from
        // getenv.
        if (zone) previousZone_ = zone;
        setenv("TZ", "UTC", 1);
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
    }
    void TearDown() override {
        // A zone that was not set has to be unset again, since an empty TZ is not the same as
        // none.
        if (previousZone_) setenv("TZ", previousZone_->c_str(), 1);
        else unsetenv("TZ");
    }

private:
    std::optional<std::string> previousZone_;
};

// A null and a missing date both give an empty text. Row 3 lies past the end of the three entries
// and still gets an answer, with No data as its amount.
TEST_F(BizBalanceInAppAccountTimeTest, TransactionRows) {
    // 1 December 2013, 12:00 UTC
    auto list = core::JSON::read(R"([
        {"shortDescription":"Rema 1000","accountingDate":1385899200000,"amount":250},
        {"shortDescription":null,"accountingDate":null,"amount":"-1234.5"},
        {"shortDescription":"","amount":"<null>"}])");
    ASSERT_TRUE(list);
    BizBalanceInAppAccount account;
    account.setTransactions(*list->asArray());
    struct {
        std::size_t row;
        const char* name;
        const char* date;
        const char* amount;
    } rows[] = {
        {0, "Rema 1000", "01.12", "250,00"},
        {1, "", "", "-1 234,50"},
        {2, "", "", "-,--"},
        {3, "", "", "No data"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(account.getTransactionName(r.row), r.name) << r.row;
        EXPECT_EQ(account.getTransactionDate(r.row), r.date) << r.row;
        EXPECT_EQ(account.getTransactionAmount(r.row), r.amount) << r.row;
    }
}

TEST_F(BizBalanceInAppAccountTimeTest, UpdateTimeNamesDateThenTime) {
    BizBalanceInAppAccount account;
    // Seconds here, while accountingDate above counts milliseconds; 300 seconds past noon give
    // 12:05.
    account.setFrontLastUpdated(core::Date(1385899200 + 5 * 60));
    EXPECT_EQ(account.getFrontLastUpdatedDateAsString(), "Updated 01.12 at 12:05");
}

TEST(BizBalanceInAppAccountStateTest, NewRecordShowsBothSidesFailedAndStateChangesRedraw) {
    BizBalanceInAppAccount account;
    EXPECT_EQ(account.cardFrontStatus(), BizBalanceInAppAccount::Failed);
    EXPECT_EQ(account.cardBackStatus(), BizBalanceInAppAccount::Failed);
    int fronts = 0, backs = 0;
    account.setCardFrontStatus(BizBalanceInAppAccount::Loading);  // nothing attached yet
    account.setWallCellRedraw([&] { ++fronts; });
    account.setTransactionViewRedraw([&] { ++backs; });
    // The front's change to Loading came before a callback was attached, so one front redraw is
    // counted against two for the back.
    account.setCardFrontStatus(BizBalanceInAppAccount::Ready);
    account.setCardBackStatus(BizBalanceInAppAccount::Loading);
    account.setCardBackStatus(BizBalanceInAppAccount::Ready);
    EXPECT_EQ(fronts, 1);
    EXPECT_EQ(backs, 2);
}

}  // namespace
