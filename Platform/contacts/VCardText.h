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
// The backslash escapes of a card's text: 3.0 and 4.0 escape any character ("\\n" is a
// line break); 2.1 knows only "\\;", and every other backslash is text.
enum class Escaping { Modern, Version21 };

// The pieces between separators that are not escaped; escapes are kept for unescape().
std::vector<std::string_view> splitUnescaped(std::string_view text, char separator,
                                             Escaping escaping = Escaping::Modern);

// Modern: "\\n" and "\\N" become a line break; "\\," "\\;" "\\:" and "\\\\" their
// character. 2.1: "\\;" becomes ";".
std::string unescape(std::string_view text, Escaping escaping = Escaping::Modern);
// Backslash before "\\", "," and ";"; line breaks as "\\n".
std::string escape(std::string_view text);

}  // namespace contacts::vcardtext
