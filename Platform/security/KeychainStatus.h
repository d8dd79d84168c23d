#pragma once

#include <string>

namespace security {

// The outcome of a keychain call.
enum class KeychainStatus {
    Success,
    ItemNotFound,
    DuplicateItem,
    // No Secret Service answered (no session bus, or nobody owns the service name).
    NotAvailable,
    // The service answered but refused or failed (a locked collection, a bad reply).
    Failure,
};

// A short English text for logs and error messages.
std::string describe(KeychainStatus status);

}  // namespace security
