/*
 * Pins down how a core::Value built from different C++ types reports its kind, converts to
 * integer, truth value, decimal and double, compares with other values, and prints. The conversion
 * tests run tables of cases through the same accessors, where an empty optional means the
 * conversion must give nothing. Equality is checked across numeric kinds and through nested
 * containers. The printed form is compared as exact text, so a change to sorting, indentation or
 * number formatting shows up here. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"

using core::Decimal;
using core::Value;

namespace {

// Unwraps the parse result on the spot, so it suits only literals that are known to parse.
Decimal dec(const char* text) { return Decimal::fromString(text).value(); }

// The smallest object a Value can hold. Its class name is what the description test expects back
// as "<Thing>", and having no state of its own makes it useful for the identity check.
class Thing : public core::Object {
public:
    std::string className() const override { return "Thing"; }
};

}  // namespace

TEST(ValueKinds, EachConstructorGivesItsKind) {
    struct Case {
        Value value;
        Value::Kind kind;
    };
    const std::vector<Case> cases = {
        {Value(), Value::Kind::Null},
        {Value(nullptr), Value::Kind::Null},
        {Value(true), Value::Kind::Bool},
        {Value(42), Value::Kind::Integer},
        {Value(42u), Value::Kind::Integer},
        {Value(1.5), Value::Kind::Real},
        {Value(dec("1.25")), Value::Kind::Decimal},
        {Value::number("1.25"), Value::Kind::Number},
        {Value("text"), Value::Kind::String},
        {Value(core::Data{1, 2}), Value::Kind::Data},
        {Value(core::Date(10)), Value::Kind::Date},
        {Value(Value::Array{}), Value::Kind::Array},
        {Value(Value::Dictionary{}), Value::Kind::Dictionary},
        {Value(std::make_shared<Thing>()), Value::Kind::Object},
    };
    // The description is streamed only on a mismatch, to tell which row of the table failed.
    for (const auto& c : cases) EXPECT_EQ(c.value.kind(), c.kind) << c.value.description();
}

TEST(ValueNumbers, ConvertOnlyWhereExact) {
    struct Case {
        Value value;
        // An empty optional in these three columns is an expected result: the accessor must return
        // nothing. 2.5 has no integer form, for instance, but still counts as true and has the
        // decimal text "2.5".
        std::optional<std::int64_t> integer;
        std::optional<bool> boolean;
        std::optional<std::string> decimal;
    };
    const std::vector<Case> cases = {
        {Value(true), 1, true, "1"},
        {Value(0), 0, false, "0"},
        {Value(-7), -7, true, "-7"},
        {Value(3.0), 3, true, "3"},
        {Value(2.5), std::nullopt, true, "2.5"},
        {Value(0.1), std::nullopt, true, "0.1"},
        {Value(1e300), std::nullopt, true, std::nullopt},
        {Value(std::nan("")), std::nullopt, std::nullopt, std::nullopt},
        {Value(dec("12.00")), 12, true, "12"},
        {Value(dec("12.5")), std::nullopt, true, "12.5"},
        {Value(Decimal::notANumber()), std::nullopt, std::nullopt, "NaN"},
        {Value::number("250"), 250, true, "250"},
        {Value::number("1.5e3"), 1500, true, "1500"},
        {Value::number("-0.0"), 0, false, "0"},
        {Value::number("9223372036854775807"), std::numeric_limits<std::int64_t>::max(), true,
         "9223372036854775807"},
        {Value::number("-9223372036854775808"), std::numeric_limits<std::int64_t>::min(), true,
         "-9223372036854775808"},
        {Value::number("9223372036854775808"), std::nullopt, true, "9223372036854775808"},
        // 40 significant digits: more than a Decimal holds.
        {Value::number("1234567890123456789012345678901234567890"), std::nullopt, true, std::nullopt},
        {Value::number("abc"), std::nullopt, std::nullopt, std::nullopt},
        {Value("12"), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Puts the value's description into the failure messages below, since the rows carry no
        // name.
        SCOPED_TRACE(c.value.description());
        EXPECT_EQ(c.value.asInt64(), c.integer);
        EXPECT_EQ(c.value.asBool(), c.boolean);
        auto decimal = c.value.asDecimal();
        // Presence is compared first because the text check dereferences both sides. The two
        // not-a-number rows differ here: the double gives no decimal, while Decimal::notANumber()
        // gives one that prints as "NaN". A mismatch ends the whole test, so later rows are not
        // run.
        ASSERT_EQ(decimal.has_value(), c.decimal.has_value());
        if (decimal) {
            EXPECT_EQ(decimal->toString(), *c.decimal);
        }
    }
}

TEST(ValueNumbers, DoubleIsTheNearestForDecimalText) {
    EXPECT_EQ(Value::number("0.1").asDouble(), 0.1);
    EXPECT_EQ(Value(dec("1234.5")).asDouble(), 1234.5);
    EXPECT_EQ(Value(7).asDouble(), 7.0);
    // 1e400 is beyond the largest double, about 1.8e308, and must give an empty result instead of
    // infinity.
    EXPECT_FALSE(Value::number("1e400").asDouble());
    EXPECT_FALSE(Value("1").asDouble());
    // The same 40-digit text that has no decimal in the table above still has a double, rounded to
    // the nearest one.
    EXPECT_EQ(Value::number("1234567890123456789012345678901234567890").asDouble(), 1.2345678901234568e39);
}

TEST(ValueEquality, NumbersCompareByValueAcrossKinds) {
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(1), Value::number("1.000"));
    EXPECT_EQ(Value(0.1), Value(dec("0.1")));
    EXPECT_EQ(Value::number("1e2"), Value(100));
    // The same 40 digits, written plainly and with an exponent, are equal. The next pair differs
    // only in the last digit. Doubles of this size lie about 1.5e23 apart, so a comparison by way
    // of double would wrongly call that pair equal.
    EXPECT_EQ(Value::number("1234567890123456789012345678901234567890"),
              Value::number("1.234567890123456789012345678901234567890e39"));
    EXPECT_NE(Value::number("1234567890123456789012345678901234567890"),
              Value::number("1234567890123456789012345678901234567891"));
    // Unlike plain doubles, where NaN differs from itself, two NaN values count as equal.
    EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
    EXPECT_NE(Value(1), Value(2));

    // Truth values, strings and numbers stay apart.
    EXPECT_NE(Value(true), Value(1));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_NE(Value(), Value(0));
    EXPECT_NE(Value(""), Value());
}

TEST(ValueEquality, ContainersCompareDeeply) {
    Value a(Value::Dictionary{{"list", Value(Value::Array{Value(1), Value("x")})}, {"none", Value()}});
    // Differs from the first only in holding 1.0 for 1, so equality across numeric kinds must also
    // hold inside an array inside a dictionary.
    Value b(Value::Dictionary{{"list", Value(Value::Array{Value(1.0), Value("x")})}, {"none", Value()}});
    Value c(Value::Dictionary{{"list", Value(Value::Array{Value(1), Value("y")})}, {"none", Value()}});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The shorter array is a prefix of the longer one, so a comparison that stopped at the shorter
    // length would miss the difference.
    EXPECT_NE(Value(Value::Array{Value(1)}), Value(Value::Array{Value(1), Value(1)}));

    auto object = std::make_shared<Thing>();
    // Objects are equal here by identity: the same Thing twice matches, while two separate Things
    // do not, although nothing in them differs.
    EXPECT_EQ(Value(object), Value(object));
    EXPECT_NE(Value(object), Value(std::make_shared<Thing>()));
}

TEST(ValueDictionary, TellsAMissingKeyFromNull) {
    Value value(Value::Dictionary{{"present", Value()}, {"name", Value("Kari")}, {"count", Value(3)}});
    ASSERT_NE(value.find("present"), nullptr);
    EXPECT_TRUE(value.find("present")->isNull());
    EXPECT_EQ(value.find("absent"), nullptr);
    EXPECT_EQ(value.stringOr("name"), "Kari");
    // The key exists but holds a number. It is not turned into "3"; the fallback is returned, just
    // as for an absent key.
    EXPECT_EQ(value.stringOr("count", "none"), "none");
    EXPECT_EQ(value.stringOr("absent", "none"), "none");
    EXPECT_EQ(Value("not a dictionary").find("name"), nullptr);
}

TEST(ValueDescription, IsReadableAndStable) {
    // The keys are listed out of alphabetical order on purpose for the check below, which expects
    // them sorted.
    Value value(Value::Dictionary{
        {"amount", Value(dec("1234.50"))},
        {"flag", Value(true)},
        {"items", Value(Value::Array{Value(1), Value("two words"), Value::number("2.5e1")})},
        {"empty", Value(Value::Array{})},
        {"bytes", Value(core::Data{0xde, 0xad, 0xbe, 0xef, 0x01})},
        {"when", Value(core::Date(1'700'000'000))},
        {"nothing", Value()},
    });
    // Bytes are grouped by four, so five bytes print as "deadbeef 01". Nested levels indent by
    // four spaces, an empty array stays on one line, and a string with a space is quoted inside a
    // container but printed bare when it is the whole value.
    EXPECT_EQ(value.description(),
              "{\n"
              "    amount = 1234.5;\n"
              "    bytes = <deadbeef 01>;\n"
              "    empty = ();\n"
              "    flag = 1;\n"
              "    items = (\n"
              "        1,\n"
              "        \"two words\",\n"
              "        25\n"
              "    );\n"
              "    nothing = <null>;\n"
              "    when = 2023-11-14 22:13:20 +0000;\n"
              "}");
    EXPECT_EQ(Value("plain text").description(), "plain text");
    EXPECT_EQ(Value(1234.5).description(), "1234.5");
    EXPECT_EQ(Value(1e20).description(), "100000000000000000000");
    EXPECT_EQ(Value::number("1234.50").description(), "1234.5");
    EXPECT_EQ(Value::number("-1.5e-3").description(), "-0.0015");
    EXPECT_EQ(Value(std::make_shared<Thing>()).description(), "<Thing>");
}
