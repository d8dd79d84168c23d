#include "store/ValueTransformerRegistry.h"

#include <map>
#include <mutex>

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

std::optional<core::Data> ValueTransformerRegistry::encode(const std::string& name, const core::Value& value) {
    if (auto transformer = find(name)) return transformer->encode(value);
    if (const auto* data = value.asData()) return *data;
    return std::nullopt;
}

std::optional<core::Value> ValueTransformerRegistry::decode(const std::string& name, const core::Data& data) {
    if (auto transformer = find(name)) return transformer->decode(data);
    return core::Value(data);
}

}  // namespace store
