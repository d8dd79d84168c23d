#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/Scanner.h"

namespace {

TEST(Scanner, SignedDecimalIntegers) {
    struct Case { const char* text; std::optional<std::int32_t> value; std::size_t location; };
    const Case cases[] = {
        {"42;", 42, 2},
        {"  -17x", -17, 5},
        {"+8", 8, 2},
        {"007", 7, 3},
        {"2147483647", 2147483647, 10},
        {"-2147483648", std::numeric_limits<std::int32_t>::min(), 11},
        {"99999999999 rest", std::numeric_limits<std::int32_t>::max(), 11},  // saturates, consumes all digits
        {"-99999999999", std::numeric_limits<std::int32_t>::min(), 12},
        {"-", std::nullopt, 0},
        {"x1", std::nullopt, 0},
        {"", std::nullopt, 0},
        {"- 1", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        core::Scanner scanner(c.text);
        EXPECT_EQ(scanner.scanInt(), c.value) << c.text;
        EXPECT_EQ(scanner.location(), c.location) << c.text;
    }
}

TEST(Scanner, LongLongLimits) {
    core::Scanner min("-9223372036854775808");
    EXPECT_EQ(min.scanLongLong(), std::numeric_limits<std::int64_t>::min());
    core::Scanner over("9223372036854775808");
    EXPECT_EQ(over.scanLongLong(), std::numeric_limits<std::int64_t>::max());
}

TEST(Scanner, HexadecimalIntegers) {
    struct Case { const char* text; std::optional<std::uint32_t> value; std::size_t location; };
    const Case cases[] = {
        {"e6;", 0xE6, 2},
        {"0x1F600", 0x1F600, 7},
        {"0XaB", 0xAB, 4},
        {"0xg", 0, 1},  // the "0" alone is read when no digit follows the "x"
        {"FFFFFFFF", 0xFFFFFFFF, 8},
        {"123456789", 0xFFFFFFFF, 9},
        {"g", std::nullopt, 0},
        {"-1", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        core::Scanner scanner(c.text);
        EXPECT_EQ(scanner.scanHexInt(), c.value) << c.text;
        EXPECT_EQ(scanner.location(), c.location) << c.text;
    }
    core::Scanner wide("0xFFFFFFFFFF");
    EXPECT_EQ(wide.scanHexLongLong(), 0xFFFFFFFFFFull);
}

TEST(Scanner, SequenceOfScansAndWhitespaceSkipping) {
    core::Scanner scanner("#x41; 12");
    EXPECT_TRUE(scanner.scanString("#"));
    EXPECT_FALSE(scanner.scanString("X"));
    EXPECT_TRUE(scanner.scanString("x"));
    EXPECT_EQ(scanner.scanHexInt(), 0x41u);
    EXPECT_TRUE(scanner.scanString(";"));
    EXPECT_FALSE(scanner.isAtEnd());
    EXPECT_EQ(scanner.scanInt(), 12);
    EXPECT_TRUE(scanner.isAtEnd());

    core::Scanner strict(" 5");
    strict.setSkipsWhitespace(false);
    EXPECT_EQ(strict.scanInt(), std::nullopt);
    strict.setLocation(1);
    EXPECT_EQ(strict.scanInt(), 5);

    core::Scanner unicodeBlank("\u00a0\u2028 7");
    EXPECT_EQ(unicodeBlank.scanInt(), 7);
}

}  // namespace
