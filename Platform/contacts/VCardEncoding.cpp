/*
 * Turns the raw bytes of a property value into UTF-8 text or binary data. A text value passes
 * through two steps: quoted-printable escapes become bytes first, and then those bytes are
 * converted from their character set, declared or guessed. Pictures take the other path, through
 * Base64 or a data URI, and stay bytes. The functions share no state, and those that can fail
 * report it with nullopt.
 */
#include "contacts/VCardEncoding.h"

#include <unicode/ucnv.h>

#include "contacts/VCardText.h"
#include "core/Base64.h"
#include "core/PercentEscaping.h"
#include "core/UTF8Validation.h"

namespace contacts::vcardencoding {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string decodeQuotedPrintable(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so "=4" at the very end stays as two plain
        // characters. "=E9" gives 14 * 16 + 9 = 233, one byte that may be only part of a
        // character.
        if (text[i] == '=' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            result.push_back(static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])));
            i += 2;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

std::optional<std::string> toUtf8(std::string_view bytes, std::string_view charset) {
    std::string name(charset);
    // ICU takes an empty name for its default converter, and an embedded NUL would end the C
    // string early, so neither may reach it.
    if (name.empty() || name.size() > 60 || name.find('\0') != std::string::npos) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Opened only to learn whether ICU knows the name. It comes before the test for empty input,
    // so an unknown set is reported even when there is nothing to convert.
    UConverter* probe = ucnv_open(name.c_str(), &status);
    if (U_FAILURE(status) || !probe) return std::nullopt;
    ucnv_close(probe);
    if (bytes.empty()) return std::string();

    // Each source byte gives at most one UTF-16 unit, hence at most 3 UTF-8 bytes.
    std::string result(bytes.size() * 3 + 4, '\0');
    status = U_ZERO_ERROR;
    int32_t length = ucnv_convert("UTF-8", name.c_str(), result.data(), static_cast<int32_t>(result.size()),
                                  bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    // On overflow ICU still returns the full length needed, so the second call gets exactly that
    // plus room for the terminator.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        result.assign(static_cast<std::size_t>(length) + 1, '\0');
        status = U_ZERO_ERROR;
        length = ucnv_convert("UTF-8", name.c_str(), result.data(), static_cast<int32_t>(result.size()),
                              bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    }
    if (U_FAILURE(status)) return std::nullopt;
    result.resize(static_cast<std::size_t>(length));
    return result;
}

std::string guessToUtf8(std::string_view bytes) {
    // The order matters: the bytes C3 A9 are valid UTF-8 and stay one letter, while a lone E9 is
    // not and is read as Windows-1252.
    if (core::isValidUtf8(bytes)) return std::string(bytes);
    return toUtf8(bytes, "windows-1252").value_or(std::string());
}

std::optional<core::Data> decodeBase64(std::string_view text) {
    // Blanks are removed before the padding is counted, since they would distort the length: "TW
    // E" becomes "TWE" and then "TWE=".
    std::string compact;
    compact.reserve(text.size() + 3);
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
    }
    while (compact.size() % 4 != 0) compact.push_back('=');
    return core::base64Decode(compact);
}

std::optional<core::Data> decodeDataURI(std::string_view uri) {
    std::size_t comma = uri.find(',');
    if (!vcardtext::startsWithIgnoringCase(uri, "data:") || comma == std::string_view::npos) return std::nullopt;
    std::string_view payload = uri.substr(comma + 1);
    // Only the part before the comma is searched, so a payload that happens to contain the marker
    // is not taken for Base64.
    if (vcardtext::containsIgnoringCase(uri.substr(0, comma), ";base64")) return decodeBase64(payload);
    auto octets = core::removePercentEscapesToOctets(payload);
    if (!octets) return std::nullopt;
    return core::Data(octets->begin(), octets->end());
}

}  // namespace contacts::vcardencoding
