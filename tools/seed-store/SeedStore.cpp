// Builds an empty store of an object model: seed-store <model folder> <store file>.
// The store is made beside the target under a temporary name and renamed into place, so
// a failed run leaves no half-made file.
#include <cstdio>
#include <string>

#include "core/Error.h"
#include "core/FileManager.h"
#include "store/ModelLoader.h"
#include "store/PersistentStoreCoordinator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <model folder> <store file>\n", argv[0]);
        return 2;
    }
    const std::string modelFolder = argv[1];
    const std::string target = argv[2];
    const std::string temporary = target + ".building";

    auto model = store::ModelLoader::loadFolder(modelFolder);
    if (!model) {
        std::fprintf(stderr, "seed-store: %s\n", model.error().description().c_str());
        return 1;
    }
    for (const char* suffix : {"", "-wal", "-shm"}) (void)core::FileManager::remove(temporary + suffix);
    {
        auto coordinator = store::PersistentStoreCoordinator::open(*model, temporary);
        if (!coordinator) {
            std::fprintf(stderr, "seed-store: %s\n", coordinator.error().description().c_str());
            return 1;
        }
    }  // closing the store folds its journal back into the file
    for (const char* suffix : {"-wal", "-shm"}) (void)core::FileManager::remove(temporary + suffix);
    (void)core::FileManager::remove(target);
    if (auto moved = core::FileManager::move(temporary, target); !moved) {
        std::fprintf(stderr, "seed-store: %s\n", moved.error().description().c_str());
        return 1;
    }
    return 0;
}
