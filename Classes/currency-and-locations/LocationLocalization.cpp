/*
 * Looks each key up in the main bundle on every call.
 */
#include "LocationLocalization.h"

#include "core/Bundle.h"

std::string LocationLocalization::text(const std::string& key) {
    return core::Bundle::main()->localizedStringForKey(key, "");
}
