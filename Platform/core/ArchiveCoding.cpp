/*
 * Turns numbers, text and byte runs into a compact byte stream and back. The writer appends to one
 * growing vector, while the reader moves a cursor over bytes it does not own, so those bytes must
 * outlive it. Reads must follow the order of the writes, as no type information is stored at this
 * level.
 */
#include "core/ArchiveCoding.h"

#include <bit>
#include <cstring>

namespace core::archive {

// Stores seven bits per byte, lowest first, with the high bit set on every byte but the last: 300
// becomes AC 02.
void ByteWriter::varint(std::uint64_t value) {
    while (value >= 0x80) {
        byte(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    byte(static_cast<std::uint8_t>(value));
}

// Moves the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3.
void ByteWriter::zigzag(std::int64_t value) {
    varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
}

void ByteWriter::real(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // Written lowest byte first by shifting, so the stream does not depend on the machine's byte
    // order.
    for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::string(std::string_view text) {
    varint(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::raw(std::span<const std::uint8_t> bytes) {
    varint(bytes.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

bool ByteReader::literal(std::string_view expected) {
    if (remaining() < expected.size()) return false;
    if (std::memcmp(bytes_.data() + at_, expected.data(), expected.size()) != 0) return false;
    at_ += expected.size();
    return true;
}

std::optional<std::uint8_t> ByteReader::byte() {
    if (atEnd()) return std::nullopt;
    return bytes_[at_++];
}

std::optional<std::uint64_t> ByteReader::varint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        auto b = byte();
        if (!b) return std::nullopt;
        if (shift == 63 && (*b & 0x7E) != 0) return std::nullopt;  // more than 64 bits
        value |= static_cast<std::uint64_t>(*b & 0x7F) << shift;
        if ((*b & 0x80) == 0) return value;
    }
    // Reached when a tenth byte still announces another one.
    return std::nullopt;
}

std::optional<std::int64_t> ByteReader::zigzag() {
    auto encoded = varint();
    if (!encoded) return std::nullopt;
    // The lowest bit becomes a mask of all zeros or all ones: 3 gives 1 with every bit flipped,
    // which is -2.
    return static_cast<std::int64_t>((*encoded >> 1) ^ (0 - (*encoded & 1)));
}

std::optional<double> ByteReader::real() {
    if (remaining() < 8) return std::nullopt;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes_[at_ + static_cast<std::size_t>(i)]) << (8 * i);
    at_ += 8;
    return std::bit_cast<double>(bits);
}

// Unlike the writer's raw, this reads no length prefix; the caller has to have read it already.
std::optional<std::vector<std::uint8_t>> ByteReader::raw(std::uint64_t length) {
    if (length > remaining()) return std::nullopt;
    std::vector<std::uint8_t> result(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                                     bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
    at_ += length;
    return result;
}

std::optional<std::string> ByteReader::string() {
    auto length = varint();
    if (!length || *length > remaining()) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), static_cast<std::size_t>(*length));
    at_ += *length;
    return text;
}

std::optional<std::size_t> ByteReader::count() {
    auto n = varint();
    // Bounding the count by the bytes left keeps a corrupt value from making a caller reserve a
    // huge container.
    if (!n || *n > remaining()) return std::nullopt;
    return static_cast<std::size_t>(*n);
}

}  // namespace core::archive
