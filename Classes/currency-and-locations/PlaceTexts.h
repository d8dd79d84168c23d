#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>

// The texts of one place in one buffer: each is absent or a stretch of the buffer. Texts are
// appended at the buffer's end while the place is built; views handed out stay valid for as
// long as nothing more is appended. The buffer lies within the object while the texts fit,
// so that the usual place needs no allocation of its own for them.
class PlaceTexts {
public:
    // Bytes of texts kept within the object.
    static constexpr std::size_t kInlineBytes = 224;

    enum Slot : std::size_t {
        kName,
        kStreet,
        kZipcode,
        kCity,
        kServices,
        kPhone,
        kCurrency,
        kLegacyHours,
        kFax,
        kHours,
        kSummerHours,
        kHolidayHours,
        kSummerPeriod,
        kSlots,
    };

    PlaceTexts() = default;
    PlaceTexts(const PlaceTexts&) = delete;
    PlaceTexts& operator=(const PlaceTexts&) = delete;

    std::optional<std::string_view> text(Slot slot) const {
        const Span& span = spans_[slot];
        if (!span.present) return std::nullopt;
        return std::string_view(buffer_).substr(span.offset, span.length);
    }
    std::string_view textOrEmpty(Slot slot) const { return text(slot).value_or(std::string_view()); }

    void reserve(std::size_t bytes) { buffer_.reserve(bytes); }
    // The buffer to append a slot's text to; keep() then names what was appended from start on.
    std::pmr::string& buffer() { return buffer_; }
    void keep(Slot slot, std::size_t start) {
        spans_[slot] = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(buffer_.size() - start), true};
    }
    void keep(Slot slot, const std::optional<std::string>& text) {
        if (!text) return;
        const std::size_t start = buffer_.size();
        buffer_ += *text;
        keep(slot, start);
    }

private:
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        bool present = false;
    };

    std::array<std::byte, kInlineBytes> inline_;
    std::pmr::monotonic_buffer_resource resource_{inline_.data(), inline_.size()};
    std::pmr::string buffer_{&resource_};
    std::array<Span, kSlots> spans_{};
};
