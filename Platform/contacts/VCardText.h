#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text helpers of the vCard reader and writer (ASCII case rules, as the format's names use).
namespace contacts::vcardtext {

std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool containsIgnoringCase(std::string_view text, std::string_view fragment);
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);
std::string_view trimmed(std::string_view text);

// The first position of the character outside double quotes, or npos.
std::size_t findUnquoted(std::string_view text, char character, std::size_t from = 0);
// The pieces between separators outside double quotes.
std::vector<std::string_view> splitUnquoted(std::string_view text, char separator);
// The pieces between separators not preceded by a backslash; escapes are kept for unescape().
std::vector<std::string_view> splitUnescaped(std::string_view text, char separator);

// "\\n" and "\\N" become a line break; "\\," "\\;" "\\:" and "\\\\" their character.
std::string unescape(std::string_view text);
// Backslash before "\\", "," and ";"; line breaks as "\\n".
std::string escape(std::string_view text);

}  // namespace contacts::vcardtext
