/*
 * Checks the printf-like formatter, which takes typed arguments and also knows %@ for values in
 * their own form. Correct formats must give the exact text and leave the log empty; LogCapture
 * collects the lines for that. Mismatched formats go through formatArguments with a list built by
 * hand, and must give readable text plus one log line. Decimals, Value and shared objects are
 * covered as arguments too.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "core/Decimal.h"
#include "core/Format.h"
#include "core/Log.h"

namespace {

using core::format;

TEST(Format, SpecifiersWithMatchingArguments) {
    core::LogCapture log;
    EXPECT_EQ(format("%@ %@", "Ola", std::string("Nordmann")), "Ola Nordmann");
    EXPECT_EQ(format("%d/%i/%ld/%lld/%u", -5, 6, 7L, -8LL, 9u), "-5/6/7/-8/9");
    EXPECT_EQ(format("%llu", 18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(format("%s!", "hei"), "hei!");
    // Doubles round from their binary value: 12.25 is an exact tie and goes to the even digit,
    // 12.2, while -0.004 keeps its sign as -0.00.
    EXPECT_EQ(format("%f|%1.2f|%.2f|%0.3f|%1.1f km", 1.5, 2.345, -0.004, 1.0, 12.25), "1.500000|2.35|-0.00|1.000|12.2 km");
    EXPECT_EQ(format("100%% of %d", 3), "100% of 3");
    // The text splits into %%, %0.1f and a literal f, which gives a percent sign, 12.3 and f.
    EXPECT_EQ(format("%%%0.1ff", 12.34), "%12.3f");
    EXPECT_EQ(format("%x %X %#x %o", 255, 255, 255, 8), "ff FF 0xff 10");
    EXPECT_EQ(format("%5d|%-5d|%05d|%+d|% d", 42, 42, -42, 42, 42), "   42|42   |-0042|+42| 42");
    EXPECT_EQ(format("%6.2f|%-7.1f|%08.3f", 3.14159, 2.0, -1.5), "  3.14|2.0    |-001.500");
    EXPECT_EQ(format("%.3d", 7), "007");
    EXPECT_EQ(format("%e %g %G", 12345.678, 0.0001, 1e20), "1.234568e+04 0.0001 1E+20");
    // Width and precision count characters, not UTF-8 bytes: the two-byte letter gets two spaces
    // to fill a width of 3, and .2 keeps two whole letters.
    EXPECT_EQ(format("%3@|%-4s|%.2s", "\u00e6", "\u00f8", "\u00e6\u00f8\u00e5"), "  \u00e6|\u00f8   |\u00e6\u00f8");
    EXPECT_EQ(format("tel://%@", "+4791234567"), "tel://+4791234567");
    EXPECT_EQ(format("%@%@", "Currency", "Calc"), "CurrencyCalc");
    EXPECT_EQ(format("no specifiers"), "no specifiers");
    EXPECT_TRUE(log.lines().empty());
}

TEST(Format, PositionalArguments) {
    core::LogCapture log;
    EXPECT_EQ(format("%2$@ %1$@", "first", "second"), "second first");
    // Using one argument twice is fine, and it leaves none unused to be logged.
    EXPECT_EQ(format("%1$@, %1$@ and %2$d", "again", 2), "again, again and 2");
    EXPECT_TRUE(log.lines().empty());
}

TEST(Format, ArgumentKinds) {
    EXPECT_EQ(format("%@ %@ %@ %@", 12, 2.5, true, -3LL), "12 2.5 1 -3");
    EXPECT_EQ(format("%@", 0.1), "0.1");
    EXPECT_EQ(format("%@", static_cast<const char*>(nullptr)), "(null)");
    // A negative number is reinterpreted at the width of its own type, so the int gives 8 hex
    // digits and the long 16.
    EXPECT_EQ(format("%u %x %lx", -1, -1, -1L), "4294967295 ffffffff ffffffffffffffff");
    EXPECT_EQ(format("%f %f", std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::quiet_NaN()),
              "inf -nan");
}

TEST(Format, DecimalsAreWrittenExactly) {
    // These 22 digits are more than a double can hold, so a conversion on the way would change the
    // output.
    const auto amount = *core::Decimal::fromString("1234567890123456789.125");
    EXPECT_EQ(format("%@", amount), "1234567890123456789.125");
    EXPECT_EQ(format("%.2f", amount), "1234567890123456789.13");  // half away from zero, no binary detour
    // Ties move away from zero here, so 2.25 gives 2.3 where a double would give 2.2. A result of
    // zero loses its minus sign: -0.4 becomes 0.
    EXPECT_EQ(format("%.2f|%1.1f|%.0f", *core::Decimal::fromString("-0.125"), *core::Decimal::fromString("2.25"),
                     *core::Decimal::fromString("-0.4")),
              "-0.13|2.3|0");
    EXPECT_EQ(format("%f", core::Decimal(3)), "3.000000");
    EXPECT_EQ(format("%8.2f|%-8.2f|", core::Decimal(-5), core::Decimal(5)), "   -5.00|5.00    |");
    EXPECT_EQ(format("%d", core::Decimal(42)), "42");
    EXPECT_EQ(format("%f", core::Decimal::notANumber()), "nan");
}

TEST(Format, NumbersIgnoreTheProcessLocale) {
    // The name is copied because a later setlocale call may overwrite the returned text.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // A failed setlocale changes nothing, so skipping here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "nb_NO.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    EXPECT_EQ(format("%.2f", 1.5), "1.50");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Localized texts are formats from string tables; a wrong translation must not crash
// or read memory, and the mistake shows up in the log (with the format, not the values).
TEST(Format, MismatchesAreSafeReadableAndLogged) {
    struct Case { std::string format; std::vector<core::FormatArgument> arguments; std::string expected; std::string logged; };
    // A specifier without an argument, or an unknown one, stays in the text as written, and an
    // argument of the wrong kind is written in its own form. In the last row the huge width is cut
    // so that the field is 1024 characters: 1023 spaces and the digit.
    const std::vector<Case> cases = {
        {"%@ har betalt %@", {"Kari"}, "Kari har betalt %@", "no argument for %@"},
        {"%d kr", {}, "%d kr", "no argument for %d"},
        {"%2$@ og %3$@", {"a", "b"}, "b og %3$@", "no argument for %3$@"},
        {"Sum: %d", {"tusen"}, "Sum: tusen", "argument 1 does not fit %d"},
        {"%s", {12}, "12", "argument 1 does not fit %s"},
        {"%d", {2.5}, "2.5", "argument 1 does not fit %d"},
        {"%.1f", {7}, "7.0", "argument 1 does not fit %.1f"},
        {"%d", {*core::Decimal::fromString("1.5")}, "1.5", "argument 1 does not fit %d"},
        {"Hei %@", {"Ola", "Kari"}, "Hei Ola", "1 argument(s) unused"},
        {"50% rabatt", {}, "50% rabatt", "unknown specifier"},
        {"%n%p%*d", {1}, "%n%p%*d", "unknown specifier"},
        {"trailing %", {}, "trailing %", "unknown specifier"},
        {"%l", {1}, "%l", "unknown specifier"},
        {"%99999999d|", {1}, std::string(1023, ' ') + "1|", "cut"},
    };
    // A fresh capture for each case keeps the count at exactly one line, even where one format
    // holds several unknown specifiers.
    for (const auto& c : cases) {
        core::LogCapture log;
        EXPECT_EQ(core::formatArguments(c.format, c.arguments), c.expected) << c.format;
        ASSERT_EQ(log.lines().size(), 1u) << c.format;
        EXPECT_TRUE(log.contains(c.logged)) << c.format << " logged " << log.lines().front();
        EXPECT_TRUE(log.contains("\"" + c.format + "\"")) << c.format;
    }
}

TEST(Format, ArgumentTextIsNeverReadAsAFormat) {
    core::LogCapture log;
    // Inserted text is not scanned again, so its percent signs come out unchanged and take no
    // arguments.
    EXPECT_EQ(format("Oppgjør: %@", "%@ %d %s %n 100%"), "Oppgjør: %@ %d %s %n 100%");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace

namespace {

TEST(Format, ValuesAndObjectsAsArguments) {
    // The class overrides only className(), which is the name shown between the angle brackets
    // below.
    class Named : public core::Object {
    public:
        std::string className() const override { return "Named"; }
    };
    core::LogCapture log;
    // A Value is formatted by what it holds: the double 2.25 rounds to 2.2, and the decimal 0.30
    // is written without its trailing zero.
    EXPECT_EQ(core::format("%@|%d|%.1f|%@", core::Value("tekst"), core::Value(5), core::Value(2.25),
                           core::Value(*core::Decimal::fromString("0.30"))),
              "tekst|5|2.2|0.3");
    // An empty pointer prints (null), just as a null C string does.
    EXPECT_EQ(core::format("%@ %@", std::make_shared<Named>(), std::shared_ptr<Named>()), "<Named> (null)");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
