#pragma once

#include <string>
#include <string_view>

namespace core {

// Unicode case mapping (full mappings: "ß" upper-cases to "SS"). An empty locale
// id maps without language rules; "tr" or "nb_NO" apply that language's.
std::string uppercase(std::string_view utf8, const char* locale = "");
std::string lowercase(std::string_view utf8, const char* locale = "");

// Every word with its first character in title case and the rest in lower case.
// Words are delimited by white space and newlines only: "anne-lise" gives "Anne-lise".
std::string capitalized(std::string_view utf8, const char* locale = "");

}  // namespace core
