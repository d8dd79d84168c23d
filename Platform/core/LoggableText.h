#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The longest text from outside that one log value keeps.
inline constexpr std::size_t kMaxLoggedTextLength = 256;

// Text for one log line: control characters (U+0000...U+001F, U+007F...U+009F) and bytes that
// are not UTF-8 written as \xNN, so that nothing from outside can start a line or steer a
// terminal; cut after `maxLength` bytes of the original, marked with "...".
std::string loggableText(std::string_view text, std::size_t maxLength = kMaxLoggedTextLength);

// A URL for the log: without user name and password, query and fragment (they may carry
// secrets), made loggable as above.
std::string loggableURL(std::string_view url);

}  // namespace core
