/*
 * Puts text forms on top of the byte-based virtual operations and gives out the shared store. A
 * string's bytes are passed on as they are, with no encoding step, and the status of the
 * underlying operation comes back to the caller.
 */
#include "security/Keychain.h"

#include "security/SecretServiceKeychain.h"

namespace security {

namespace {

core::Data bytesOf(const std::string& text) { return core::Data(text.begin(), text.end()); }

}  // namespace

KeychainStatus Keychain::addString(const std::string& service, const std::string& account, const std::string& secret) {
    return add(service, account, bytesOf(secret));
}

KeychainStatus Keychain::updateString(const std::string& service, const std::string& account,
                                      const std::string& secret) {
    return update(service, account, bytesOf(secret));
}

KeychainStatus Keychain::setString(const std::string& service, const std::string& account, const std::string& secret) {
    KeychainStatus status = addString(service, account, secret);
    // Only DuplicateItem leads to the update; NotAvailable or Failure from the add is returned
    // without a second attempt.
    if (status == KeychainStatus::DuplicateItem) status = updateString(service, account, secret);
    return status;
}

KeychainStatus Keychain::copyString(const std::string& service, const std::string& account, std::string& secret) {
    KeychainLookup lookup = copy(service, account);
    // On any other status the caller's string keeps its old content, so the status must be checked
    // before the string is used.
    if (lookup.status == KeychainStatus::Success) secret.assign(lookup.data.begin(), lookup.data.end());
    return lookup.status;
}

std::shared_ptr<Keychain> Keychain::standard() {
    // Built on the first call; the language makes this initialization happen once even when
    // threads race.
    static const std::shared_ptr<Keychain> keychain = std::make_shared<SecretServiceKeychain>();
    return keychain;
}

}  // namespace security
