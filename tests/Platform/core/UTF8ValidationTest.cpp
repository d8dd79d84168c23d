#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/UTF8Validation.h"

namespace {

TEST(UTF8Validation, FindsEveryFaultWhereverItStandsInARunOfASCII) {
    const std::vector<std::pair<std::string, bool>> pieces = {
        {"\xC3\xB8", true},           {"\xE2\x82\xAC", true},       {"\xF0\x9F\x98\x80", true},
        {"\xFF", false},              {"\x80", false},              {"\xC0\xAF", false},  // overlong
        {"\xED\xA0\x80", false},      {"\xF4\x90\x80\x80", false},  // a surrogate, beyond U+10FFFF
        {"\xE2\x82", false},          {"\xC3", false},
    };
    for (std::size_t before = 0; before < 70; ++before) {
        for (const auto& [piece, valid] : pieces) {
            const std::string inside = std::string(before, 'a') + piece + std::string(9, 'b');
            const std::string atTheEnd = std::string(before, 'a') + piece;
            EXPECT_EQ(core::isValidUtf8(inside), valid) << before << " bytes before";
            EXPECT_EQ(core::isValidUtf8(atTheEnd), valid) << before << " bytes before, at the end";
        }
    }
    EXPECT_TRUE(core::isValidUtf8(""));
    EXPECT_TRUE(core::isValidUtf8(std::string(1001, 'x')));
}

}  // namespace
