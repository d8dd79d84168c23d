/*
 * Checks percent escaping and its two inverses, one giving text and one giving raw octets.
 * Escaping works on UTF-8 bytes, so one non-ASCII letter turns into several escapes, and decoding
 * answers nullopt for input it can't accept.
 */
#include <gtest/gtest.h>

#include "core/PercentEscaping.h"

namespace {

using core::PercentEscapeSet;

TEST(PercentEscaping, EscapeTable) {
    // plain is the result with the default set, withReserved the one with IllegalAndReserved. A
    // percent sign is escaped in both, so "100%" becomes "100%25".
    struct Case { const char* input; const char* plain; const char* withReserved; };
    const Case cases[] = {
        {"abc-._~XYZ019", "abc-._~XYZ019", "abc-._~XYZ019"},
        {"Ola & Kari", "Ola%20&%20Kari", "Ola%20%26%20Kari"},
        {"a+b=c?d#e/f", "a+b=c?d#e/f", "a%2Bb%3Dc%3Fd%23e%2Ff"},
        {"!*'();:@&=+$,/?%#[]", "!*'();:@&=+$,/?%25#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
        {"100%", "100%25", "100%25"},
        {"\u00e6\u00f8\u00e5", "%C3%A6%C3%B8%C3%A5", "%C3%A6%C3%B8%C3%A5"},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"\n\t", "%0A%09", "%0A%09"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::addPercentEscapes(c.input), c.plain) << c.input;
        EXPECT_EQ(core::addPercentEscapes(c.input, PercentEscapeSet::IllegalAndReserved), c.withReserved) << c.input;
    }
}

TEST(PercentEscaping, DecodingRoundTripsAndRejectsBadEscapes) {
    const char* texts[] = {"Ola & Kari", "\u00e6\u00f8\u00e5 100%", "!*'();:@&=+$,/?%#[]", "\U0001F600"};
    for (const char* text : texts) {
        EXPECT_EQ(core::removePercentEscapes(core::addPercentEscapes(text, PercentEscapeSet::IllegalAndReserved)), text);
    }
    // Hex digits may have either case, and a literal plus stays a plus instead of turning into a
    // space.
    EXPECT_EQ(core::removePercentEscapes("a%2bb+c%c3%A6"), "a+b+c\u00e6");
    EXPECT_EQ(core::removePercentEscapes(""), "");
    // Some of these are broken escapes, such as "%4"; others are well formed but not UTF-8, such
    // as "%C3%28", whose lead byte has no continuation byte.
    for (const char* bad : {"%", "%4", "a%G0", "%FF", "%C3", "%C3%28", "%E2%82"}) {
        EXPECT_EQ(core::removePercentEscapes(bad), std::nullopt) << bad;
    }
}

TEST(PercentEscaping, OctetDecodingKeepsBytesThatAreNotText) {
    // The length of 4 keeps the zero byte in the string. The literal is split because the letter a
    // would otherwise be read as part of the hex escape.
    EXPECT_EQ(core::removePercentEscapesToOctets("%FFa%00%C3"), std::string("\xFF" "a\0\xC3", 4));
    for (const char* bad : {"%", "%4", "a%G0"}) {
        EXPECT_EQ(core::removePercentEscapesToOctets(bad), std::nullopt) << bad;
    }
}

}  // namespace
