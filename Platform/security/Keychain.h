#pragma once

#include <memory>
#include <string>

#include "core/Value.h"
#include "security/KeychainStatus.h"

namespace security {

struct KeychainLookup {
    KeychainStatus status = KeychainStatus::ItemNotFound;
    core::Data data;  // the secret when status is Success
};

// Generic-password items, each found by service and account. Secrets never leave the
// store except as answers to copy(); nothing here logs them.
class Keychain {
public:
    virtual ~Keychain() = default;

    // Stores a new item; DuplicateItem when one exists for the service and account.
    virtual KeychainStatus add(const std::string& service, const std::string& account, const core::Data& secret) = 0;
    virtual KeychainLookup copy(const std::string& service, const std::string& account) = 0;
    // Replaces the secret of an existing item; ItemNotFound when there is none.
    virtual KeychainStatus update(const std::string& service, const std::string& account,
                                  const core::Data& secret) = 0;
    virtual KeychainStatus remove(const std::string& service, const std::string& account) = 0;

    // Text conveniences over the byte forms.
    KeychainStatus addString(const std::string& service, const std::string& account, const std::string& secret);
    KeychainStatus updateString(const std::string& service, const std::string& account, const std::string& secret);
    // Adds, or updates when the item exists.
    KeychainStatus setString(const std::string& service, const std::string& account, const std::string& secret);
    KeychainStatus copyString(const std::string& service, const std::string& account, std::string& secret);

    // The desktop's Secret Service, shared by the process.
    static std::shared_ptr<Keychain> standard();
};

}  // namespace security
