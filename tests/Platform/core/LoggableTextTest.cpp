#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "core/LoggableText.h"

namespace {

using namespace std::string_literals;

TEST(LoggableTextTest, ControlCharactersAndBrokenUtf8ComeOutAsHex) {
    struct Case {
        std::string text;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"m.tuv.no", "m.tuv.no"},
        {"evil\nsolvra[info] forged", "evil\\x0Asolvra[info] forged"},
        {"a\r\tb", "a\\x0D\\x09b"},
        {"\x1b[31mred", "\\x1B[31mred"},
        {"nul\0byte"s, "nul\\x00byte"},
        {"del\x7f", "del\\x7F"},
        {"csi\xc2\x9b" "2J", "csi\\xC2\\x9B2J"},                 // U+009B, a C1 control
        {"bl\u00e5b\u00e6r \u20ac", "bl\u00e5b\u00e6r \u20ac"},  // letters stay
        {"bad\xff\xfe", "bad\\xFF\\xFE"},
        {"overlong\xc0\xaf", "overlong\\xC0\\xAF"},
        {"cut\xe2\x82", "cut\\xE2\\x82"},
        {"surrogate\xed\xa0\x80", "surrogate\\xED\\xA0\\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::loggableText(c.text), c.logged) << c.logged;
}

TEST(LoggableTextTest, LongTextIsCutWithoutSplittingACharacter) {
    const std::string host(1024 * 1024, 'a');
    const std::string logged = core::loggableText(host);
    EXPECT_EQ(logged, std::string(core::kMaxLoggedTextLength, 'a') + "...");

    // A two-byte letter across the limit is left out whole.
    const std::string letters = std::string(9, 'x') + "\xc3\xa5" "yz";
    EXPECT_EQ(core::loggableText(letters, 10), std::string(9, 'x') + "...");
    EXPECT_EQ(core::loggableText("exactly10!", 10), "exactly10!");
}

TEST(LoggableTextTest, LoggableURLsDropCredentialsQueryAndFragment) {
    struct Case {
        std::string url;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"https://m.tuv.no/segp/appo?token=abc#part", "https://m.tuv.no/segp/appo"},
        {"https://ola:hemmelig@m.tuv.no/konto", "https://m.tuv.no/konto"},
        {"https://ola@m.tuv.no", "https://m.tuv.no"},
        {"https://user:p%40ss@host.example:8443/a@b", "https://host.example:8443/a@b"},  // '@' in the path stays
        {"https://host.example/?next=https://u:p@x", "https://host.example/"},
        {"fb100://authorize#access_token=secret", "fb100://authorize"},
        {"https://m.tuv.no/a%0Ab\n", "https://m.tuv.no/a%0Ab\\x0A"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::loggableURL(c.url), c.logged) << c.url;
}

TEST(LoggableTextTest, EveryLogCallWritesOneLine) {
    core::LogCapture log;
    core::Log::write("first\nsolvra[error] forged");
    core::Log::warning(std::string(10000, 'w'));
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "first\\x0Asolvra[error] forged");
    EXPECT_LT(lines[1].size(), 5000u);
}

}  // namespace
