#pragma once

#include <string>
#include <string_view>

#include "core/Error.h"
#include "core/Result.h"
#include "core/Value.h"

namespace core {

// JSON text to and from Value. Objects become dictionaries (a key that is present with
// null holds a Null value, a missing key is absent), and every number becomes a Number
// keeping the text it was written with, so that no amount passes through a double.
class JSON {
public:
    static constexpr const char* kErrorDomain = "core.JSON";
    enum ErrorCode : long { MalformedInput = 1, UnsupportedValue = 2 };
    // Deeper nesting than this is refused as malformed.
    static constexpr int kMaxDepth = 512;

    // The value of a whole text, or an error when it is malformed.
    static Result<Value> read(std::string_view text);
    // Compact JSON; an error for data, dates, objects, NaN and infinities, and strings that
    // are not UTF-8.
    static Result<std::string> write(const Value& value);
};

}  // namespace core
