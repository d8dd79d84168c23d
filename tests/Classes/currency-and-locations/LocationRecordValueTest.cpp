#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "currency-and-locations/LocationRecordValue.h"

namespace {

// Short decimals, and texts that only a full number reader reads, give the nearest double
// of the number at the text's front.
TEST(LocationRecordValue, NumberAtTheFrontOfAText) {
    const std::vector<std::pair<std::string_view, double>> cases = {
        {"59.91273", 59.91273},
        {"10.74609", 10.74609},
        {"-33.8688", -33.8688},
        {" +7", 7},
        {"\t0.1", 0.1},
        {"0.3", 0.3},
        {".5", 0.5},
        {"12.", 12},
        {"12.5abc", 12.5},
        {"1.2.3", 1.2},
        {"123456789012345", 123456789012345.0},
        {"1234567890.12345", 1234567890.12345},
        {"1234567890.123456", 1234567890.123456},
        {"9007199254740993", 9007199254740993.0},
        {"0.000000000000000000000001", 1e-24},
        {"1e3", 1000},
        {"2.5E-2", 0.025},
        {"5e", 5},
        {"x", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"inf", 0},
        {"nan", 0},
        {"1e999", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(LocationRecordValue::doubleFromText(text), expected) << text;
    }
}

}  // namespace
