/*
 * Stores a client's token as form text and rebuilds it from that text, passing the keychain's
 * status back to the caller.
 */
#include "oauth/TokenKeychain.h"

namespace oauth {

using security::KeychainStatus;

TokenKeychain::TokenKeychain(std::shared_ptr<security::Keychain> keychain, std::string service, std::string account)
    : keychain_(std::move(keychain)), service_(std::move(service)), account_(std::move(account)) {}

KeychainStatus TokenKeychain::save(const Client& client) {
    KeychainStatus removed = remove();
    // A missing item counts as removed, so a first save goes through. Any other status ends the
    // save before something is added.
    if (removed != KeychainStatus::Success && removed != KeychainStatus::ItemNotFound) return removed;
    if (!client.hasAccessToken()) return removed;
    return keychain_->addString(service_, account_, client.persistenceResponseString());
}

KeychainStatus TokenKeychain::load(Client& client) {
    client.clearToken();
    std::string text;
    KeychainStatus status = keychain_->copyString(service_, account_, text);
    if (status != KeychainStatus::Success) return status;
    // Text that decodes but yields no token is refused too, and the client then stays without its
    // access-token mark.
    if (!client.setKeysForResponseString(text) || client.token().empty()) return KeychainStatus::Failure;
    client.setHasAccessToken(true);
    return KeychainStatus::Success;
}

KeychainStatus TokenKeychain::remove() { return keychain_->remove(service_, account_); }

}  // namespace oauth
