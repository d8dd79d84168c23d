#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/Error.h"
#include "core/Result.h"

namespace core {

// String tables in the `"key" = "text";` format: comments (/* */ and //), escapes
// (\" \\ \n \t \r \Uxxxx and octal), unquoted words, `"key";` as a key that is its own
// text, and files in UTF-8 or, with a byte order mark, UTF-16.
class StringTable {
public:
    using Entries = std::map<std::string, std::string>;

    static constexpr const char* kErrorDomain = "core.StringTable";
    enum ErrorCode : long { MalformedInput = 1 };

    // Every entry of the file's bytes (a later key wins), or an error with the line when the
    // text is malformed.
    static Result<Entries> parse(std::string_view bytes);
};

}  // namespace core
