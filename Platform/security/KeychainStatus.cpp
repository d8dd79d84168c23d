/*
 * Maps a keychain status to fixed English text.
 */
#include "security/KeychainStatus.h"

namespace security {

std::string describe(KeychainStatus status) {
    switch (status) {
    case KeychainStatus::Success: return "success";
    case KeychainStatus::ItemNotFound: return "the keychain item was not found";
    case KeychainStatus::DuplicateItem: return "the keychain item already exists";
    case KeychainStatus::NotAvailable: return "no Secret Service is available";
    case KeychainStatus::Failure: return "the Secret Service failed";
    }
    // The switch has no default, so compilers can warn about an unhandled enumerator; a value
    // outside the enumeration ends up here.
    return "unknown keychain status";
}

}  // namespace security
