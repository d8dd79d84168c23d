#pragma once

#include <string_view>

namespace core {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view text);
// True when the text is valid UTF-8 holding only characters XML 1.0 allows.
bool isXmlText(std::string_view text);

}  // namespace core
