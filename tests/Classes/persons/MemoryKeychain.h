/*
 * Implements the keychain interface on a map keyed by service and account together. The operations
 * are strict about what exists: adding needs a free key, while updating and removing need a taken
 * one, so code under test must handle both outcomes.
 */
#pragma once

#include <map>
#include <string>
#include <utility>

#include "security/Keychain.h"

namespace personstest {

// Keychain items held in memory, so that tests never reach the desktop's keyring.
class MemoryKeychain : public security::Keychain {
public:
    security::KeychainStatus add(const std::string& service, const std::string& account,
                                 const core::Data& secret) override {
        // The secret already stored is left alone; replacing it takes update().
        if (items.count({service, account})) return security::KeychainStatus::DuplicateItem;
        items[{service, account}] = secret;
        return security::KeychainStatus::Success;
    }
    security::KeychainLookup copy(const std::string& service, const std::string& account) override {
        auto it = items.find({service, account});
        // A miss sets no status here, so what the caller sees are the defaults of KeychainLookup.
        if (it == items.end()) return {};
        return {security::KeychainStatus::Success, it->second};
    }
    security::KeychainStatus update(const std::string& service, const std::string& account,
                                    const core::Data& secret) override {
        auto it = items.find({service, account});
        if (it == items.end()) return security::KeychainStatus::ItemNotFound;
        it->second = secret;
        return security::KeychainStatus::Success;
    }
    security::KeychainStatus remove(const std::string& service, const std::string& account) override {
        // erase() returns the number of entries removed, which is 0 or 1 for a map.
        return items.erase({service, account}) ? security::KeychainStatus::Success
                                               : security::KeychainStatus::ItemNotFound;
    }

    // Public, so a test can fill it or look into it directly.
    std::map<std::pair<std::string, std::string>, core::Data> items;
};

}  // namespace personstest
