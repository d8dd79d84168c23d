#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "store/Predicate.h"
#include "store/SortDescriptor.h"

namespace store {

// What to fetch: objects of an entity (and its sub-entities) that match a predicate, in the
// order of the sort descriptors (store order without), at most fetchLimit of them (0: no
// limit). With includesPendingChanges the context's unsaved inserts are found, its unsaved
// deletes left out, and unsaved edits decide matching.
struct FetchRequest {
    std::string entityName;
    std::optional<Predicate> predicate;
    std::vector<SortDescriptor> sortDescriptors;
    size_t fetchLimit = 0;
    bool includesPendingChanges = true;

    FetchRequest() = default;
    explicit FetchRequest(std::string entity) : entityName(std::move(entity)) {}
};

}  // namespace store
