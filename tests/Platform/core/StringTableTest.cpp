#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileManager.h"
#include "core/StringTable.h"
#include "support/TemporaryHome.h"
#include "support/ResultTesting.h"

using core::StringTable;

namespace {

std::string utf16(const std::u16string& text, bool littleEndian) {
    std::string bytes = littleEndian ? "\xff\xfe" : "\xfe\xff";
    for (char16_t unit : text) {
        char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

}  // namespace

TEST(StringTable, ReadsTheFormatWithCommentsAndEscapes) {
    auto bytes = core::FileManager::read(testsupport::fixturePath("core/bundle/en.lproj/Localizable.strings"));
    ASSERT_TRUE(bytes);
    auto entries = StringTable::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    ASSERT_TRUE(entries) << testsupport::errorText(entries);
    EXPECT_EQ(*entries, (StringTable::Entries{
                            {"Hello", "Hello"},
                            {"Quote", "She said \"hi\" \\ bye"},
                            {"Lines", "one\ntwo\tthree"},
                            {"Euro", "€ and ø"},
                            {"Emoji", "\U0001F600"},
                            {"BareKey", "bare.value"},
                            {"SelfKey", "SelfKey"},
                            {"Multi\nline", "text\nover lines"},
                            {"Empty", ""},
                        }));
}

TEST(StringTable, ReadsEveryEncoding) {
    const std::u16string text = u"\"k\" = \"bl\u00e5b\u00e6r \U0001F600\";";
    const std::string expected = "blåbær \U0001F600";
    const std::vector<std::string> files = {
        "\"k\" = \"blåbær \U0001F600\";",
        "\xef\xbb\xbf\"k\" = \"blåbær \U0001F600\";",
        utf16(text, true),
        utf16(text, false),
    };
    for (const auto& file : files) {
        auto entries = StringTable::parse(file);
        ASSERT_TRUE(entries);
        EXPECT_EQ(entries->at("k"), expected);
    }
    EXPECT_EQ(StringTable::parse(""), StringTable::Entries{});
    EXPECT_EQ(StringTable::parse("\xff\xfe"), StringTable::Entries{});
    EXPECT_EQ(StringTable::parse("/* only a comment */ // and another"), StringTable::Entries{});
    EXPECT_EQ(StringTable::parse("\"a\" = \"1\"; \"a\" = \"2\";")->at("a"), "2");
    EXPECT_EQ(StringTable::parse("\"lone\" = \"\\UD800x\";")->at("lone"), "\uFFFDx");
    EXPECT_EQ(StringTable::parse("\"octal\" = \"\\101\\60\";")->at("octal"), "A0");
}

TEST(StringTable, MalformedTablesGiveAnErrorAndNoEntries) {
    struct Case {
        std::string text;
        long line;
    };
    const std::vector<Case> cases = {
        {"\"a\" = \"1\"", 1},                       // no semicolon
        {"\"a\" = \"1\";\n\"b\" = \"2\"\n\"c\" = \"3\";", 3},
        {"\"a\" = ;", 1},
        {"\"a\" \"b\";", 1},
        {"\"a\" = \"unterminated;\n", 2},
        {"\"a\" = \"1\"; /* open comment", 1},
        {"= \"1\";", 1},
        {"\"a\" = \"1\";;", 1},
        {"\"a\" = \"1\" \\", 1},
        {"\"a\" = \"\xc3(\";", 0},                  // not UTF-8
        {std::string("\xff\xfe\x22", 3), 0},        // odd UTF-16 length
        {std::string("\xff\xfe\x00\xd8", 4), 0},    // lone surrogate in UTF-16
    };
    for (const auto& c : cases) {
        auto entries = StringTable::parse(c.text);
        ASSERT_FALSE(entries) << c.text;
        const core::Error& error = entries.error();
        EXPECT_EQ(error.domain(), StringTable::kErrorDomain) << c.text;
        auto line = error.userInfo().find(core::Error::kLineNumberKey);
        EXPECT_EQ(line == error.userInfo().end() ? 0 : *line->second.asInt64(), c.line) << c.text;
    }
}
