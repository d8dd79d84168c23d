/*
 * Checks how a typed amount and a chosen currency turn into the three money fields of a receipt
 * being edited. Each case starts from the same scratch values, applies one text with one currency
 * and compares local amount, foreign amount and foreign code. The rates come from currencies
 * stored for the test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/currency-and-locations/CurrencyScreenFixture.h"
#include "currency-and-locations/BizCurrency.h"
#include "expenses/ReceiptAmountConversion.h"

namespace {

// A null pointer gives no amount, so the table can leave values out.
std::optional<core::Decimal> dec(const char* text) { return text ? core::Decimal::fromString(text) : std::nullopt; }

TEST(ReceiptAmountConversionTest, TheTypedAmountIsConvertedIntoTheLocalCurrencyWhenThereIsARate) {
    currencytest::CurrencyTestBundle bundle;
    currencytest::storeFourCurrencies();
    currencytest::storeCurrency({"GB", "GBP"});  // listed, but without any rate
    BizCurrency::save();

    struct Case {
        const char* name;
        const char* code;  // nullptr: no currency chosen
        std::string text;
        // Tells whether the text could be read as a number, not whether a rate was found: the
        // pounds without a rate still count as applied.
        bool applied;
        const char* amount;
        const char* foreignAmount;
        std::optional<std::string> foreignCurrency;
    };
    // Every case starts from 55 kroner typed as 8 dollars.
    const std::vector<Case> cases = {
        {"the local currency clears the foreign code", "NOK", "125,50", true, "125.5", "8", std::nullopt},
        {"euro notes at 8.65", "EUR", "10", true, "86.5", "10", "EUR"},
        {"kronor priced per hundred", "SEK", "200", true, "201", "200", "SEK"},
        {"grouping blanks are left out", "EUR", "1 000", true, "8650", "1000", "EUR"},
        {"no rate keeps the old amount", "GBP", "40", true, "55", "40", "GBP"},
        {"no currency takes the number as it is", nullptr, "12", true, "12", "8", "USD"},
        {"a text that is no number changes nothing", "EUR", "1a", false, "55", "8", "USD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so no result carries over into the next.
        ReceiptScratch scratch;
        scratch.amount = dec("55");
        scratch.foreignAmount = dec("8");
        scratch.foreignCurrency = "USD";
        const auto currency = c.code ? BizCurrency::currencyFromCurrencyCode(c.code) : nullptr;
        // A listed code that is not stored stops the test here, or the case would pass for one
        // with no currency chosen.
        if (c.code) {
            ASSERT_NE(currency, nullptr);
        }
        // With a rate, the typed number becomes the foreign amount and its product the local one:
        // 10 at 8.65 gives 86.5, and 200 at 100.5 per hundred gives 201. In the local currency
        // only the amount and the code change, and the old 8 stays as foreign amount.
        EXPECT_EQ(ReceiptAmountConversion::apply(scratch, c.text, currency), c.applied);
        EXPECT_EQ(scratch.amount, dec(c.amount));
        EXPECT_EQ(scratch.foreignAmount, dec(c.foreignAmount));
        EXPECT_EQ(scratch.foreignCurrency, c.foreignCurrency);
    }
}

}  // namespace
