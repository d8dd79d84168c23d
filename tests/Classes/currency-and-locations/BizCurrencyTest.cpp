/*
 * Checks the currency layer in two parts: static text formatting and parsing, and the currency
 * records with their exchange pairs. The formatting tests need no setup, while the tests that
 * create records or select a rate first build a CurrencyTestBundle and let it live to the end of
 * the test. Records come from BizCurrency::currency(), get their values through setters and are
 * then found by the static lookups without a save in between. The selected exchange type and the
 * language are static or shared state, so a test that depends on one sets it before converting or
 * reading names.
 */
#include <gtest/gtest.h>

#include "CurrencyTestBundle.h"
#include "store/ManagedObjectContext.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/Decimal.h"
#include "currency-and-locations/BizCurrency.h"

namespace currencytest {
namespace {

// The result is dereferenced unchecked, so pass just literals that read as a decimal.
core::Decimal dec(const char* text) { return *core::Decimal::fromString(text); }

// formatString takes its argument by reference and may shorten it: "1234.567" returns "1 234.56"
// and leaves "1234.56" behind, so the third decimal is cut, not rounded. A text that starts with
// the point, such as ".5", gives "0" but stays as it was.
TEST(BizCurrencyFormat, FormatStringGroupsAndShortensItsArgument) {
    struct Case {
        std::string argument, result, argumentAfter;
    };
    const Case cases[] = {
        {"", "0", ""},
        {"0.", "0.", "0."},
        {".5", "0", ".5"},
        {"123", "123", "123"},
        {"1234", "1 234", "1234"},
        {"123456", "123 456", "123456"},
        {"1234567", "1 234 567", "1234567"},
        {"1234.5", "1 234.5", "1234.5"},
        {"1234.56", "1 234.56", "1234.56"},
        {"1234.567", "1 234.56", "1234.56"},
    };
    for (const auto& c : cases) {
        // The call changes its argument, so it gets a copy, which also leaves c.argument intact
        // for the failure message.
        std::string argument = c.argument;
        EXPECT_EQ(BizCurrency::formatString(argument), c.result) << c.argument;
        EXPECT_EQ(argument, c.argumentAfter) << c.argument;
    }
}

// Each amount goes out as text and back. Printing keeps two decimals, so the way back is compared
// with the rounded number: 1234567.891 prints as "1 234 567,89" and reads back as 1234567.89. The
// 32-digit case shows that the digits do not pass through a double, which would lose the last
// ones.
TEST(BizCurrencyFormat, AmountsPrintInNorwegianWithBlanksAndReadBack) {
    struct Case {
        const char* number;
        const char* text;
    };
    const Case cases[] = {
        {"0", "0,00"},
        {"5", "5,00"},
        {"1234.5", "1 234,50"},
        {"1234567.891", "1 234 567,89"},
        {"-1234.5", "-1 234,50"},
        {"0.005", "0,01"},   // half away from zero
        {"0.015", "0,02"},
        {"-0.005", "-0,01"},
        {"99999999999999999999999999999999.99", "99 999 999 999 999 999 999 999 999 999 999,99"},
    };
    for (const auto& c : cases) {
        const auto text = BizCurrency::stringFromNumber(dec(c.number));
        EXPECT_EQ(text, c.text) << c.number;
        const auto back = BizCurrency::numberFromString(text);
        // Has to be an ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, dec(c.number).rounded(2, core::Decimal::RoundingMode::Plain)) << text;
    }
}

TEST(BizCurrencyFormat, ParsingAndSeparators) {
    EXPECT_EQ(BizCurrency::numberFromString("1 234 567,5"), dec("1234567.5"));
    EXPECT_EQ(BizCurrency::numberFromString("12"), dec("12"));
    // The second argument is the grouping separator. With "." the point groups and the comma stays
    // the decimal sign, so "1.234,5" is 1234.5 and "1.234.567" is a whole number.
    EXPECT_EQ(BizCurrency::numberFromString("1.234,5", "."), dec("1234.5"));
    EXPECT_EQ(BizCurrency::numberFromString("1.234.567", "."), dec("1234567"));
    // The whole text must be readable: "12abc" gives nothing although it starts with a number, and
    // so does a second decimal comma.
    for (const char* unreadable : {"", "abc", "12abc", "1,2,3", "NaN"})
        EXPECT_FALSE(BizCurrency::numberFromString(unreadable).has_value()) << unreadable;

    EXPECT_EQ(BizCurrency::stringFromNumber(dec("1234567.5"), "."), "1.234.567,50");
    // The shared formatter gets its own separator back.
    EXPECT_EQ(BizCurrency::stringFromNumber(dec("1234567.5")), "1 234 567,50");
    // Unlike stringFromNumber, the float variant writes a decimal point, and its second argument
    // is the number of decimals.
    EXPECT_EQ(BizCurrency::stringFromFloat(3.14159f, 2), "3.14");
}

// The names cross over: the two Buy types read the sell fields and the two Sell types read the buy
// fields. The four fields get different values so that a mix-up shows. CashBuy reads
// cashSellPrice, 1, and TransferSell reads buyCurrency, 4.
TEST(BizCurrencyExchangeTypes, SelectedTypeChoosesTheRate) {
    CurrencyTestBundle bundle;
    auto currency = BizCurrency::currency();
    currency->setCashSellPrice(dec("1"));
    currency->setSellCurrency(dec("2"));
    currency->setCashBuyPrice(dec("3"));
    currency->setBuyCurrency(dec("4"));

    // Read before the loop sets a type, so this checks the default, which is CashBuy.
    EXPECT_EQ(BizCurrency::selectedCurrencyExchangeType(), "CurrencyExchangeTypeCashBuy");
    EXPECT_EQ(currency->selectedCurrency(), dec("1"));
    struct Case {
        const char* type;
        const char* rate;
    };
    const Case cases[] = {{"CurrencyExchangeTypeCashBuy", "1"},
                          {"CurrencyExchangeTypeTransferBuy", "2"},
                          {"CurrencyExchangeTypeCashSell", "3"},
                          {"CurrencyExchangeTypeTransferSell", "4"},
                          {"SomethingElse", "1"}};
    for (const auto& c : cases) {
        // An unknown type falls back to the CashBuy rate, 1, but its text key is still built from
        // the name as given: "SomethingElseCalc".
        BizCurrency::setSelectedCurrencyExchangeType(c.type);
        EXPECT_EQ(currency->selectedCurrency(), dec(c.rate)) << c.type;
        EXPECT_EQ(BizCurrency::localizedShortStringKeyForSelectedCurrencyExchangeType(), std::string(c.type) + "Calc");
    }
    EXPECT_EQ(BizCurrency::currencyExchangeTypes(),
              (std::vector<std::string>{"CurrencyExchangeTypeCashBuy", "CurrencyExchangeTypeTransferBuy",
                                        "CurrencyExchangeTypeCashSell", "CurrencyExchangeTypeTransferSell"}));
}

// The names are derived from the codes, so a test can tell a stored name such as "Name DKK" from a
// localized one.
std::shared_ptr<APCurrency> makeCurrency(const std::string& iso, const std::string& code, int priority) {
    auto currency = BizCurrency::currency();
    currency->setIso(iso);
    currency->setCurrencyCode(code);
    currency->setCurrencyName("Name " + code);
    currency->setCountry("Country " + iso);
    currency->setPriority(priority);
    return currency;
}

TEST(BizCurrencyRecords, LookupsSortingAndDefaultPairs) {
    CurrencyTestBundle bundle;
    auto local = makeCurrency("NO", "NOK", 95);
    auto dollar = makeCurrency("US", "USD", 79);
    auto euro = makeCurrency("EU", "EUR", 99);

    EXPECT_EQ(BizCurrency::currencyFromISO("US"), dollar);
    EXPECT_EQ(BizCurrency::currencyFromCurrencyCode("EUR"), euro);
    EXPECT_EQ(BizCurrency::currencyFromISO("SE"), nullptr);
    // Sorted by falling priority, 99, 95, 79, and not by the order of creation.
    EXPECT_EQ(BizCurrency::currencies(), (std::vector<std::shared_ptr<APCurrency>>{euro, local, dollar}));
    EXPECT_EQ(BizCurrency::getLocalCurrency(), local);

    // No pair for the local currency itself.
    EXPECT_EQ(BizCurrency::createDefaultCurrencyExchangeForIso("NO"), nullptr);
    EXPECT_TRUE(BizCurrency::currencyExchanges().empty());

    auto dollarPair = BizCurrency::createDefaultCurrencyExchangeForIso("US");
    ASSERT_NE(dollarPair, nullptr);
    EXPECT_EQ(dollarPair->fromCurrency(), dollar);
    EXPECT_EQ(dollarPair->toCurrency(), local);
    // The new pair takes over the priority of its from currency.
    EXPECT_EQ(dollarPair->priority(), 79);
    auto euroPair = BizCurrency::createDefaultCurrencyExchangeForIso("EU");
    // Pairs are not ordered like the currencies: the dollar pair comes first although the euro has
    // the higher priority.
    EXPECT_EQ(BizCurrency::currencyExchanges(), (std::vector<std::shared_ptr<APCurrencyExchange>>{dollarPair, euroPair}));

    // A pair whose from currency the user changed is not a default pair and survives.
    euroPair->setFromCurrency(dollar);
    BizCurrency::deleteCurrencyExchange(euroPair);
    // This pair still has the currencies it was created with, so it does go away and shows that
    // the call above was refused for its changed currency.
    BizCurrency::deleteCurrencyExchange(dollarPair);
    EXPECT_EQ(BizCurrency::currencyExchanges(), (std::vector<std::shared_ptr<APCurrencyExchange>>{euroPair}));
    EXPECT_TRUE(BizCurrency::save());
}

// The key is built from the upper-case ISO code, so the record stored as "us" finds
// "US-currencyName". "DK" has no entry and shows its stored texts.
TEST(BizCurrencyRecords, LocalizedNamesFallBackToTheStoredOnes) {
    CurrencyTestBundle bundle;
    bundle.writeStrings("\"US-currencyName\" = \"US dollar\";\n\"US-currencyCountryName\" = \"United States\";\n");
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
    auto dollar = makeCurrency("us", "USD", 1);
    auto krone = makeCurrency("DK", "DKK", 1);
    EXPECT_EQ(dollar->localizedCurrencyName(), "US dollar");
    EXPECT_EQ(dollar->localizedCountryName(), "United States");
    EXPECT_EQ(krone->localizedCurrencyName(), "Name DKK");
    EXPECT_EQ(krone->localizedCountryName(), "Country DK");
    // The localization system is shared, so the language must not stay set for later tests. The
    // checks above are EXPECTs, which do not leave the test, so this line is reached even when
    // they fail.
    RMLocalizationSystem::sharedLocalSystem()->resetLocalization();
}

TEST(BizCurrencyRecords, UpgradeGivesTheLocalCurrencyNotePrices) {
    CurrencyTestBundle bundle;
    BizCurrency::upgradeCoreData();  // an empty store only saves
    EXPECT_TRUE(BizCurrency::currencies().empty());

    auto local = makeCurrency("NO", "NOK", 95);
    BizCurrency::upgradeCoreData();
    EXPECT_EQ(local->cashBuyPrice(), core::Decimal::one());
    EXPECT_EQ(local->cashSellPrice(), core::Decimal::one());
    // The upgrade saves its own changes; the caller has nothing left to save.
    EXPECT_FALSE(local->managedObjectContext()->hasChanges());
}

// The result is amount times rate divided by unit: 250 * 96.9 / 100 = 242.25. A unit of 100 means
// that the rate is quoted for 100 of the foreign currency.
TEST(BizCurrencyRecords, ExchangeToLocalCurrency) {
    CurrencyTestBundle bundle;
    // TransferBuy reads sellCurrency, the one rate field set below. The type has to match the
    // field that is filled.
    BizCurrency::setSelectedCurrencyExchangeType("CurrencyExchangeTypeTransferBuy");
    auto local = makeCurrency("NO", "NOK", 95);
    local->setUnit(dec("1"));
    local->setSellCurrency(dec("1"));
    auto krona = makeCurrency("SE", "SEK", 1);
    krona->setUnit(dec("100"));
    krona->setSellCurrency(dec("96.9"));
    auto bare = makeCurrency("DK", "DKK", 1);

    EXPECT_EQ(BizCurrency::exchangeToLocalCurrency(dec("250"), krona), dec("242.25"));
    EXPECT_EQ(BizCurrency::exchangeToLocalCurrency(dec("250"), local), dec("250"));
    // Not-a-number converts to zero, whereas a currency without unit and rate gives no value.
    // Callers can thus tell an unreadable amount from a missing rate.
    EXPECT_EQ(BizCurrency::exchangeToLocalCurrency(core::Decimal::notANumber(), krona), core::Decimal::zero());
    EXPECT_FALSE(BizCurrency::exchangeToLocalCurrency(dec("250"), bare).has_value());
}

}  // namespace
}  // namespace currencytest
