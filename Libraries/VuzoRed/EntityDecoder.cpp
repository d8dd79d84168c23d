/*
 * Turns the character references of a text into the UTF-8 characters they name, in one pass from
 * left to right. The run loop copies plain text up to the next "&" and offers that spot to three
 * takers in turn: the short list, numbers, then the name table. A taker that accepts appends to
 * output_ and moves position_ past what it used; one that declines leaves both alone, so the next
 * can try. Output is never read again, so "&amp;lt;" gives "&lt;" and not "<".
 */
#include "VuzoRed/EntityDecoder.h"

#include <array>
#include <cstdint>
#include <optional>

#include "VuzoRed/HTMLEntityTable.h"

namespace {

// The reference carries its own "&" and ";", so a prefix match needs no further delimiter check.
struct Frequent {
    std::string_view reference;
    std::string_view text;
};

// The XML five first, then the typographic entities feeds use most.
constexpr std::array<Frequent, 16> kFrequent{{
    {"&amp;", "&"},
    {"&apos;", "'"},
    {"&quot;", "\""},
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&nbsp;", "\u00A0"},
    {"&laquo;", "\u00AB"},
    {"&raquo;", "\u00BB"},
    {"&ndash;", "\u2013"},
    {"&mdash;", "\u2014"},
    {"&lsquo;", "\u2018"},
    {"&rsquo;", "\u2019"},
    {"&ldquo;", "\u201C"},
    {"&rdquo;", "\u201D"},
    {"&bull;", "\u2022"},
    {"&hellip;", "\u2026"},
}};

constexpr char32_t kReplacementCharacter = 0xFFFD;
// The first value past the last code point, U+10FFFF; readNumber stops growing a number once it
// gets here.
constexpr std::int64_t kBeyondUnicode = 0x110000;

// The leading byte holds the top bits and each following byte six more: U+20AC takes the third
// branch and gives E2 82 AC. Surrogates and values past U+10FFFF are not checked here; for numeric
// references characterFor has already replaced them.
void appendUTF8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// A value that names a character as it is; anything else (0, a surrogate, a negative
// number, past U+10FFFF) as U+FFFD.
char32_t characterFor(std::int64_t value) {
    bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value <= 0 || value >= kBeyondUnicode || surrogate) return kReplacementCharacter;
    return static_cast<char32_t>(value);
}

// -1 marks a character that is no digit in the base, which ends the number in readNumber.
int digitValue(char c, bool hexadecimal) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hexadecimal) return -1;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a number at `position` (a decimal one may carry a sign), saturating past Unicode;
// nullopt (position unchanged) when there are no digits.
std::optional<std::int64_t> readNumber(std::string_view text, std::size_t& position, bool hexadecimal) {
    std::size_t at = position;
    bool negative = false;
    if (!hexadecimal && at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::size_t firstDigit = at;
    std::int64_t value = 0;
    int base = hexadecimal ? 16 : 10;
    for (; at < text.size(); ++at) {
        int digit = digitValue(text[at], hexadecimal);
        if (digit < 0) break;
        // Digits past the limit are still consumed but no longer added, so a very long number
        // cannot overflow and still ends as U+FFFD.
        if (value < kBeyondUnicode) value = value * base + digit;
    }
    if (at == firstDigit) return std::nullopt;
    position = at;
    return negative ? -value : value;
}

bool isReferenceEnd(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';'; }

}  // namespace

std::string EntityDecoder::decode(std::string_view text) {
    if (text.find('&') == std::string_view::npos) return std::string(text);
    EntityDecoder decoder(text);
    decoder.run();
    return std::move(decoder.output_);
}

EntityDecoder::EntityDecoder(std::string_view text) : text_(text) { output_.reserve(text.size() + text.size() / 4); }

void EntityDecoder::run() {
    while (position_ < text_.size()) {
        std::size_t ampersand = text_.find('&', position_);
        // With no "&" left, ampersand is npos and substr clamps the count, so the whole rest is
        // copied.
        output_.append(text_.substr(position_, ampersand - position_));
        if (ampersand == std::string_view::npos) return;
        position_ = ampersand;
        if (takeFrequentEntity() || takeNumericReference() || takeNamedEntity()) continue;
        // "& " and anything unrecognised: the "&" as it is.
        output_.push_back('&');
        ++position_;
    }
}

bool EntityDecoder::takeFrequentEntity() {
    std::string_view rest = text_.substr(position_);
    for (const auto& entity : kFrequent) {
        if (rest.starts_with(entity.reference)) {
            output_.append(entity.text);
            position_ += entity.reference.size();
            return true;
        }
    }
    return false;
}

bool EntityDecoder::takeNumericReference() {
    if (!text_.substr(position_).starts_with("&#")) return false;
    std::size_t at = position_ + 2;
    // Only a lower-case "x" selects base 16; "&#X41;" has no decimal digits after "&#" and is
    // copied as written.
    bool hexadecimal = at < text_.size() && text_[at] == 'x';
    if (hexadecimal) ++at;
    if (auto value = readNumber(text_, at, hexadecimal)) {
        appendUTF8(output_, characterFor(*value));
        // The ";" is optional here: "&#65;" gives "A" and "&#65 " gives "A ".
        if (at < text_.size() && text_[at] == ';') ++at;
        position_ = at;
        return true;
    }
    // No number: the reference as written, up to the next blank or ";" (which stays in the input).
    std::size_t end = at;
    while (end < text_.size() && !isReferenceEnd(text_[end])) ++end;
    output_.append(text_.substr(position_, end - position_));
    position_ = end;
    return true;
}

bool EntityDecoder::takeNamedEntity() {
    std::size_t nameStart = position_ + 1;
    std::size_t semicolon = text_.find(';', nameStart);
    // Rejects a missing ";", an empty name and an over-long one before the lookup, so a far-off
    // ";" in running text is not taken for the end of a name.
    if (semicolon == std::string_view::npos || semicolon == nameStart ||
        semicolon - nameStart > HTMLEntityTable::kLongestName) {
        return false;
    }
    auto codePoint = HTMLEntityTable::codePointForName(text_.substr(nameStart, semicolon - nameStart));
    if (!codePoint) return false;
    appendUTF8(output_, *codePoint);
    position_ = semicolon + 1;
    return true;
}
