#pragma once

#include <memory>
#include <string>

#include "oauth/Client.h"
#include "security/Keychain.h"

namespace oauth {

// Keeps a client's access token as one keychain item (the client's persistence
// text), under the service and account the caller names.
class TokenKeychain {
public:
    TokenKeychain(std::shared_ptr<security::Keychain> keychain, std::string service, std::string account);

    // Replaces the item with the client's token when it holds an access token;
    // otherwise only removes it.
    security::KeychainStatus save(const Client& client);
    // Clears the client's token, then loads the item into it and marks it as
    // holding an access token. Failure when the stored text does not read back.
    security::KeychainStatus load(Client& client);
    security::KeychainStatus remove();

private:
    std::shared_ptr<security::Keychain> keychain_;
    std::string service_;
    std::string account_;
};

}  // namespace oauth
