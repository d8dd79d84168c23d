/*
 * Keeps one process-wide table of migration policies by name, with one mutex held for every
 * registration, removal and lookup.
 */
#include "store/MigrationPolicyRegistry.h"

#include <map>
#include <mutex>

namespace store {

namespace {

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Created on first use, so other static initializers can already register policies.
std::map<std::string, MigrationPolicy>& registry() {
    static std::map<std::string, MigrationPolicy> policies;
    return policies;
}

}  // namespace

void MigrationPolicyRegistry::registerPolicy(const std::string& name, MigrationPolicy policy) {
    std::lock_guard lock(registryMutex());
    // A second registration under the same name replaces the first.
    registry()[name] = std::move(policy);
}

void MigrationPolicyRegistry::unregisterPolicy(const std::string& name) {
    std::lock_guard lock(registryMutex());
    registry().erase(name);
}

std::optional<MigrationPolicy> MigrationPolicyRegistry::policy(const std::string& name) {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(name);
    if (it == registry().end()) return std::nullopt;
    // Returns a copy, which stays usable after the entry is removed.
    return it->second;
}

}  // namespace store
