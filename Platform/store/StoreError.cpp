/*
 * Builds errors in the store's domain; the "reason" entry is present only when a reason was given.
 */
#include "store/StoreError.h"

namespace store {

core::Error StoreError::make(long code, const std::string& description, const std::string& reason) {
    core::Value::Dictionary info;
    info[core::Error::kLocalizedDescriptionKey] = description;
    if (!reason.empty()) info["reason"] = reason;
    return core::Error(kDomain, code, std::move(info));
}

}  // namespace store
