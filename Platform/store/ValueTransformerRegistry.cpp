/*
 * Keeps a process-wide map from names to encode/decode pairs and runs attribute values through
 * them. Both directions look the name up first and fall back to keyed archiving only for an empty
 * or default name, so an entry registered under the default name replaces the archiver. An unknown
 * name gives nullopt.
 */
#include "store/ValueTransformerRegistry.h"

#include <map>
#include <mutex>

#include "core/KeyedArchiver.h"
#include "core/KeyedUnarchiver.h"

namespace store {

namespace {

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, ValueTransformerRegistry::Transformer>& registry() {
    static std::map<std::string, ValueTransformerRegistry::Transformer> transformers;
    return transformers;
}

// Returns a copy made under the lock, so the transformer runs after the mutex is released and may
// itself use the registry without deadlocking.
std::optional<ValueTransformerRegistry::Transformer> find(const std::string& name) {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(name.empty() ? ValueTransformerRegistry::kDefaultName : name);
    if (it == registry().end()) return std::nullopt;
    return it->second;
}

}  // namespace

void ValueTransformerRegistry::registerTransformer(const std::string& name, Transformer transformer) {
    std::lock_guard lock(registryMutex());
    registry()[name] = std::move(transformer);
}

namespace {

bool isDefault(const std::string& name) { return name.empty() || name == ValueTransformerRegistry::kDefaultName; }

}  // namespace

std::optional<core::Data> ValueTransformerRegistry::encode(const std::string& name, const core::Value& value) {
    if (auto transformer = find(name)) return transformer->encode(value);
    if (isDefault(name)) return core::KeyedArchiver::archivedData(value).take();
    return std::nullopt;
}

std::optional<core::Value> ValueTransformerRegistry::decode(const std::string& name, const core::Data& data) {
    if (auto transformer = find(name)) return transformer->decode(data);
    if (isDefault(name)) return core::KeyedUnarchiver::unarchiveValue(data).take();
    return std::nullopt;
}

}  // namespace store
