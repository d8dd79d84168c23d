#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FeedTexts.h"

// The texts of one place, one after the other in the bytes of its feed: each is absent or a
// stretch of them. While the place is built its texts are appended to the feed's scratch
// text; finish() stores them, and only then are there texts to read.
class PlaceTexts {
public:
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

    // Texts in the bytes of `feed`; a new store of their own without one.
    explicit PlaceTexts(std::shared_ptr<FeedTexts> feed)
        : feed_(feed ? std::move(feed) : std::make_shared<FeedTexts>()) {
        feed_->scratch().clear();
    }
    PlaceTexts(const PlaceTexts&) = delete;
    PlaceTexts& operator=(const PlaceTexts&) = delete;

    std::optional<std::string_view> text(Slot slot) const {
        const Span& span = spans_[slot];
        if (span.length == kAbsent) return std::nullopt;
        return std::string_view(base_ + span.offset, span.length);
    }
    std::string_view textOrEmpty(Slot slot) const { return text(slot).value_or(std::string_view()); }

    // The scratch text to append a slot's text to; keep() then names what was appended from
    // start on.
    std::string& buffer() { return feed_->scratch(); }
    void keep(Slot slot, std::size_t start) {
        spans_[slot] = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(buffer().size() - start)};
    }
    // Stores the texts appended; nothing more is appended after.
    void finish() { base_ = feed_->store(feed_->scratch()); }

private:
    static constexpr std::uint32_t kAbsent = UINT32_MAX;
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = kAbsent;
    };

    std::shared_ptr<FeedTexts> feed_;
    const char* base_ = nullptr;
    std::array<Span, kSlots> spans_{};
};
