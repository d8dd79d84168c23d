#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace core {

// Space separators (U+0020, U+00A0, U+2000...U+200A, U+202F, U+3000, ...), line and
// paragraph separators (U+2028, U+2029), the controls U+0009...U+000D and U+0085.
bool isWhitespaceOrNewline(char32_t c);

// The text without the leading and trailing code points the predicate accepts.
// Invalid UTF-8 bytes are never trimmed.
std::string trimCharacters(std::string_view utf8, const std::function<bool(char32_t)>& trimmed);

std::string trimWhitespaceAndNewlines(std::string_view utf8);
// The same as a view into the text.
std::string_view trimmedWhitespaceAndNewlines(std::string_view utf8);

}  // namespace core
