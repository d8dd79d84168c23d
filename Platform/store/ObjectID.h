#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace store {

// The identity of a managed object: its store, its entity and its primary key. Objects get
// their permanent ID when inserted into a context, so the URI text is stable before and
// after the first save. Objects made outside any context have a temporary ID.
class ObjectID {
public:
    static constexpr const char* kScheme = "x-solvra-store";

    ObjectID() = default;  // no object
    static ObjectID permanent(std::string storeIdentifier, std::string entityName, std::string rootEntityName,
                              std::int64_t primaryKey);
    static ObjectID temporary(std::string entityName);

    bool isValid() const { return static_cast<bool>(impl_); }
    bool isTemporaryID() const;
    const std::string& storeIdentifier() const;
    const std::string& entityName() const;
    const std::string& rootEntityName() const;
    std::int64_t primaryKey() const;

    // "x-solvra-store://<store>/<Entity>/p<key>" ("/t<n>" for a temporary ID). Its path,
    // "/<Entity>/p<key>", is a stable text for sorting and keys.
    std::string uriRepresentation() const;
    std::string uriPath() const;

    struct URIParts {
        std::string storeIdentifier;
        std::string entityName;
        std::int64_t primaryKey = 0;
    };
    // The parts of a permanent ID's URI; nullopt for other text.
    static std::optional<URIParts> parseURI(const std::string& uri);

    bool operator==(const ObjectID& other) const;
    bool operator!=(const ObjectID& other) const { return !(*this == other); }
    size_t hash() const;

private:
    struct Impl {
        std::string storeIdentifier;
        std::string entityName;
        std::string rootEntityName;
        std::int64_t primaryKey = 0;
        bool temporary = false;
    };
    std::shared_ptr<const Impl> impl_;
};

}  // namespace store

template <>
struct std::hash<store::ObjectID> {
    size_t operator()(const store::ObjectID& id) const { return id.hash(); }
};
