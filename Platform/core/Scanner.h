#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Reads numbers and literals from the front of a text, as the platform's scanner
// does. The location is a byte offset into the UTF-8 text. By default each scan
// first skips white space and newlines; a failed scan leaves the location unchanged.
class Scanner {
public:
    explicit Scanner(std::string text);

    std::size_t location() const { return location_; }
    void setLocation(std::size_t location);
    bool isAtEnd() const;
    void setSkipsWhitespace(bool skips) { skipsWhitespace_ = skips; }
    std::string_view remaining() const;

    // An optional sign and decimal digits. Out of range saturates at the type's
    // limit (and still succeeds), as the platform's scanner does.
    std::optional<std::int32_t> scanInt();
    std::optional<std::int64_t> scanLongLong();

    // Hexadecimal digits with an optional "0x"/"0X" before them, saturating likewise.
    std::optional<std::uint32_t> scanHexInt();
    std::optional<std::uint64_t> scanHexLongLong();

    // Consumes the literal when the text continues with it.
    bool scanString(std::string_view literal);

private:
    std::size_t skipped() const;
    std::optional<std::int64_t> scanSigned(std::int64_t min, std::int64_t max);
    std::optional<std::uint64_t> scanHex(std::uint64_t max);

    std::string text_;
    std::size_t location_ = 0;
    bool skipsWhitespace_ = true;
};

}  // namespace core
