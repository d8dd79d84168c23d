#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "core/FileManager.h"
#include "store/ManagedObjectContext.h"
#include "store/ModelLoader.h"
#include "store/PersistentStoreCoordinator.h"
#include "support/ResultTesting.h"

namespace testsupport {

// A context on a new store at `path` of an older version of the app's model, for writing what
// that version of the app stored; nullptr, with the reason in `why`, when it cannot be opened.
inline std::shared_ptr<store::ManagedObjectContext> olderModelStore(int version, const std::string& path,
                                                                    std::string& why) {
    const std::string folder = std::string(std::getenv("SOLVRA_RESOURCES")) + "/SolvraEntityMap.model";
    const auto json = core::FileManager::read(folder + "/SolvraEntityMap-" + std::to_string(version) + ".json");
    if (!json) {
        why = "no model version " + std::to_string(version);
        return nullptr;
    }
    auto model = store::ModelLoader::loadVersion("SolvraEntityMap", std::string(json->begin(), json->end()));
    if (!model) {
        why = errorText(model);
        return nullptr;
    }
    auto coordinator = store::PersistentStoreCoordinator::open(*model, path);
    if (!coordinator) {
        why = errorText(coordinator);
        return nullptr;
    }
    return store::ManagedObjectContext::create(*coordinator);
}

}  // namespace testsupport
