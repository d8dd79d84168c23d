/*
 * Computes MD5 and SHA-1 digests and HMAC-SHA1 through OpenSSL and writes digest bytes as
 * hexadecimal text. The one-shot helpers build a Digest, feed it and take its result, while the
 * file variant feeds one block by block. A Digest owns a single OpenSSL context, started by the
 * constructor and closed by finish(), so all updates must come before finish(). The HMAC does not
 * use Digest.
 */
#include "core/Digest.h"

#include <fstream>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "core/Assert.h"

namespace core {

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

const EVP_MD* evpFor(Digest::Algorithm algorithm) {
    return algorithm == Digest::Algorithm::MD5 ? EVP_md5() : EVP_sha1();
}

}  // namespace

struct Digest::Context {
    // Allocation can give null: the Digest constructor checks for it, and EVP_MD_CTX_free accepts
    // it.
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(context); }
};

Digest::Digest(Algorithm algorithm) : context_(std::make_unique<Context>()) {
    const bool ready = context_->context && EVP_DigestInit_ex(context_->context, evpFor(algorithm), nullptr) == 1;
    SOLVRA_ASSERT(ready, "digest context could not be set up");
}

// Defined here because unique_ptr needs the complete Context to delete it, and the header only
// declares that type.
Digest::~Digest() = default;

void Digest::update(std::span<const std::uint8_t> bytes) {
    if (!bytes.empty()) EVP_DigestUpdate(context_->context, bytes.data(), bytes.size());
}

void Digest::update(std::string_view bytes) { update(bytesOf(bytes)); }

std::vector<std::uint8_t> Digest::finish() {
    // Room for the largest digest, cut afterwards to the length OpenSSL reports: 16 bytes for MD5,
    // 20 for SHA-1.
    std::vector<std::uint8_t> result(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_->context, result.data(), &length);
    result.resize(length);
    return result;
}

std::vector<std::uint8_t> Digest::of(Algorithm algorithm, std::span<const std::uint8_t> bytes) {
    Digest digest(algorithm);
    digest.update(bytes);
    return digest.finish();
}

std::vector<std::uint8_t> Digest::of(Algorithm algorithm, std::string_view bytes) { return of(algorithm, bytesOf(bytes)); }

std::string hexString(std::span<const std::uint8_t> bytes, HexCase letters) {
    const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

std::string md5Hex(std::string_view text, HexCase letters) {
    return hexString(Digest::of(Digest::Algorithm::MD5, text), letters);
}

std::optional<std::string> md5HexOfFile(const std::string& path, HexCase letters) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    Digest digest(Digest::Algorithm::MD5);
    char block[4096];
    // A short last block makes read() fail while gcount() still counts its bytes. A 5000-byte file
    // gives 4096, then 904, and the third turn gets 0 and ends.
    while (file.read(block, sizeof block) || file.gcount() > 0) {
        digest.update(std::string_view(block, static_cast<std::size_t>(file.gcount())));
    }
    // Reaching the end sets only eof and fail. A bad stream means a read error, and the digest
    // would cover just part of the file.
    if (file.bad()) return std::nullopt;
    return hexString(digest.finish(), letters);
}

std::vector<std::uint8_t> sha1(std::string_view bytes) { return Digest::of(Digest::Algorithm::SHA1, bytes); }

std::vector<std::uint8_t> hmacSHA1(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
    std::vector<std::uint8_t> result(EVP_MAX_MD_SIZE);
    std::size_t length = 0;
    // An empty span may hold a null pointer; this byte lends a valid address while the length
    // stays 0.
    static const std::uint8_t kEmpty = 0;
    const void* keyBytes = key.empty() ? &kEmpty : key.data();
    const unsigned char* messageBytes = message.empty() ? &kEmpty : message.data();
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA1", nullptr, keyBytes, key.size(), messageBytes, message.size(),
                   result.data(), result.size(), &length)) {
        SOLVRA_ASSERT(false, "HMAC-SHA1 failed");
        return {};
    }
    result.resize(length);
    return result;
}

std::vector<std::uint8_t> hmacSHA1(std::string_view key, std::string_view message) {
    return hmacSHA1(bytesOf(key), bytesOf(message));
}

}  // namespace core
