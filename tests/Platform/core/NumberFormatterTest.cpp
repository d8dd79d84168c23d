#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/NumberFormatter.h"

using core::Decimal;
using core::NumberFormatter;
using Mode = Decimal::RoundingMode;

namespace {

Decimal dec(const char* text) { return Decimal::fromString(text).value_or(Decimal::notANumber()); }

// The amount formatter as the app sets it up: currency style, no symbol, blank grouping.
NumberFormatter amountFormatter(const char* locale = "no_NB") {
    NumberFormatter formatter(locale, NumberFormatter::Style::Currency);
    formatter.setCurrencySymbol("");
    formatter.setGroupingSeparator(" ");
    formatter.setUsesAsciiSpaceAndMinus(true);
    formatter.setRoundingMode(Mode::Plain);
    return formatter;
}

const std::string kNbsp = "\u00A0";
const std::string kMinus = "\u2212";

}  // namespace

TEST(NumberFormatter, FormatsAmountsAndReadsThemBack) {
    struct Case {
        const char* value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"1234.5", "1 234,50"},
        {"-1234.5", "-1 234,50"},
        {"0", "0,00"},
        {"0.5", "0,50"},
        {"999.99", "999,99"},
        {"1000000", "1 000 000,00"},
        {"-0.01", "-0,01"},
        {"12345678901234567890123456789012345.67", "12 345 678 901 234 567 890 123 456 789 012 345,67"},
    };
    NumberFormatter formatter = amountFormatter();
    for (const auto& c : cases) {
        EXPECT_EQ(formatter.stringFromDecimal(dec(c.value)), c.text) << c.value;
        EXPECT_EQ(formatter.decimalFromString(c.text), dec(c.value)) << c.text;
    }
}

TEST(NumberFormatter, RoundsToTwoDecimalsWithTheChosenMode) {
    struct Case {
        const char* value;
        Mode mode;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"2.345", Mode::Plain, "2,35"},   {"2.345", Mode::Bankers, "2,34"}, {"2.355", Mode::Bankers, "2,36"},
        {"-2.345", Mode::Plain, "-2,35"}, {"2.349", Mode::Down, "2,34"},    {"-2.341", Mode::Down, "-2,35"},
        {"2.341", Mode::Up, "2,35"},      {"-0.004", Mode::Plain, "0,00"},  {"-0.005", Mode::Plain, "-0,01"},
        // Beyond double precision: a binary detour would lose the last digit.
        {"0.12345678901234567890123456785", Mode::Plain, "0,12"},
        {"9007199254740993.005", Mode::Plain, "9 007 199 254 740 993,01"},
    };
    NumberFormatter formatter = amountFormatter();
    for (const auto& c : cases) {
        formatter.setRoundingMode(c.mode);
        EXPECT_EQ(formatter.stringFromDecimal(dec(c.value)), c.text) << c.value;
    }
}

TEST(NumberFormatter, KeepsTheLocaleSignsUnlessAskedForAscii) {
    // What ICU gives for Norwegian: no-break space grouping and U+2212 minus.
    NumberFormatter formatter("nb_NO", NumberFormatter::Style::Currency);
    formatter.setCurrencySymbol("");
    EXPECT_EQ(formatter.groupingSeparator(), kNbsp);
    EXPECT_EQ(formatter.stringFromDecimal(dec("-1234.5")), kMinus + "1" + kNbsp + "234,50");
    EXPECT_EQ(formatter.decimalFromString(kMinus + "1" + kNbsp + "234,50"), dec("-1234.5"));
    // Text typed with plain blanks and a hyphen is read as well.
    EXPECT_EQ(formatter.decimalFromString("-1 234,50"), dec("-1234.5"));

    formatter.setUsesAsciiSpaceAndMinus(true);
    EXPECT_EQ(formatter.groupingSeparator(), " ");
    EXPECT_EQ(formatter.stringFromDecimal(dec("-1234.5")), "-1 234,50");
}

TEST(NumberFormatter, MapsTheOddLocaleIdentifiers) {
    NumberFormatter norwegian("no_NB", NumberFormatter::Style::Currency);
    norwegian.setCurrencySymbol("");
    EXPECT_EQ(norwegian.localeIdentifier(), "no_NB");
    EXPECT_EQ(norwegian.stringFromDecimal(dec("1234.5")), "1" + kNbsp + "234,50");
    EXPECT_EQ(norwegian.minimumFractionDigits(), 2);
    EXPECT_EQ(norwegian.maximumFractionDigits(), 2);

    NumberFormatter english("en_EN");
    EXPECT_EQ(english.stringFromDecimal(dec("-1234567.8915")), "-1,234,567.892");
    EXPECT_EQ(english.decimalFromString("1,234.5"), dec("1234.5"));
}

TEST(NumberFormatter, AppliesGroupingAndFractionSettings) {
    NumberFormatter formatter = amountFormatter();
    formatter.setGroupingSeparator(".");
    EXPECT_EQ(formatter.stringFromDecimal(dec("1234567.8")), "1.234.567,80");
    formatter.setGroupingSeparator("");
    EXPECT_EQ(formatter.stringFromDecimal(dec("1234567.8")), "1234567,80");
    formatter.setGroupingSeparator(" ");
    formatter.setUsesGroupingSeparator(false);
    EXPECT_EQ(formatter.stringFromDecimal(dec("1234567.8")), "1234567,80");
    formatter.setUsesGroupingSeparator(true);

    formatter.setMinimumFractionDigits(0);
    formatter.setMaximumFractionDigits(0);
    EXPECT_EQ(formatter.stringFromDecimal(dec("1234.5")), "1 235");
    formatter.setMaximumFractionDigits(4);
    EXPECT_EQ(formatter.stringFromDecimal(dec("1234.56789")), "1 234,5679");
    EXPECT_EQ(formatter.stringFromDecimal(dec("1234")), "1 234");
    formatter.setMinimumFractionDigits(6);
    EXPECT_EQ(formatter.maximumFractionDigits(), 6);
    EXPECT_EQ(formatter.stringFromDecimal(dec("1.5")), "1,500000");

    NumberFormatter plain("en_US");
    plain.setUsesGroupingSeparator(false);
    plain.setMaximumFractionDigits(40);
    EXPECT_EQ(plain.stringFromDecimal(dec("12345678901234567890.123456789012345678")),
              "12345678901234567890.123456789012345678");
    EXPECT_EQ(plain.stringFromDecimal(Decimal::notANumber()), "NaN");
}

TEST(NumberFormatter, RefusesTextThatIsNotOneNumber) {
    NumberFormatter formatter = amountFormatter();
    for (const char* text : {"", "abc", "12abc", "1,2,3", " 5", "5 ", "1e3", "NaN", "\u221E", "--5", "\xFF\xFE"}) {
        EXPECT_FALSE(formatter.decimalFromString(text)) << text;
    }
    EXPECT_EQ(formatter.decimalFromString("1234,5"), dec("1234.5"));
    EXPECT_EQ(formatter.decimalFromString("0,01"), dec("0.01"));
}

TEST(NumberFormatter, RefusesSeparatorsOfAKindTheFormDoesNotUse) {
    // Blank grouping and a decimal comma: a full stop or an apostrophe is no separator here,
    // so "12.500" is not twelve thousand five hundred.
    NumberFormatter amounts = amountFormatter();
    for (const char* text : {"1.234", "12.500", "0.500", "1.234.567", "1.234,50", "1'234", "1\u2019234", "1\uFF0E5",
                             "1\u2024234"}) {
        EXPECT_FALSE(amounts.decimalFromString(text)) << text;
    }
    EXPECT_EQ(amounts.decimalFromString("12 500"), dec("12500"));
    EXPECT_EQ(amounts.decimalFromString("1" + kNbsp + "234,50"), dec("1234.5"));
    EXPECT_EQ(amounts.decimalFromString("0,500"), dec("0.5"));

    // With full stops for grouping, blanks are the foreign kind.
    amounts.setGroupingSeparator(".");
    EXPECT_EQ(amounts.decimalFromString("1.234,5"), dec("1234.5"));
    EXPECT_FALSE(amounts.decimalFromString("1 234,5"));

    NumberFormatter english("en_US");
    EXPECT_EQ(english.decimalFromString("1,234.5"), dec("1234.5"));
    for (const char* text : {"1 234.5", "1'234.5"}) EXPECT_FALSE(english.decimalFromString(text)) << text;
}

TEST(NumberFormatter, SeparateFormattersOnTwoThreadsKeepTheirOwnLocale) {
    auto work = [](const char* locale, std::vector<std::string>& out) {
        NumberFormatter formatter(locale);
        formatter.setMinimumFractionDigits(2);
        for (int i = 0; i < 500; ++i) {
            out.push_back(formatter.stringFromDecimal(Decimal(1234567 + i, -2)));
            formatter.decimalFromString(out.back());
        }
    };
    std::vector<std::string> norwegian, english;
    std::thread first(work, "nb_NO", std::ref(norwegian));
    std::thread second(work, "en_US", std::ref(english));
    first.join();
    second.join();
    ASSERT_EQ(norwegian.size(), 500u);
    ASSERT_EQ(english.size(), 500u);
    EXPECT_EQ(norwegian.front(), "12" + kNbsp + "345,67");
    EXPECT_EQ(english.front(), "12,345.67");
    EXPECT_EQ(norwegian.back(), "12" + kNbsp + "350,66");
    EXPECT_EQ(english.back(), "12,350.66");
}
