#pragma once

#include <optional>
#include <string>

#include "core/Value.h"

class NSMutableDictionaryRM {
public:
    // Stores the value under the key and answers true; with no value stores nothing (an
    // existing value stays) and answers false.
    static bool setObjectOrNull(core::Value::Dictionary& dictionary, std::optional<core::Value> object,
                                const std::string& key);
};
