/*
 * Checks that random bytes have the requested length and differ between calls, and that UUID
 * strings keep their layout and don't repeat.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/Random.h"

namespace {

TEST(Random, BytesDiffer) {
    EXPECT_TRUE(core::randomBytes(0).empty());
    EXPECT_EQ(core::randomBytes(32).size(), 32u);
    EXPECT_NE(core::randomBytes(16), core::randomBytes(16));
}

TEST(Random, UUIDTextIsVersion4InUpperCase) {
    // The fixed 4 is the version digit, and 8, 9, A or B carries the variant bits.
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string uuid = core::makeUUIDString();
        EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
