#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// Byte-exact (literal) substring operations on UTF-8 text.

bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view part);

// Every occurrence of target, left to right and not overlapping, replaced. An
// empty target leaves the text as it is.
std::string replaceAll(std::string_view text, std::string_view target, std::string_view replacement);

// The pieces between separators, empty ones included: "a,,b" gives "a", "", "b";
// "" gives one empty piece. An empty separator gives the whole text.
std::vector<std::string> split(std::string_view text, std::string_view separator);

}  // namespace core
