/*
 * Checks that base64 encoding and decoding undo each other, and that decoding is strict: text that
 * is not canonical, padded base64 gives nullopt. Fixed pairs cover the padding lengths, and random
 * bytes repeat the round trip on longer input.
 */
#include <gtest/gtest.h>

#include "core/Base64.h"
#include "core/Random.h"

namespace {

TEST(Base64, EncodeAndDecodeTable) {
    struct Case { std::string bytes; std::string text; };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::base64Encode(c.bytes), c.text);
        auto decoded = core::base64Decode(c.text);
        ASSERT_TRUE(decoded.has_value()) << c.text;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.bytes);
    }
}

TEST(Base64, DecodeRejectsBadInput) {
    // Zh== and Zm9= have the right shape but leftover bits: h is 33, 100001 in binary, and its low
    // four bits belong to no byte.
    for (const char* bad : {"Zg", "Zg=", "Zm9", "Z===", "====", "Zg==Zg==", "Zm 9v", "Zm9v\n", "Zm-v", "Zm_v",
                            "Zh==", "Zm9=", "=Zm9", "Zm=v", "\xc3\xa6\xc3\xa6"}) {
        EXPECT_EQ(core::base64Decode(bad), std::nullopt) << bad;
    }
}

TEST(Base64, RandomBytesRoundTrip) {
    for (std::size_t size : {1u, 2u, 3u, 57u, 1000u}) {
        const auto bytes = core::randomBytes(size);
        EXPECT_EQ(core::base64Decode(core::base64Encode(bytes)), bytes);
    }
}

}  // namespace
