#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"

// Reading the values of a location record dictionary (feed field name to value). A
// feed may give any field as text or as a number; these read either.
class LocationRecordValue {
public:
    using Record = core::Value::Dictionary;

    // The value as text: strings as they are, numbers as written (or their shortest
    // form); nullopt when absent or of another kind.
    static std::optional<std::string> text(const Record& record, const std::string& key);
    static std::optional<std::string> text(const core::Value& value);
    // A number, or the number at the front of a text; 0 when there is none.
    static double doubleValue(const core::Value* value);
    // A whole number, or the digits at the front of a text; 0 when there are none.
    static std::int64_t integerValue(const core::Value* value);
    // The number at the front of a text ("12.5abc" gives 12.5, "x" gives 0).
    static double doubleFromText(std::string_view text);
};
