/*
 * Moves stored amounts from one local currency to another and checks what becomes of each kind of
 * record. The fixture stores four differently filled receipts and a rate store, the converter runs
 * over them, and the tests read amounts, shares, rates and the done flag back. The flag lives in
 * the user defaults, apart from the record stores, so a test that repeats the migration has to
 * clear both.
 */
#include <gtest/gtest.h>

#include "ExpenseStoreTest.h"
#include "core/Log.h"
#include "core/UserDefaults.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "expenses/DataObjectCurrencyConverter.h"
#include "expenses/LocalCurrencyConverter.h"

namespace {

using expensestest::dec;
using expensestest::ExpenseStoreTest;

class LocalCurrencyConverterTest : public ExpenseStoreTest {
protected:
    // Outlays and a receipt in the old local currency NOK, one entered in the new one (EUR)
    // and one in USD, with the rate store they were entered against.
    void storeRecords() {
        a = storedPerson("A");
        b = storedPerson("B");
        auto settlement = settlementOf({a, b});
        // At 7.5 NOK to the euro, 75 becomes 10, and each half goes from 37.5 to 5.
        local = outlay(settlement, "75", a, {a, b}, "local");
        inNew = BizReceipt::receipt();
        inNew->setSettlement(settlement);
        // 850 for 100 euros is a rate of 8.5, unlike the 7.5 the tests convert with, so dividing
        // (113.33) and taking over the entered 100 give different results.
        inNew->setAmount(dec("850"));
        inNew->setForeignAmount(dec("100"));
        inNew->setForeignCurrency("EUR");
        BizReceipt::recalculateTransactionsForReceipt(inNew, b, {a, b});
        inUSD = BizReceipt::receipt();
        inUSD->setAmount(dec("170"));
        inUSD->setForeignAmount(dec("20"));
        inUSD->setForeignCurrency("USD");
        inUSD->setSourceEnum(1);
        // Has a foreign amount of zero but no amount of its own, to show that a missing amount
        // stays missing.
        noAmount = BizReceipt::receipt();
        noAmount->setForeignAmount(dec("0"));
        auto currency = BizCurrency::currency();
        currency->setIso("US");
        BizCurrency::currencyExchange()->setFromCurrency(currency);
        // Any date other than zero will do, so that a reset to zero can be seen.
        BizCurrencyUpdater::sharedInstance()->saveLastUpdated(core::Date(1'400'000'000.0));
        ASSERT_TRUE(save());
    }

    std::shared_ptr<APPerson> a, b;
    std::shared_ptr<APReceipt> local, inNew, inUSD, noAmount;
};

TEST_F(LocalCurrencyConverterTest, AmountsMoveToTheNewCurrencyOnceAndTheRatesAreDownloadedAfresh) {
    storeRecords();
    // The rate is the number of old units for one new unit, so amounts are divided by it.
    LocalCurrencyConverter converter(dec("7.5"), "NOK", "EUR");
    converter.convertStoredData();

    EXPECT_EQ(local->amount(), dec("10"));
    EXPECT_EQ(local->foreignAmount(), dec("75"));
    EXPECT_EQ(local->foreignCurrency(), "NOK");
    // The payer's share is positive and the other's negative, each half of the new amount 10.
    EXPECT_EQ(shareOf(local, b), dec("-5"));
    EXPECT_EQ(shareOf(local, a), dec("5"));

    EXPECT_EQ(inNew->amount(), dec("100")) << "entered in the new currency";
    EXPECT_EQ(shareOf(inNew, a), dec("-50")) << "and split again";
    EXPECT_EQ(shareOf(inNew, b), dec("50"));

    // 170 / 7.5, rounded in the last digit kept; the dollars entered are not touched.
    EXPECT_EQ(inUSD->amount(), dec("22.666666666666666666666666666666666667"));
    EXPECT_EQ(inUSD->foreignAmount(), dec("20"));
    EXPECT_EQ(inUSD->foreignCurrency(), "USD");
    EXPECT_EQ(noAmount->amount(), std::nullopt);
    EXPECT_EQ(noAmount->foreignCurrency(), "NOK");

    EXPECT_TRUE(BizCurrency::currencies().empty());
    EXPECT_TRUE(BizCurrency::currencyExchanges().empty());
    EXPECT_EQ(BizCurrencyUpdater::sharedInstance()->getLastUpdated(), core::Date(0));
    EXPECT_TRUE(core::UserDefaults::standard()->boolForKey(LocalCurrencyConverter::kDidConvertKey));
    EXPECT_FALSE(APCoreData::sharedInstance()->managedObjectContext()->hasChanges()) << "saved";

    // A second run would halve the amount to 5; the flag set by the first one stops it, even with
    // other currencies.
    LocalCurrencyConverter(dec("2"), "EUR", "SEK").convertStoredData();
    EXPECT_EQ(local->amount(), dec("10")) << "it runs once only";
}

TEST_F(LocalCurrencyConverterTest, WithoutAUsableRateNothingChangesAndTheMigrationStaysDue) {
    // A rate can be unusable in three ways: zero, missing, or not a number.
    const std::optional<core::Decimal> rates[] = {dec("0"), std::nullopt, core::Decimal::notANumber()};
    for (const auto& rate : rates) {
        SCOPED_TRACE(rate ? rate->toString() : "no rate");
        // Each round starts from empty stores and a cleared flag; otherwise records would pile up,
        // and a flag set in one round would hide what the next one does.
        freshStores();
        core::UserDefaults::standard()->removeObjectForKey(LocalCurrencyConverter::kDidConvertKey);
        storeRecords();
        LocalCurrencyConverter(rate, "NOK", "EUR").convertStoredData();
        EXPECT_EQ(local->amount(), dec("75"));
        EXPECT_EQ(local->foreignCurrency(), std::nullopt);
        EXPECT_EQ(shareOf(local, b), dec("-37.5"));
        EXPECT_EQ(inNew->amount(), dec("850"));
        EXPECT_EQ(BizCurrency::currencies().size(), 1u);
        EXPECT_EQ(BizCurrencyUpdater::sharedInstance()->getLastUpdated(), core::Date(1'400'000'000.0));
        EXPECT_FALSE(core::UserDefaults::standard()->boolForKey(LocalCurrencyConverter::kDidConvertKey));
    }
}

TEST_F(LocalCurrencyConverterTest, AZeroRateIsLoggedAndWipesNoRecord) {
    storeRecords();
    // Goes below the stored-data migration to the converter for single records, which meets the
    // zero rate itself.
    DataObjectCurrencyConverter converter(dec("0"), "NOK", "EUR");
    core::LogCapture log;
    converter.convertCurrencyForReceipt(local);
    converter.convertCurrencyForTransaction(local->transactions().front());
    // One line for the receipt and one for the transaction.
    EXPECT_EQ(log.count("DataObjectCurrencyConverter - Conversion rate was zero - 0"), 2u);
    EXPECT_EQ(local->amount(), dec("75"));
    EXPECT_EQ(local->foreignAmount(), std::nullopt);
    EXPECT_EQ(shareOf(local, b), dec("-37.5"));
}

}  // namespace
