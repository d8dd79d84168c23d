#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Object.h"
#include "store/ManagedObjectModel.h"
#include "store/ObjectSnapshot.h"

namespace store {

// What one save wrote, as plain values that another thread may read: it travels in the
// did-save notification so that other contexts can merge it without touching the saving
// context's objects.
class SaveChanges : public core::Object {
public:
    struct Entry {
        const EntityDescription* entity = nullptr;
        std::int64_t primaryKey = 0;
        ObjectSnapshot values;
    };

    std::string className() const override { return "SaveChanges"; }

    std::string storeIdentifier;
    std::shared_ptr<const ManagedObjectModel> model;  // keeps the entities alive
    std::vector<Entry> inserted;
    std::vector<Entry> updated;
    std::vector<Entry> deleted;  // values not kept
};

}  // namespace store
