/*
 * Moves a present value into the dictionary, replacing what the key held before.
 */
#include "VuzoRed/NSMutableDictionaryRM.h"

bool NSMutableDictionaryRM::setObjectOrNull(core::Value::Dictionary& dictionary, std::optional<core::Value> object,
                                            const std::string& key) {
    if (!object) return false;
    dictionary[key] = std::move(*object);
    return true;
}
