/*
 * Checks how core::PropertyList turns a core::Value into XML property list text and back. One
 * group of tests writes a value holding many kinds, reads the text again and compares; others pin
 * the exact layout, feed in foreign but valid text, or feed in broken text. Failures come back as
 * error results, so the tests look at the error's domain, code, message and line number. The
 * helpers everyKind and plist supply the sample value and the XML wrapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/PropertyList.h"
#include "support/ResultTesting.h"

using core::PropertyList;
using core::Value;

namespace {

// Far more digits than a 64-bit integer or a double can hold, so a detour through a binary number
// would change them.
const char* const k40Digits = "1234567890123456789012345678901234567890";

// Gathers the ordinary kinds with their edge cases: empty containers, empty data, an empty string,
// an empty key, an infinity, a fraction of a second and text that needs XML escaping. One equality
// check then covers them all, and the same value serves as the writable example in the refusal
// test.
Value everyKind() {
    return Value(Value::Dictionary{
        {"array", Value(Value::Array{Value(1), Value("two"), Value(Value::Array{})})},
        {"bool", Value(Value::Array{Value(true), Value(false)})},
        {"data", Value(core::Data{0, 1, 2, 0xfe, 0xff})},
        {"emptyData", Value(core::Data{})},
        {"date", Value(core::Date(1'700'000'000))},
        {"dateWithMilliseconds", Value(core::Date(1'700'000'000.25))},
        {"decimal", Value(core::Decimal::fromString("1234.56").value())},
        {"dict", Value(Value::Dictionary{{"inner", Value("x")}, {"empty", Value(Value::Dictionary{})}})},
        {"integer", Value(-42)},
        {"bigInteger", Value::number(k40Digits)},
        {"longReal", Value::number("3.1415926535897932384626433832795028841971")},
        {"real", Value(0.1)},
        {"infinity", Value(-HUGE_VAL)},
        {"string", Value("<ø & \"æ\">\r\n\ttab")},
        {"emptyString", Value("")},
        {"", Value("empty key")},
    });
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

}  // namespace

TEST(PropertyList, RoundTripsEveryKind) {
    Value original = everyKind();
    auto text = PropertyList::write(original);
    ASSERT_TRUE(text) << testsupport::errorText(text);
    auto read = PropertyList::read(*text);
    ASSERT_TRUE(read) << testsupport::errorText(read) << "\n" << *text;
    EXPECT_EQ(*read, original) << read->description();

    // Digits beyond a double's reach come back as text, to the digit.
    const Value* big = read->find("bigInteger");
    ASSERT_NE(big, nullptr);
    ASSERT_NE(big->numberText(), nullptr);
    EXPECT_EQ(*big->numberText(), k40Digits);
    EXPECT_EQ(*read->find("longReal")->numberText(), "3.1415926535897932384626433832795028841971");
    // Numbers that fit keep their numeric kinds, unlike the two long ones above, which are
    // compared by their digits.
    EXPECT_EQ(read->find("real")->kind(), Value::Kind::Real);
    EXPECT_EQ(read->find("integer")->kind(), Value::Kind::Integer);
    // The carriage return is the delicate part: XML parsers turn a literal CR LF into a single LF,
    // so it survives only if the writer escapes it.
    EXPECT_EQ(*read->find("string")->asString(), "<ø & \"æ\">\r\n\ttab");
}

TEST(PropertyList, WritesTheUsualLayout) {
    // The keys are given as name, list but expected as list, name, so the output must not follow
    // the order used here.
    Value value(Value::Dictionary{{"name", Value("Kari")}, {"list", Value(Value::Array{Value(1), Value(true)})}});
    EXPECT_EQ(PropertyList::write(value).value(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>list</key>\n"
              "\t<array>\n"
              "\t\t<integer>1</integer>\n"
              "\t\t<true/>\n"
              "\t</array>\n"
              "\t<key>name</key>\n"
              "\t<string>Kari</string>\n"
              "</dict>\n"
              "</plist>\n");
}

TEST(PropertyList, ReadsWhatOtherWritersProduce) {
    // Covers freedoms that the writer's own layout doesn't use: a DOCTYPE, a comment, spaces
    // inside a number, a leading plus, a CDATA section, base64 broken over lines, a self-closed
    // string and a repeated key.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Example//DTD PLIST 1.0//EN\" \"http://example.invalid/plist.dtd\">\n"
        "<plist version=\"1.0\"><!-- a comment -->\n<dict>\n"
        "  <key>real</key> <real> 2.50 </real>\n"
        "  <key>int</key> <integer>+7</integer>\n"
        "  <key>cdata</key> <string><![CDATA[a < b]]> &amp; c</string>\n"
        "  <key>data</key> <data>\n  AAEC\n  /w==\n  </data>\n"
        "  <key>date</key> <date>2023-11-14T22:13:20Z</date>\n"
        "  <key>empty</key> <string/>\n"
        "  <key>nan</key> <real>nan</real>\n"
        "  <key>dup</key> <integer>1</integer> <key>dup</key> <integer>2</integer>\n"
        "</dict></plist>";
    auto value = PropertyList::read(text);
    ASSERT_TRUE(value) << testsupport::errorText(value);
    EXPECT_EQ(value->find("real")->asDouble(), 2.5);
    EXPECT_EQ(value->find("int")->asInt64(), 7);
    // The CDATA part "a < b" and the escaped text " & c" after it have to join into one string.
    EXPECT_EQ(*value->find("cdata")->asString(), "a < b & c");
    // AAEC decodes to 0, 1, 2 and /w== to 0xff, once the whitespace around them is dropped.
    EXPECT_EQ(*value->find("data")->asData(), (core::Data{0, 1, 2, 0xff}));
    EXPECT_EQ(value->find("date")->asDate(), core::Date(1'700'000'000));
    EXPECT_EQ(*value->find("empty")->asString(), "");
    EXPECT_TRUE(std::isnan(*value->find("nan")->asDouble()));
    // For a repeated key the last value wins.
    EXPECT_EQ(value->find("dup")->asInt64(), 2);

    // A bare value without the plist element is accepted too.
    EXPECT_EQ(PropertyList::read("<array><string>a</string></array>"), Value(Value::Array{Value("a")}));
}

TEST(PropertyList, MalformedInputGivesAnErrorAndNoValue) {
    // The cases range from text that isn't XML through wrong nesting to bad scalars. A scalar has
    // to be valid as a whole: "12x" fails despite its leading digits, 30 February has the right
    // form but doesn't exist, and AAE lacks its base64 padding. The last two declare entities and
    // must end in an error, not in an expanded string.
    const std::vector<std::string> cases = {
        "",
        "not xml at all",
        plist("<dict><key>a</key><string>b</string>"),              // truncated
        plist("<dict><key>a</key></dict>"),                          // key without value
        plist("<dict><string>b</string></dict>"),                    // value without key
        plist("<dict><key>a</key><string>b</string>stray</dict>"),  // text between elements
        plist("<array><foo/></array>"),                               // unknown element
        plist("<integer>12x</integer>"),
        plist("<integer>1.5</integer>"),
        plist("<real>1.2.3</real>"),
        plist("<date>2023-02-30T00:00:00Z</date>"),
        plist("<date>yesterday</date>"),
        plist("<data>not base64!</data>"),
        plist("<data>AAE</data>"),
        plist("<true>x</true>"),
        plist("<string><b/></string>"),
        plist("<key>a</key>"),
        plist(""),
        plist("<string>a</string><string>b</string>"),
        "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY e \"boom\">]><plist><string>&e;</string></plist>",
        "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
        "<plist><string>&e;</string></plist>",
    };
    for (const auto& text : cases) {
        auto value = PropertyList::read(text);
        ASSERT_FALSE(value) << text << " gave " << value->description();
        const core::Error& error = value.error();
        // XML syntax errors and property list errors share one domain, so a caller has a single
        // domain to test for.
        EXPECT_EQ(error.domain(), PropertyList::kErrorDomain) << text;
        EXPECT_FALSE(error.localizedDescription().empty());
    }
}

TEST(PropertyList, ReportsTheLineOfTheProblem) {
    core::Error error;
    EXPECT_FALSE(
        testsupport::succeeded(PropertyList::read(plist("\n<dict>\n<key>a</key>\n<integer>x</integer>\n</dict>")), error));
    EXPECT_EQ(error.userInfo().at(core::Error::kLineNumberKey).asInt64(), 5);
    EXPECT_NE(error.localizedDescription().find("not an integer"), std::string::npos);
}

TEST(PropertyList, RefusesValuesWithoutAPropertyListForm) {
    // A default value is refused both alone and inside an array. The others are a control
    // character that XML 1.0 forbids, a key and a string that aren't valid UTF-8, and a number
    // whose text is no number.
    const std::vector<Value> cases = {
        Value(),
        Value(Value::Array{Value(1), Value()}),
        Value(Value::Dictionary{{"bad", Value("\x01")}}),
        Value(Value::Dictionary{{"\xff", Value(1)}}),
        Value("\xc3"),
        Value::number("twelve"),
    };
    for (const auto& value : cases) {
        core::Error error;
        EXPECT_FALSE(testsupport::succeeded(PropertyList::write(value), error)) << value.description();
        EXPECT_EQ(error.code(), PropertyList::UnsupportedValue);
        // isWritable has to agree with write, so that a caller can ask before writing.
        EXPECT_FALSE(PropertyList::isWritable(value)) << value.description();
    }
    EXPECT_TRUE(PropertyList::isWritable(everyKind()));
}
