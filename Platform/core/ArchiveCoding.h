#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Byte-level pieces shared by KeyedArchiver and KeyedUnarchiver (the layout is
// described in KeyedArchiver.h).
namespace core::archive {

inline constexpr std::string_view kMagic = "SVKA";
inline constexpr std::uint8_t kVersion = 1;
// Deepest nesting of arrays, dictionaries and objects either side accepts.
inline constexpr int kMaxDepth = 512;

enum class Tag : std::uint8_t {
    Null = 0x00,
    False = 0x01,
    True = 0x02,
    Integer = 0x03,
    Real = 0x04,
    Decimal = 0x05,
    Number = 0x06,
    String = 0x07,
    Data = 0x08,
    Date = 0x09,
    Array = 0x0A,
    Dictionary = 0x0B,
    Reference = 0x0C,
};

class ByteWriter {
public:
    void byte(std::uint8_t b) { bytes_.push_back(b); }
    void tag(Tag t) { byte(static_cast<std::uint8_t>(t)); }
    void varint(std::uint64_t value);
    void zigzag(std::int64_t value);
    void real(double value);
    void string(std::string_view text);
    void raw(std::span<const std::uint8_t> bytes);

    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads with bounds checks; every read answers nullopt/false past the end or on a
// malformed piece.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - at_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    bool literal(std::string_view expected);
    std::optional<std::uint8_t> byte();
    std::optional<std::uint64_t> varint();
    std::optional<std::int64_t> zigzag();
    std::optional<double> real();
    std::optional<std::string> string();
    std::optional<std::vector<std::uint8_t>> raw(std::uint64_t length);
    // A count of items that each take at least one byte: never more than remain.
    std::optional<std::size_t> count();

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace core::archive
