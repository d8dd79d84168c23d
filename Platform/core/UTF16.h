#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/Range.h"

namespace core {

// UTF-8 text seen as UTF-16 code units, the unit the platform counts lengths and
// ranges in. Bytes that are not valid UTF-8 read as U+FFFD.

std::u16string toUTF16(std::string_view utf8);
std::string fromUTF16(std::u16string_view utf16);

std::size_t utf16Length(std::string_view utf8);

// The range limited to the text, then widened so that it does not split a
// surrogate pair: a start inside a pair moves to the pair's start, an end inside
// a pair moves past it.
Range clampRange(std::string_view utf8, Range range);

// The text of the range (clamped as above).
std::string substring(std::string_view utf8, Range range);

// The text with the range (clamped as above) replaced, as a text field applies
// the change it hands its delegate.
std::string replaceCharactersInRange(std::string_view utf8, Range range, std::string_view replacement);

}  // namespace core
