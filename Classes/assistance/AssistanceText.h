#pragma once

#include <string>
#include <string_view>
#include <utility>

// Character tests and splits of what the breakdown wizard's fields hold. Letters and digits
// are those of every script, not only A to Z.
class AssistanceText {
public:
    // Something is left once characters other than letters and digits are trimmed from the ends.
    static bool keepsLetterOrDigit(std::string_view text);
    // Every character is a letter or a digit (an empty text too).
    static bool isLettersAndDigits(std::string_view text);
    // Every character is one of `allowed` (an empty text too).
    static bool consistsOf(std::string_view text, std::u32string_view allowed);
    // First and last name from a typed full name: the last word is the last name, the words
    // before it, joined by single blanks, the first name. Blanks at the ends and repeated
    // blanks are dropped first.
    static std::pair<std::string, std::string> splitName(std::string_view fullName);
};
