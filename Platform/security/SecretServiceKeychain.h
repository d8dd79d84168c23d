#pragma once

#include <mutex>

#include "security/Keychain.h"

namespace security {

// Items kept by the desktop's Secret Service (libsecret) in its default collection,
// under a schema of their own with the attributes "service" and "account". Every
// call talks to the service on the session bus; when no service answers, the call
// answers NotAvailable and nothing is stored anywhere else.
class SecretServiceKeychain : public Keychain {
public:
    static constexpr const char* kSchemaName = "platform.keychain.GenericPassword";

    KeychainStatus add(const std::string& service, const std::string& account, const core::Data& secret) override;
    KeychainLookup copy(const std::string& service, const std::string& account) override;
    KeychainStatus update(const std::string& service, const std::string& account, const core::Data& secret) override;
    KeychainStatus remove(const std::string& service, const std::string& account) override;

private:
    std::mutex mutex_;
};

}  // namespace security
