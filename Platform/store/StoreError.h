#pragma once

#include <string>

#include "core/Error.h"

namespace store {

// Errors of the object store. The domain and codes follow the platform's own numbering so
// that callers can tell the kinds apart.
struct StoreError {
    static constexpr const char* kDomain = "NSCocoaErrorDomain";

    static constexpr long kFileReadCorruptFile = 259;
    static constexpr long kValidationMissingMandatoryProperty = 1570;
    static constexpr long kValidationRelationshipDeniedDelete = 1600;
    static constexpr long kPersistentStoreSave = 134030;
    static constexpr long kCoreData = 134060;
    static constexpr long kPersistentStoreOperation = 134070;
    static constexpr long kPersistentStoreIncompatibleVersionHash = 134100;
    static constexpr long kMigration = 134110;
    static constexpr long kModelInvalid = 134140;
    static constexpr long kPredicateFormat = 2048;

    // An error of the store's domain with a readable description (and an optional detail
    // under "reason").
    static core::Error make(long code, const std::string& description, const std::string& reason = {});
};

}  // namespace store
