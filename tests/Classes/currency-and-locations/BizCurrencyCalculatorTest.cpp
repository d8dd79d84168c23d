/*
 * Checks how amounts are converted between currencies through their rates to the local one, and
 * how CurrencyScaleProvider puts fixed rates ahead of stored ones. Each currency holds a price for
 * a number of units, and the exchange type selected in BizCurrency decides which price is used.
 * That selection is shared state read during conversion, so a test sets it before it converts. An
 * unusable rate gives no result at all, not a zero.
 */
#include <gtest/gtest.h>

#include "CurrencyTestBundle.h"
#include "core/Log.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyCalculator.h"
#include "currency-and-locations/CurrencyScaleProvider.h"

namespace currencytest {
namespace {

// A null pointer stands for a price that is not set; other text must be a readable number.
std::optional<core::Decimal> dec(const char* text) {
    if (!text) return std::nullopt;
    return *core::Decimal::fromString(text);
}

// A currency with the same rate for every exchange type but note prices only when given.
std::shared_ptr<APCurrency> currencyWith(const char* iso, const char* transferRate, const char* unit,
                                         const char* noteRate = nullptr) {
    auto currency = BizCurrency::currency();
    currency->setIso(iso);
    currency->setCurrencyCode(std::string(iso) + "X");
    currency->setUnit(dec(unit));
    // Buying and selling get the same rate, so a result does not depend on the direction of the
    // trade.
    currency->setSellCurrency(dec(transferRate));
    currency->setBuyCurrency(dec(transferRate));
    currency->setCashSellPrice(dec(noteRate));
    currency->setCashBuyPrice(dec(noteRate));
    return currency;
}

class CalculatorTest : public ::testing::Test {
protected:
    CurrencyTestBundle bundle;
};

TEST_F(CalculatorTest, ConvertsThroughTheLocalCurrency) {
    // Transfer rates are selected, so the missing note prices of most currencies below play no
    // part.
    BizCurrency::setSelectedCurrencyExchangeType("CurrencyExchangeTypeTransferBuy");
    auto local = currencyWith("NO", "1", "1", "1");
    auto krona = currencyWith("SE", "850", "100");
    auto dollar = currencyWith("US", "10", "1", "11");
    auto zeroRate = currencyWith("GB", "0", "1");
    auto zeroUnit = currencyWith("CH", "9", "0");
    auto nanRate = currencyWith("JP", "NaN", "100");
    auto noRate = currencyWith("DK", nullptr, "100");

    struct Case {
        std::shared_ptr<APCurrency> from, to;
        const char* amount;
        const char* result;  // nullptr: no conversion
    };
    // 100 krona at 850 per 100 are 850 in local money, and at 10 per dollar that makes 85. A NaN
    // amount gives 0, while a zero, NaN or missing rate gives no result.
    const Case cases[] = {
        {krona, local, "100", "850"},
        {krona, dollar, "100", "85"},  // cross rate of two foreign currencies
        {dollar, krona, "85", "100"},
        {local, dollar, "25", "2.5"},
        {krona, krona, "123.45", "123.45"},
        {noRate, noRate, "7", "7"},  // its own currency needs no rate
        {krona, local, "NaN", "0"},
        {krona, zeroRate, "1", nullptr},
        {zeroUnit, local, "1", nullptr},
        {nanRate, local, "1", nullptr},
        {noRate, local, "1", nullptr},
        {krona, nullptr, "1", nullptr},
        {nullptr, nullptr, "4", "4"},  // two missing currencies are the same one
    };
    for (const auto& c : cases) {
        // The amount is dereferenced directly, so it must be readable text; "NaN" is allowed and
        // is a case of its own.
        const auto result = BizCurrencyCalculator::calculatorWithFromCurrency(c.from, c.to)->convert(*dec(c.amount));
        const std::string label = std::string(c.from ? c.from->iso() : "-") + "->" + (c.to ? c.to->iso() : "-") + " " + c.amount;
        if (!c.result) {
            EXPECT_FALSE(result.has_value()) << label;
        } else {
            ASSERT_TRUE(result.has_value()) << label;
            // Division can leave a tail in the last digits, so the result is rounded to 30
            // decimals before it is compared.
            EXPECT_EQ(result->rounded(30, core::Decimal::RoundingMode::Plain), *dec(c.result)) << label;
        }
    }

    // The reverse of 850 per 100 is 100 / 8.5, not a rounded rate.
    const auto back = BizCurrencyCalculator(local, krona).convert(*dec("100"));
    // 100 / 8.5 has no finite decimal form, so both sides are rounded to the same 30 places.
    EXPECT_EQ(back->rounded(30, core::Decimal::RoundingMode::Plain),
              (*dec("100") / *dec("8.5")).rounded(30, core::Decimal::RoundingMode::Plain));
}

TEST_F(CalculatorTest, TheSelectedTypeIsReadAtEachConversion) {
    auto local = currencyWith("NO", "1", "1", "1");
    auto transferOnly = currencyWith("SE", "850", "100");
    // Built before a type is chosen and used under both, which shows that the calculator does not
    // keep the type or the rate from its creation.
    auto calculator = BizCurrencyCalculator::calculatorWithFromCurrency(transferOnly, local);
    BizCurrency::setSelectedCurrencyExchangeType("CurrencyExchangeTypeCashBuy");
    EXPECT_FALSE(calculator->convert(*dec("100")).has_value());
    BizCurrency::setSelectedCurrencyExchangeType("CurrencyExchangeTypeTransferBuy");
    EXPECT_EQ(calculator->convert(*dec("100")), dec("850"));
}

TEST_F(CalculatorTest, ConversionIsLoggedWithBothRates) {
    BizCurrency::setSelectedCurrencyExchangeType("CurrencyExchangeTypeTransferBuy");
    auto local = currencyWith("NO", "1", "1", "1");
    auto krona = currencyWith("SE", "850", "100");
    core::LogCapture log;
    BizCurrencyCalculator(krona, local).convert(*dec("100"));
    // The text gives the amount, then the price and unit of the source, then those of the target.
    EXPECT_TRUE(log.contains("] Convert 100 850 (100) => 1 (1)"));
}

TEST_F(CalculatorTest, FixedRatesWinOverStoredRates) {
    auto first = currencyWith("SE", "850", "100");
    auto second = currencyWith("US", "10", "1");
    // Has no stored rate, so a scale to or from it can come from a fixed rate alone.
    auto bare = currencyWith("DK", nullptr, "1");
    CurrencyScaleProvider provider;
    EXPECT_TRUE(provider.fixedRates().empty());
    provider.addFixedRate(*dec("2"), first, bare);
    // One call stores both directions, the given rate of 2 and its inverse 1 / 2 = 0.5.
    ASSERT_EQ(provider.fixedRates().size(), 2u);
    EXPECT_EQ(provider.scaleFromCurrency(first, bare), dec("2"));
    EXPECT_EQ(provider.scaleFromCurrency(bare, first), dec("0.5"));
    EXPECT_EQ(*provider.scaleFromCurrency(first, bare) * *dec("10"), dec("20"));
    EXPECT_EQ(provider.fixedRateScaleFromCurrency(first, second), std::nullopt);
    // Without a fixed rate for this pair the stored rates are used, and one of them is missing.
    EXPECT_FALSE(provider.scaleFromCurrency(second, bare).has_value());

    EXPECT_FALSE(CurrencyScaleProviderIsValidValue(std::nullopt));
    EXPECT_FALSE(CurrencyScaleProviderIsValidValue(core::Decimal::zero()));
    EXPECT_FALSE(CurrencyScaleProviderIsValidValue(core::Decimal::notANumber()));
    // A negative value passes, since the check rejects just missing, zero and not-a-number values.
    // Callers that need a positive rate must test for it themselves.
    EXPECT_TRUE(CurrencyScaleProviderIsValidValue(dec("-0.5")));
    EXPECT_FALSE(CurrencyScaleProviderIsValidCurrency(nullptr));
}

}  // namespace
}  // namespace currencytest
