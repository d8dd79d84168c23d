/*
 * Implements object identities as a handle to shared, immutable data, so copying an ID shares one
 * Impl. A default ID has no Impl, and its accessors answer with empty text, zero or false. IDs are
 * built as permanent or temporary, written as URI text, and parsed back from it for the permanent
 * form only.
 */
#include "store/ObjectID.h"

#include <atomic>
#include <charconv>

namespace store {

namespace {

// The accessors return references, so the empty answer needs an object that outlives the call.
const std::string& emptyString() {
    static const std::string empty;
    return empty;
}

}  // namespace

ObjectID ObjectID::permanent(std::string storeIdentifier, std::string entityName, std::string rootEntityName,
                             std::int64_t primaryKey) {
    ObjectID id;
    id.impl_ = std::make_shared<const Impl>(
        Impl{std::move(storeIdentifier), std::move(entityName), std::move(rootEntityName), primaryKey, false});
    return id;
}

ObjectID ObjectID::temporary(std::string entityName) {
    // Shared by all entities and threads of the process; the first temporary ID gets 1.
    static std::atomic<std::int64_t> counter{0};
    ObjectID id;
    // Copied before entityName is moved from below.
    std::string root = entityName;
    id.impl_ = std::make_shared<const Impl>(Impl{{}, std::move(entityName), std::move(root), ++counter, true});
    return id;
}

bool ObjectID::isTemporaryID() const { return impl_ && impl_->temporary; }
const std::string& ObjectID::storeIdentifier() const { return impl_ ? impl_->storeIdentifier : emptyString(); }
const std::string& ObjectID::entityName() const { return impl_ ? impl_->entityName : emptyString(); }
const std::string& ObjectID::rootEntityName() const { return impl_ ? impl_->rootEntityName : emptyString(); }
std::int64_t ObjectID::primaryKey() const { return impl_ ? impl_->primaryKey : 0; }

std::string ObjectID::uriPath() const {
    if (!impl_) return {};
    return "/" + impl_->entityName + (impl_->temporary ? "/t" : "/p") + std::to_string(impl_->primaryKey);
}

std::string ObjectID::uriRepresentation() const {
    if (!impl_) return {};
    return std::string(kScheme) + "://" + impl_->storeIdentifier + uriPath();
}

std::optional<ObjectID::URIParts> ObjectID::parseURI(const std::string& uri) {
    std::string prefix = std::string(kScheme) + "://";
    if (uri.rfind(prefix, 0) != 0) return std::nullopt;
    size_t storeEnd = uri.find('/', prefix.size());
    if (storeEnd == std::string::npos) return std::nullopt;
    size_t entityEnd = uri.find('/', storeEnd + 1);
    if (entityEnd == std::string::npos || entityEnd == storeEnd + 1) return std::nullopt;
    if (entityEnd + 2 > uri.size() || uri[entityEnd + 1] != 'p') return std::nullopt;
    URIParts parts;
    parts.storeIdentifier = uri.substr(prefix.size(), storeEnd - prefix.size());
    parts.entityName = uri.substr(storeEnd + 1, entityEnd - storeEnd - 1);
    const char* first = uri.data() + entityEnd + 2;
    const char* last = uri.data() + uri.size();
    auto [end, code] = std::from_chars(first, last, parts.primaryKey);
    // The whole rest must be a number above zero: "p", "p12x", "p0", "p-3" and a key too large for
    // 64 bits all give nullopt.
    if (code != std::errc() || end != last || parts.primaryKey <= 0) return std::nullopt;
    return parts;
}

bool ObjectID::operator==(const ObjectID& other) const {
    if (impl_ == other.impl_) return true;
    if (!impl_ || !other.impl_) return false;
    // The entity name is left out on purpose of identity: IDs naming a parent or sub-entity of one
    // root are equal if the rest matches.
    return impl_->primaryKey == other.impl_->primaryKey && impl_->temporary == other.impl_->temporary &&
           impl_->rootEntityName == other.impl_->rootEntityName && impl_->storeIdentifier == other.impl_->storeIdentifier;
}

size_t ObjectID::hash() const {
    if (!impl_) return 0;
    // Uses only fields that equality compares, so equal IDs have equal hashes; adding entityName
    // would break that.
    return std::hash<std::int64_t>()(impl_->primaryKey) ^ (std::hash<std::string>()(impl_->rootEntityName) << 1);
}

}  // namespace store
