/*
 * Checks a decimal number type with a sign, a coefficient of up to 38 digits and a power of ten
 * from -128 to 127. The tests go from text to comparison, integer conversion, arithmetic and
 * rounding, and end with an amount split into shares. Many values enter through dec and are
 * compared as numbers, or as text where the printed form matters. Operations report through an
 * optional status pointer: lost digits still give a rounded value, while overflow, underflow,
 * division by zero and NaN operands give NaN.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Decimal.h"

using core::Decimal;
using Mode = Decimal::RoundingMode;
using Status = Decimal::Status;

namespace {

// Unparsable text fails the test here but returns NaN, so the caller goes on without reading an
// empty optional.
Decimal dec(const char* text) {
    auto value = Decimal::fromString(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Decimal::notANumber());
}

// The largest coefficient that is kept exactly; one more takes 39 digits and forces rescaling or
// rounding.
const std::string k38Nines(38, '9');

}  // namespace

TEST(DecimalText, ParsesAndPrintsShortestPlainText) {
    struct Case {
        const char* input;
        const char* printed;
    };
    // Printed text has no exponent, no trailing zeros after the point and no negative zero. In the
    // longest cases the 39th digit decides the rounding: an ending of 6785 becomes 6790.
    const std::vector<Case> cases = {
        {"0", "0"},
        {"-0", "0"},
        {"0.000", "0"},
        {"1.50", "1.5"},
        {"-0.25", "-0.25"},
        {"+7", "7"},
        {"007.0100", "7.01"},
        {".5", "0.5"},
        {"5.", "5"},
        {"1e-3", "0.001"},
        {"1.5E2", "150"},
        {"12e+1", "120"},
        {"1000", "1000"},
        {"NaN", "NaN"},
        {"0.00000000000000000000000000000000000001", "0.00000000000000000000000000000000000001"},
        {"12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
        // Either side of the widest coefficient that fits 64 bits.
        {"-184467440737.09551615", "-184467440737.09551615"},
        {"18446744073709551616e-3", "18446744073709551.616"},
        // Beyond 38 significant digits the value is rounded half away from zero.
        {"123456789012345678901234567890123456785", "123456789012345678901234567890123456790"},
        {"1.00000000000000000000000000000000000000000001", "1"},
        {"99999999999999999999999999999999999999.5", "100000000000000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        auto value = Decimal::fromString(c.input);
        ASSERT_TRUE(value) << c.input;
        EXPECT_EQ(value->toString(), c.printed) << c.input;
    }
    EXPECT_EQ(dec("1e127").toString(), "1" + std::string(127, '0'));
    // The smallest positive value, 128 places after the point: 127 zeros and a 1.
    EXPECT_EQ(dec("1e-128").toString(), "0." + std::string(127, '0') + "1");
}

TEST(DecimalText, RejectsAnythingButPlainNumbers) {
    // The whole text has to be a number: no blanks, no decimal comma, no unit after it. NaN is
    // read above but nan is not, so case matters.
    for (const char* text : {"", "-", "+", ".", "1..2", "1.2.3", "1,5", " 1", "1 ", "1e", "1e+", "e5", "0x10", "nan",
                             "inf", "1.5kr", "--1", "1e200", "1e-200"}) {
        EXPECT_FALSE(Decimal::fromString(text)) << '"' << text << '"';
    }
    // The view holds three characters with a NUL in the middle; a reader that stopped at the NUL
    // would accept the 1. The literal is split so that the 2 is not taken into the octal escape.
    EXPECT_FALSE(Decimal::fromString(std::string_view("1\0" "2", 3)));
}

TEST(DecimalText, ShortTextsReadAsTheirLongForms) {
    // Up to 18 significant digits without an exponent are read the short way; with "e0"
    // the same number is read the long way.
    const std::string fraction128 = "0." + std::string(127, '0');
    // The list straddles the 18-digit limit: eighteen nines are read the short way, while
    // 1234567890123456789 has nineteen digits. After 127 zeros a 1 gives 10^-128, the lowest
    // place, and 01 goes one place below it.
    for (const std::string& text :
         std::vector<std::string>{"100.10", "-0.5", "+7", "0", "-0", "007.0100", ".5", "5.", "1200.00",
                                  "999999999999999999", "-123456789.123456789", "0.000000000000000001",
                                  "1234567890123456789", "12345678901234567890.5", fraction128 + "1", fraction128 + "01",
                                  fraction128 + "05", "0.00000000000000000000000000000000000000000000000000001"}) {
        auto shortForm = Decimal::fromString(text);
        auto longForm = Decimal::fromString(text + "e0");
        // Both forms may refuse a text, but then they have to refuse it together.
        ASSERT_EQ(shortForm.has_value(), longForm.has_value()) << text;
        if (!shortForm) continue;
        EXPECT_EQ(shortForm->toString(), longForm->toString()) << text;
        // Equal text could hide different inner forms, such as 12 with exponent 2 against 1200
        // with exponent 0, so the exponent is compared too.
        EXPECT_EQ(shortForm->exponent(), longForm->exponent()) << text;
        EXPECT_EQ(shortForm->isNegative(), longForm->isNegative()) << text;
    }
}

TEST(DecimalText, LongDigitRunsWithLargeExponentsReadExactlyOrNotAtAll) {
    const std::string zeros(999'999, '0');
    // 10^-1000000 times 10^1000001, and 10^999999 times 10^-1000005.
    EXPECT_EQ(Decimal::fromString("0." + zeros + "1e1000001"), dec("10"));
    EXPECT_EQ(Decimal::fromString("1" + zeros + "e-1000005"), dec("0.000001"));
    EXPECT_EQ(Decimal::fromString("1" + zeros + "e-999999"), dec("1"));
    // Out of range however the digits shift the point.
    for (const std::string& text :
         std::vector<std::string>{"1" + zeros + "e-1000200", "0." + zeros + "1e999000", "1e99999999999999999999",
                                  "1e-99999999999999999999", "0." + zeros + "1e-99999999999999999999"}) {
        // The digits alone can shift the point by a million places, so the combined power decides:
        // 10^999999 with e-1000200 is 10^-201. Twenty nines do not fit a 64-bit exponent and must
        // not wrap into range. The message prints only the size because some of these texts have a
        // million characters.
        EXPECT_FALSE(Decimal::fromString(text)) << text.size();
    }
    // Zero has no magnitude to overflow, so it is read whatever the exponent.
    EXPECT_EQ(Decimal::fromString("0e99999999999999999999"), dec("0"));
    EXPECT_EQ(Decimal::fromString("0." + zeros + "e-99999999999999999999"), dec("0"));
}

TEST(DecimalCompare, OrdersNumericallyWithNaNBelowEverything) {
    EXPECT_EQ(dec("1.0"), Decimal(1));
    EXPECT_EQ(Decimal(15, -1), dec("1.5"));
    // The arguments are a coefficient, a power of ten and an optional negative flag: 15 and -1
    // make 1.5. A zero with the flag set becomes plain zero.
    EXPECT_EQ(Decimal(-15, -1), dec("-1.5"));
    EXPECT_EQ(Decimal(15, -1, true), dec("-1.5"));
    EXPECT_EQ(Decimal(0, 5, true), Decimal::zero());
    EXPECT_FALSE(Decimal(0, 5, true).isNegative());

    // Each is strictly below the next.
    const std::vector<Decimal> ascending = {
        Decimal::notANumber(), dec("-1e127"), dec("-100.11"), dec("-100.1"), dec("-100"), dec("-99.99"), dec("-1"),
        dec("-0.001"), Decimal::zero(), dec("1e-128"), dec("0.000000000000000001"), dec("0.001"), dec("0.01"),
        dec("0.999"), dec("0.999999999999999999"), Decimal::one(), dec("1.0000000000000000000000000000000000001"),
        dec("9"), dec("10"), dec("100.1"), dec("100.11"), dec("999999999999999999"), dec("1e18"),
        dec("1000000000000000001"), dec("1e19"), dec(("9" + k38Nines.substr(1)).c_str()), dec("1e127")};
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            // Each pair is compared both ways and each value with itself, so the result has to
            // match the order of the indices, including equality on the diagonal.
            EXPECT_EQ(ascending[i] <=> ascending[j], i <=> j)
                << ascending[i].toString() << " vs " << ascending[j].toString();
        }
    }
    // Unlike a floating-point NaN, this one equals itself, which lets it take a fixed place in an
    // ordering.
    EXPECT_EQ(Decimal::notANumber(), Decimal::notANumber());
    EXPECT_NE(Decimal::notANumber(), Decimal::zero());
}

TEST(DecimalIntegers, ConvertBothWays) {
    EXPECT_EQ(Decimal(INT64_MAX).toString(), "9223372036854775807");
    // The magnitude is one more than INT64_MAX, so it cannot be had by negating the value as a
    // signed 64-bit integer.
    EXPECT_EQ(Decimal(INT64_MIN).toString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(INT64_MIN, 2).toString(), "-922337203685477580800");
    EXPECT_EQ(Decimal(25, -1, true).toString(), "-2.5");

    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // The fraction is cut off toward zero, so -2.9 gives -2. Values out of range give nullopt and
    // are not clamped; the negative side reaches one further than the positive.
    const std::vector<Case> cases = {
        {"0", 0},
        {"2.9", 2},
        {"-2.9", -2},
        {"0.0001", 0},
        {"1e18", 1'000'000'000'000'000'000},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"1e30", std::nullopt},
        {"NaN", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(dec(c.text).toInt64(), c.value) << c.text;
}

TEST(DecimalArithmetic, AddAndSubtractExactly) {
    struct Case {
        std::string a;
        std::string b;
        std::string sum;
        std::string difference;
    };
    const std::string big = k38Nines;
    const std::string tenTo38 = "1" + std::string(38, '0');
    // 1e10 and 1e-10 lie 20 places apart, so their sum needs 21 digits, well within 38, and
    // nothing is rounded.
    const std::vector<Case> cases = {
        {"0.1", "0.2", "0.3", "-0.1"},
        {"1", "-1", "0", "2"},
        {"-0.75", "0.25", "-0.5", "-1"},
        {"1e10", "1e-10", "10000000000.0000000001", "9999999999.9999999999"},
        {"0.99999999999999999999999999999999999999", "0.00000000000000000000000000000000000001", "1",
         "0.99999999999999999999999999999999999998"},
        // A 38-digit carry: the coefficient grows to 39 digits and is rescaled exactly.
        {big, "1", tenTo38, big.substr(0, 37) + "8"},
    };
    for (const auto& c : cases) {
        // Starts as a value the test does not expect, so the check below also proves that add
        // wrote the status.
        Status status = Status::NaN;
        EXPECT_EQ(dec(c.a.c_str()).add(dec(c.b.c_str()), &status).toString(), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(status, Status::Ok);
        EXPECT_EQ(dec(c.a.c_str()).subtract(dec(c.b.c_str())).toString(), c.difference) << c.a << " - " << c.b;
    }
}

TEST(DecimalArithmetic, ReportsLossOfPrecisionAndRoundsHalfAwayFromZero) {
    struct Case {
        std::string a;
        std::string b;
        std::string sum;
        Status status;
    };
    // The exact result is what gets rounded: 1e38 - 0.56 is 38 nines and .44, which goes down to
    // the nines, while 1e38 - 0.49999 leaves .50001 and goes back up to 1e38. Even 1e-100 against
    // 1e100 has to report the loss.
    const std::vector<Case> cases = {
        {"0.1", "0.2", "0.3", Status::Ok},
        {"1e37", "-0.5", "9999999999999999999999999999999999999.5", Status::Ok},
        // 39 digits: the last digit 5 rounds away from zero.
        {"1e37", "0.5", "10000000000000000000000000000000000001", Status::LossOfPrecision},
        {"-1e37", "-0.5", "-10000000000000000000000000000000000001", Status::LossOfPrecision},
        {"1e37", "0.4", "1e37", Status::LossOfPrecision},
        // Far apart operands: the small one only decides the rounding.
        {"1e20", "1e-20", "1e20", Status::LossOfPrecision},
        {"1e100", "-1e-100", "1e100", Status::LossOfPrecision},
        {"1e37", "-1e-100", "1e37", Status::LossOfPrecision},
        {"1e38", "-0.56", k38Nines, Status::LossOfPrecision},
        {"1e38", "-0.50000001", k38Nines, Status::LossOfPrecision},
        {"1e38", "-0.49999", "1e38", Status::LossOfPrecision},
        {"-1e38", "0.49999", "-1e38", Status::LossOfPrecision},
        {"-1", "-1e-128", "-1", Status::LossOfPrecision},
    };
    for (const auto& c : cases) {
        Status status = Status::NaN;
        EXPECT_EQ(dec(c.a.c_str()).add(dec(c.b.c_str()), &status), dec(c.sum.c_str())) << c.a << " + " << c.b;
        EXPECT_EQ(status, c.status) << c.a << " + " << c.b;
        EXPECT_EQ(dec(c.b.c_str()).add(dec(c.a.c_str())), dec(c.sum.c_str())) << c.b << " + " << c.a;
    }
}

TEST(DecimalArithmetic, MultipliesExactlyThroughAWideProduct) {
    struct Case {
        std::string a;
        std::string b;
        std::string product;
    };
    // The full product decides the rounding: 38 nines squared is 10^76 - 2*10^38 + 1, whose first
    // 38 digits are 37 nines and an 8. Nineteen nines squared has just 38 digits and stays exact.
    const std::vector<Case> cases = {
        {"0.1", "0.1", "0.01"},
        {"-2.5", "4", "-10"},
        {"-2.5", "-0.4", "1"},
        {"0", "-5", "0"},
        {"1234567890.123456789", "1000", "1234567890123.456789"},
        {"9999999999999999999", "9999999999999999999", "99999999999999999980000000000000000001"},
        // 76-digit product, rounded to 38 digits.
        {k38Nines, k38Nines, "99999999999999999999999999999999999998" + std::string(38, '0')},
        {"12345678901234567890123456789012345678", "0.5", "6172839450617283945061728394506172839"},
        {"1e-64", "1e-64", "1e-128"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dec(c.a.c_str()).multiply(dec(c.b.c_str())).toString(), dec(c.product.c_str()).toString())
            << c.a << " * " << c.b;
}

TEST(DecimalArithmetic, DividesTo38DigitsWithTheRequestedRounding) {
    struct Case {
        const char* a;
        const char* b;
        Mode mode;
        const char* quotient;
    };
    // Plain rounds to the nearest digit, Down goes toward minus infinity and Up toward plus
    // infinity, so for -2/3 Down ends in 7 and Up in 6. The limit is 38 significant digits, not
    // decimals: 100/3 keeps two digits before the point and 36 after.
    const std::vector<Case> cases = {
        {"1", "4", Mode::Plain, "0.25"},
        {"-10", "4", Mode::Plain, "-2.5"},
        {"1", "3", Mode::Plain, "0.33333333333333333333333333333333333333"},
        {"2", "3", Mode::Plain, "0.66666666666666666666666666666666666667"},
        {"2", "3", Mode::Down, "0.66666666666666666666666666666666666666"},
        {"-2", "3", Mode::Plain, "-0.66666666666666666666666666666666666667"},
        {"-2", "3", Mode::Down, "-0.66666666666666666666666666666666666667"},
        {"-2", "3", Mode::Up, "-0.66666666666666666666666666666666666666"},
        {"1", "3", Mode::Up, "0.33333333333333333333333333333333333334"},
        {"100", "3", Mode::Plain, "33.333333333333333333333333333333333333"},
        {"1", "7", Mode::Plain, "0.14285714285714285714285714285714285714"},
        {"1", k38Nines.c_str(), Mode::Plain, "1e-38"},
        {"1", "9999999999999999999", Mode::Plain, "1.0000000000000000001e-19"},
        {"0", "7", Mode::Plain, "0"},
        {"1e-100", "1e27", Mode::Plain, "1e-127"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dec(c.a).divide(dec(c.b), nullptr, c.mode), dec(c.quotient)) << c.a << " / " << c.b;
    }
    Status status = Status::Ok;
    EXPECT_EQ(Decimal(1).divide(Decimal(4), &status).toString(), "0.25");
    EXPECT_EQ(status, Status::Ok);
    Decimal(1).divide(Decimal(3), &status);
    EXPECT_EQ(status, Status::LossOfPrecision);
}

TEST(DecimalArithmetic, ReportsOverflowUnderflowDivisionByZeroAndNaN) {
    struct Case {
        const char* name;
        // A plain function pointer, which lambdas without captures convert to; k38Nines can be
        // used in them because it has namespace scope.
        Decimal (*operation)(Status*);
        Status status;
    };
    // A value can exceed 1e127 while its coefficient has room: 1e164 is 10^37 times 10^127, but
    // 1e165 would need a 39th digit. A result that is too small, such as 1e-129, becomes NaN and
    // not zero, and zero by zero counts as division by zero.
    const std::vector<Case> cases = {
        {"overflow by multiply", [](Status* s) { return dec("1e100").multiply(dec("1e100"), s); }, Status::Overflow},
        {"overflow by add", [](Status* s) { return dec(("9" + k38Nines.substr(1) + "e127").c_str()).add(dec("1e127"), s); },
         Status::Overflow},
        {"overflow by divide", [](Status* s) { return dec("1e100").divide(dec("1e-100"), s); }, Status::Overflow},
        {"overflow by power", [](Status* s) { return Decimal(1).multiplyByPowerOf10(165, s); }, Status::Overflow},
        {"underflow by multiply", [](Status* s) { return dec("1e-100").multiply(dec("1e-100"), s); },
         Status::Underflow},
        {"underflow by divide", [](Status* s) { return dec("1e-100").divide(dec("1e100"), s); }, Status::Underflow},
        {"underflow by power", [](Status* s) { return Decimal(1).multiplyByPowerOf10(-129, s); }, Status::Underflow},
        {"divide by zero", [](Status* s) { return Decimal(1).divide(Decimal(), s); }, Status::DivideByZero},
        {"zero by zero", [](Status* s) { return Decimal().divide(Decimal(), s); }, Status::DivideByZero},
        {"NaN plus", [](Status* s) { return Decimal::notANumber().add(Decimal(1), s); }, Status::NaN},
        {"minus NaN", [](Status* s) { return Decimal(1).subtract(Decimal::notANumber(), s); }, Status::NaN},
        {"NaN times", [](Status* s) { return Decimal(0).multiply(Decimal::notANumber(), s); }, Status::NaN},
        {"NaN divided", [](Status* s) { return Decimal::notANumber().divide(Decimal(1), s); }, Status::NaN},
        {"NaN rounded", [](Status* s) { return Decimal::notANumber().rounded(2, Mode::Plain, s); }, Status::NaN},
        {"rounded past the top", [](Status* s) { return dec("6e164").rounded(-165, Mode::Plain, s); },
         Status::Overflow},
    };
    for (const auto& c : cases) {
        Status status = Status::Ok;
        EXPECT_TRUE(c.operation(&status).isNaN()) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
        // The status pointer may be null; the result is still NaN.
        EXPECT_TRUE(c.operation(nullptr).isNaN()) << c.name;
    }
    // Just inside the range is exact: the largest value is 38 nines times 10^127.
    Status status = Status::NaN;
    EXPECT_EQ(Decimal(1).multiplyByPowerOf10(164, &status).toString(), "1" + std::string(164, '0'));
    EXPECT_EQ(status, Status::Ok);
    EXPECT_EQ(dec("1e127").add(dec("1e127"), &status), dec("2e127"));
    EXPECT_EQ(status, Status::Ok);
    EXPECT_EQ(dec("1e100").multiply(dec("1e27"), &status), dec("1e127"));
    EXPECT_EQ(status, Status::Ok);
    EXPECT_EQ(dec("1e90").multiply(dec("1e37"), &status).toString(), "1" + std::string(127, '0'));
    // The power 137 is above 127, so ten places have to move into the coefficient: 10^10 times
    // 10^127.
    EXPECT_EQ(dec("1e100").multiply(dec("1e37")).toString(), "1" + std::string(137, '0'));
    EXPECT_EQ(dec("1e-100").multiply(dec("1e-28")).toString(), "0." + std::string(127, '0') + "1");
}

TEST(DecimalArithmetic, MultipliesByPowersOfTen) {
    EXPECT_EQ(dec("1.25").multiplyByPowerOf10(2), Decimal(125));
    EXPECT_EQ(dec("-1.25").multiplyByPowerOf10(-3), dec("-0.00125"));
    // Zero stays zero for a shift far outside the range, where 1 would overflow.
    EXPECT_EQ(Decimal(0).multiplyByPowerOf10(1000), Decimal(0));
    EXPECT_EQ(dec("12e-5").multiplyByPowerOf10(5), Decimal(12));
}

TEST(DecimalRounding, RoundsToAScaleInEveryMode) {
    struct Case {
        const char* value;
        int scale;
        const char* plain;
        const char* down;
        const char* up;
        const char* bankers;
    };
    // The scale counts decimals, and a negative one rounds left of the point: 1250 at -2 is a tie
    // between 1200 and 1300, and Bankers takes 1200 because 12 is even. A tie needs an exact half,
    // so 2.3451 goes to 2.35. A scale finer than the value, as in the last case, changes nothing.
    const std::vector<Case> cases = {
        {"2.345", 2, "2.35", "2.34", "2.35", "2.34"},
        {"2.355", 2, "2.36", "2.35", "2.36", "2.36"},
        {"-2.345", 2, "-2.35", "-2.35", "-2.34", "-2.34"},
        {"2.3451", 2, "2.35", "2.34", "2.35", "2.35"},
        {"2.344", 2, "2.34", "2.34", "2.35", "2.34"},
        {"-2.344", 2, "-2.34", "-2.35", "-2.34", "-2.34"},
        {"2.5", 0, "3", "2", "3", "2"},
        {"3.5", 0, "4", "3", "4", "4"},
        {"-0.5", 0, "-1", "-1", "0", "0"},
        {"0.004", 2, "0", "0", "0.01", "0"},
        {"-0.004", 2, "0", "-0.01", "0", "0"},
        {"1.5", 2, "1.5", "1.5", "1.5", "1.5"},
        {"1250", -2, "1300", "1200", "1300", "1200"},
        {"99.995", 2, "100", "99.99", "100", "100"},
        {"0.33333333333333333333333333333333333333", 5, "0.33333", "0.33333", "0.33334", "0.33333"},
        {"1e-128", 2, "0", "0", "0.01", "0"},
        {"-1e-128", 200, "-1e-128", "-1e-128", "-1e-128", "-1e-128"},
    };
    for (const auto& c : cases) {
        const std::pair<Mode, const char*> expected[] = {
            {Mode::Plain, c.plain}, {Mode::Down, c.down}, {Mode::Up, c.up}, {Mode::Bankers, c.bankers}};
        for (auto [mode, text] : expected) {
            Status status = Status::NaN;
            EXPECT_EQ(dec(c.value).rounded(c.scale, mode, &status), dec(text))
                << c.value << " to " << c.scale << " mode " << static_cast<int>(mode);
            // Unlike add and divide, rounded reports Ok even when it drops digits.
            EXPECT_EQ(status, Status::Ok);
        }
    }
}

TEST(DecimalArithmetic, SplitsAnAmountIntoSharesThatSumToZero) {
    // Every sharer but the payer owes -S; the payer is given the negated running sum.
    const Decimal amount(100);
    // The 38 digits are 33 before the point and 36 threes after it; three times that falls short
    // of 100 by 10^-36.
    const Decimal share = amount.divide(Decimal(3));
    EXPECT_EQ(share.toString(), "33.333333333333333333333333333333333333");
    EXPECT_EQ(amount.subtract(share.multiply(Decimal(3))).toString(), "0.000000000000000000000000000000000001");

    std::vector<Decimal> shares = {share.negated(), share.negated()};
    // A default-made Decimal is zero, so it can start a sum.
    Decimal running;
    for (const Decimal& s : shares) running = running + s;
    // Taking 100 minus the share instead would end in 7, not 6, and leave a total of 10^-36.
    shares.push_back(running.negated());
    EXPECT_EQ(shares.back().toString(), "66.666666666666666666666666666666666666");

    Decimal total;
    for (const Decimal& s : shares) total = total + s;
    EXPECT_TRUE(total.isZero());
    EXPECT_EQ(total, Decimal::zero());
}
