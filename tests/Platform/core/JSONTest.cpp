#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/JSON.h"
#include "support/ResultTesting.h"

using core::JSON;
using core::Value;

namespace {

const char* const k40Digits = "1234567890123456789012345678901234567890";

}  // namespace

TEST(JSON, RoundTripsEveryKindItCanHold) {
    Value original(Value::Dictionary{
        {"null", Value()},
        {"bool", Value(Value::Array{Value(true), Value(false)})},
        {"integer", Value(-42)},
        {"real", Value(0.1)},
        {"decimal", Value(core::Decimal::fromString("-1234.56").value())},
        {"big", Value::number(k40Digits)},
        {"fraction", Value::number("0.1234567890123456789012345678901234567890")},
        {"string", Value("quote \" backslash \\ newline \n ø \u20ac \U0001F600 \x01")},
        {"array", Value(Value::Array{Value(1), Value(Value::Array{}), Value(Value::Dictionary{})})},
        {"dict", Value(Value::Dictionary{{"inner", Value("x")}})},
    });
    auto text = JSON::write(original);
    ASSERT_TRUE(text) << testsupport::errorText(text);
    auto read = JSON::read(*text);
    ASSERT_TRUE(read) << testsupport::errorText(read) << "\n" << *text;
    EXPECT_EQ(*read, original) << *text;
    EXPECT_EQ(*read->find("big")->numberText(), k40Digits);
    EXPECT_EQ(JSON::write(*read), text);
}

TEST(JSON, KeepsEachNumbersText) {
    auto value = JSON::read(std::string("[1234.5, 250, -0.10, 1E3, ") + k40Digits + ", 18446744073709551615, -9223372036854775808]");
    ASSERT_TRUE(value);
    std::vector<std::string> texts;
    for (const Value& item : *value->asArray()) {
        ASSERT_EQ(item.kind(), Value::Kind::Number);
        texts.push_back(*item.numberText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1234.5", "250", "-0.10", "1E3", k40Digits, "18446744073709551615",
                                                "-9223372036854775808"}));
    EXPECT_EQ(value->asArray()->at(0).asDecimal()->toString(), "1234.5");
    EXPECT_EQ(value->asArray()->at(1).asInt64(), 250);
    EXPECT_EQ(value->asArray()->at(3).asInt64(), 1000);
    EXPECT_EQ(JSON::write(*value).value(),
              std::string("[1234.5,250,-0.10,1E3,") + k40Digits + ",18446744073709551615,-9223372036854775808]");
}

TEST(JSON, TellsAMissingKeyFromNull) {
    auto value = JSON::read(R"({"a": null, "b": {"c": null}})");
    ASSERT_TRUE(value);
    ASSERT_NE(value->find("a"), nullptr);
    EXPECT_TRUE(value->find("a")->isNull());
    EXPECT_EQ(value->find("missing"), nullptr);
    EXPECT_TRUE(value->find("b")->find("c")->isNull());
    EXPECT_EQ(value->find("b")->find("d"), nullptr);
}

TEST(JSON, ReadsScalarsAtTheTopAndTheLastOfDuplicateKeys) {
    EXPECT_EQ(JSON::read("\"text\""), Value("text"));
    EXPECT_EQ(JSON::read(" null "), Value());
    EXPECT_EQ(JSON::read("true"), Value(true));
    EXPECT_EQ(JSON::read(R"({"k": 1, "k": 2})")->find("k")->asInt64(), 2);
    EXPECT_EQ(*JSON::read(R"("\u00f8\ud83d\ude00")")->asString(), "ø\U0001F600");
}

TEST(JSON, MalformedInputGivesAnErrorAndNoValue) {
    const std::vector<std::string> cases = {
        "",
        "   ",
        "{",
        "[1, 2",
        "[1, 2,]",
        R"({"a": 1,})",
        R"({"a" 1})",
        R"({a: 1})",
        "[01]",
        "[1.]",
        "[.5]",
        "[+1]",
        "[NaN]",
        "[1e999]",
        "tru",
        "\"unterminated",
        "\"bad escape \\x\"",
        "\"\xff\"",
        "[1] [2]",
        "{\"a\": [1, 2, {\"b\": }]}",
        "// comment\n1",
        std::string(JSON::kMaxDepth + 1, '[') + std::string(JSON::kMaxDepth + 1, ']'),
    };
    for (const auto& text : cases) {
        auto value = JSON::read(text);
        ASSERT_FALSE(value) << text.substr(0, 40) << " gave " << value->description();
        const core::Error& error = value.error();
        EXPECT_EQ(error.domain(), JSON::kErrorDomain);
        EXPECT_NE(error.localizedDescription().find("malformed JSON"), std::string::npos);
    }
    std::string deepButAllowed = std::string(JSON::kMaxDepth, '[') + std::string(JSON::kMaxDepth, ']');
    EXPECT_TRUE(JSON::read(deepButAllowed));
}

TEST(JSON, RefusesValuesWithoutAJSONForm) {
    const std::vector<Value> cases = {
        Value(core::Data{1}),
        Value(core::Date(0)),
        Value(std::nan("")),
        Value(HUGE_VAL),
        Value(core::Decimal::notANumber()),
        Value(Value::Array{Value("\xff")}),
        Value(Value::Dictionary{{"\xc3", Value(1)}}),
        Value::number("12 apples"),
    };
    for (const auto& value : cases) {
        core::Error error;
        EXPECT_FALSE(testsupport::succeeded(JSON::write(value), error)) << value.description();
        EXPECT_EQ(error.code(), JSON::UnsupportedValue);
    }
    // A number literal outside JSON's grammar is written in plain digits.
    EXPECT_EQ(JSON::write(Value(Value::Array{Value::number("+5"), Value::number(".5"), Value::number("2.")})),
              "[5,0.5,2]");
}
