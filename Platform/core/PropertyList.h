#pragma once

#include <string>
#include <string_view>

#include "core/Error.h"
#include "core/Result.h"
#include "core/Value.h"

namespace core {

// XML property lists: dictionaries, arrays, strings, integers, reals, booleans, data
// (Base64) and dates (ISO 8601, UTC).
//
// Reading: an integer that does not fit 64 bits, and a real whose digits a double cannot
// hold, come back as a Number keeping their text. Writing: Decimal and Number values are
// written with their exact digits. Null and Object values have no property-list form.
class PropertyList {
public:
    static constexpr const char* kErrorDomain = "core.PropertyList";
    enum ErrorCode : long { MalformedInput = 1, UnsupportedValue = 2, FileError = 3 };

    // The value of a whole document, or an error when it is malformed (or, for a file, cannot
    // be read).
    static Result<Value> read(std::string_view xml);
    static Result<Value> readFile(const std::string& path);

    // The document for a value, or an error when something in it has no property-list form
    // (null, an object, a string XML cannot carry).
    static Result<std::string> write(const Value& value);

    // True when write() would succeed.
    static bool isWritable(const Value& value);
};

}  // namespace core
