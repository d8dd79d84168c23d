#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 to and from ICU's UTF-16 strings. Private to core.
namespace core::detail {

inline icu::UnicodeString toUnicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

inline std::string toUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace core::detail
