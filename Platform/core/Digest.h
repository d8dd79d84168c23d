#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class HexCase { Upper, Lower };

// Message digests (OpenSSL EVP). Feed bytes with update(), then take finish() once.
class Digest {
public:
    enum class Algorithm { MD5, SHA1 };

    explicit Digest(Algorithm algorithm);
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    void update(std::span<const std::uint8_t> bytes);
    void update(std::string_view bytes);
    std::vector<std::uint8_t> finish();

    static std::vector<std::uint8_t> of(Algorithm algorithm, std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> of(Algorithm algorithm, std::string_view bytes);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

std::string hexString(std::span<const std::uint8_t> bytes, HexCase letters = HexCase::Lower);

// The MD5 of the text's UTF-8 bytes as 32 hexadecimal digits.
std::string md5Hex(std::string_view text, HexCase letters);
// The MD5 of a file's bytes, read in blocks; nullopt when it cannot be read.
std::optional<std::string> md5HexOfFile(const std::string& path, HexCase letters = HexCase::Lower);

std::vector<std::uint8_t> sha1(std::string_view bytes);

// HMAC-SHA1 (RFC 2104) of the message under the key: 20 bytes.
std::vector<std::uint8_t> hmacSHA1(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);
std::vector<std::uint8_t> hmacSHA1(std::string_view key, std::string_view message);

}  // namespace core
