/*
 * Compares the digest helpers with fixed hexadecimal answers, from strings, byte vectors, a stream
 * fed in parts and a file on disk. SHA-1 and HMAC results arrive as raw bytes and go through hex()
 * to become lowercase text, while the MD5 helpers return text themselves. The file test instead
 * uses the in-memory MD5 as its reference.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/Digest.h"
#include "support/TemporaryHome.h"

namespace {

using core::HexCase;

std::vector<std::uint8_t> repeated(std::uint8_t byte, std::size_t count) { return std::vector<std::uint8_t>(count, byte); }

std::string hex(const std::vector<std::uint8_t>& bytes) { return core::hexString(bytes); }

TEST(Digest, MD5Vectors) {
    EXPECT_EQ(core::md5Hex("", HexCase::Upper), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(core::md5Hex("abc", HexCase::Upper), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(core::md5Hex("abc", HexCase::Lower), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(core::md5Hex("message digest", HexCase::Lower), "f96b697d7cb7938d525a2f31aaf161d0");
    // Only the length is checked for this non-ASCII text: 16 digest bytes at two digits each give
    // 32.
    EXPECT_EQ(core::md5Hex("http://example.com/\u00e6.png", HexCase::Upper).size(), 32u);
}

TEST(Digest, SHA1Vectors) {
    EXPECT_EQ(hex(core::sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(hex(core::sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The two parts are 28 bytes each and must hash like one 56-byte message. With the padding
    // byte and the 8-byte length that makes 65, one more than a block holds, so finish() has to
    // run a second block.
    core::Digest streamed(core::Digest::Algorithm::SHA1);
    streamed.update("abcdbcdecdefdefgefghfghighij");
    streamed.update("hijkijkljklmklmnlmnomnopnopq");
    EXPECT_EQ(hex(streamed.finish()), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
}

TEST(Digest, HMACSHA1VectorsOfRFC2202) {
    struct Case { std::vector<std::uint8_t> key; std::vector<std::uint8_t> data; const char* expected; };
    auto bytes = [](std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    // SHA-1 works on 64-byte blocks, so the 80-byte keys are first hashed down to 20 bytes, while
    // the shorter ones are padded with zeros.
    const Case cases[] = {
        {repeated(0x0b, 20), bytes("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
        {bytes("Jefe"), bytes("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {repeated(0xaa, 20), repeated(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {repeated(0x0c, 20), bytes("Test With Truncation"), "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {repeated(0xaa, 80), bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {repeated(0xaa, 80), bytes("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(core::hmacSHA1(c.key, c.data)), c.expected);
    EXPECT_EQ(hex(core::hmacSHA1("", "")), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

TEST(Digest, MD5OfAFileReadInBlocks) {
    testsupport::TemporaryHome home;
    const std::string path = home.path() + "/blob";
    {
        // The inner scope closes the stream, which flushes the 10000 bytes before the file is read
        // back.
        std::ofstream out(path, std::ios::binary);
        out << std::string(10000, 'a');
    }
    EXPECT_EQ(core::md5HexOfFile(path), core::md5Hex(std::string(10000, 'a'), HexCase::Lower));
    // A file that cannot be opened gives no value, which differs from the digest of empty input.
    EXPECT_EQ(core::md5HexOfFile(home.path() + "/missing"), std::nullopt);
}

}  // namespace
