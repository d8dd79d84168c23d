#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "contacts/AddressBook.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"
#include "persons/APPerson.h"
#include "persons/BizPerson.h"
#include "persons/BizPersonCache.h"

namespace personstest {

// A fresh main store and person cache in the test's own home, English texts.
class PersonStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshStores();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
    }
    void TearDown() override {
        core::RunLoop::main().runUntilIdle();
        contacts::AddressBook::setAccessPrompt(nullptr);
        resetStores();
    }
    // As after a restart: the stores are opened again with what they hold.
    static void resetStores() {
        APCoreData::sharedInstance()->resetInstance();
        BizPersonCache::resetSharedInstance();
    }
    // Both stores empty, as after installation.
    static void freshStores() {
        resetStores();
        APCoreData::clearDefaultDatabase();
        const auto cache = core::FileManager::documentsDirectory() + "/" + BizPersonCache::kStoreFileName;
        for (const char* suffix : {"", "-wal", "-shm"})
            if (core::FileManager::fileExists(cache + suffix)) (void)core::FileManager::remove(cache + suffix);
    }

    static std::shared_ptr<APPerson> storedPerson(std::optional<std::string> first, std::optional<std::string> last = {}) {
        auto made = BizPerson::person();
        made->setFirstName(std::move(first));
        made->setLastName(std::move(last));
        return made;
    }
    static bool save() { return APCoreData::sharedInstance()->saveDataContext(); }
};

}  // namespace personstest
