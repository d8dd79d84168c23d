#pragma once

#include <string>

#include "store/ManagedObjectModel.h"

namespace store {

// What an existing store file is, found by reading only: the file is never changed here.
struct StoreInspection {
    enum class State {
        Missing,         // no file, or an empty one
        Empty,           // an SQLite database without tables
        Current,         // a store of the model's current version
        NeedsMigration,  // a store of an older version of the model
        Corrupt,         // not SQLite, truncated or failing the integrity check
        Unknown,         // SQLite, but not a store of this model
    };
    State state = State::Missing;
    std::string reason;
    const ManagedObjectModel* storeVersion = nullptr;  // NeedsMigration

    static StoreInspection inspect(const std::string& path, const ManagedObjectModel& model);
};

}  // namespace store
