#pragma once

#include <string>

namespace xml {

// Why a parse failed: the libxml2 error code (or one of ours below), the line
// where the parser stood, and a readable message.
struct ParseError {
    int code = 0;
    int line = 0;
    std::string message;

    // parse() stopped because a delegate called abort().
    static constexpr int kAborted = 111;
    // A run of text between two tags passed kMaxTextLength.
    static constexpr int kTextTooLong = 1;
};

// The longest run of character data between two tags that a parse accepts.
inline constexpr std::size_t kMaxTextLength = 4 * 1024 * 1024;

}  // namespace xml
