/*
 * Shared helpers for the store tests: they load the ledger model, open a store in the test's home
 * folder, and insert and fetch objects in one call. A typical test passes openStore's coordinator
 * to a ManagedObjectContext, then works through insert and fetch. Failures of loading, opening,
 * parsing and fetching are recorded as non-fatal test failures, and a fallback value is returned,
 * so the caller goes on running.
 */
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "store/ManagedObjectContext.h"
#include "store/ModelLoader.h"
#include "store/PersistentStoreCoordinator.h"
#include "support/TemporaryHome.h"

namespace storetest {

using store::ManagedObject;
using store::ManagedObjectContext;
using ObjectPtr = std::shared_ptr<store::ManagedObject>;
using Objects = std::vector<ObjectPtr>;

inline std::shared_ptr<const store::ManagedObjectModel> ledgerModel() {
    // Loaded on the first call and shared from then on. A failed load is reported in the test that
    // made that call, and later calls get the same null pointer.
    static std::shared_ptr<const store::ManagedObjectModel> model = [] {
        auto loaded = store::ModelLoader::loadFolder(testsupport::fixturePath("store/Ledger.model"));
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().description());
        return loaded.valueOr(nullptr);
    }();
    return model;
}

// A file in this test's own home folder.
inline std::string homePath(const std::string& name) { return std::string(std::getenv("SOLVRA_HOME")) + "/" + name; }

// Returns null after a failed open, so a test that goes on to use the coordinator should assert on
// it first.
inline std::shared_ptr<store::PersistentStoreCoordinator> openStore(const std::string& name = "Ledger.sqlite",
                                                                   std::shared_ptr<const store::ManagedObjectModel> model = ledgerModel()) {
    auto coordinator = store::PersistentStoreCoordinator::open(std::move(model), homePath(name));
    EXPECT_TRUE(coordinator) << (coordinator ? "" : coordinator.error().description());
    return coordinator.valueOr(nullptr);
}

// The entity must exist in the context's model, because the new object is used unchecked. Nothing
// is saved here.
inline ObjectPtr insert(ManagedObjectContext& context, const std::string& entity, const core::Value::Dictionary& values = {}) {
    auto object = context.insertNewObject(entity);
    for (const auto& [key, value] : values) object->setValueForKey(key, value);
    return object;
}

inline core::Value asValue(const ObjectPtr& object) { return core::Value(std::static_pointer_cast<core::Object>(object)); }

// A format that does not parse yields the predicate that matches nothing, so a following fetch
// cannot pass by returning everything.
inline store::Predicate predicate(const std::string& format, std::vector<core::Value> arguments = {}) {
    auto parsed = store::Predicate::withFormat(format, std::move(arguments));
    EXPECT_TRUE(parsed) << format << ": " << (parsed ? "" : parsed.error().description());
    return parsed ? *parsed : store::Predicate::falsePredicate();
}

// Without a predicate or a limit the whole entity comes back; the killed-process test counts its
// thousands of rows this way.
inline Objects fetch(ManagedObjectContext& context, const std::string& entity, std::optional<store::Predicate> where = {},
                     std::vector<store::SortDescriptor> sort = {}, size_t limit = 0) {
    store::FetchRequest request(entity);
    request.predicate = std::move(where);
    request.sortDescriptors = std::move(sort);
    request.fetchLimit = limit;
    auto objects = context.executeFetchRequest(request);
    EXPECT_TRUE(objects) << (objects ? "" : objects.error().description());
    return objects ? *objects : Objects{};
}

// The key's value of each object as text, to compare lists at a glance.
inline std::vector<std::string> texts(const Objects& objects, const std::string& key) {
    std::vector<std::string> result;
    for (const auto& object : objects) {
        auto value = object->valueForKeyPath(key);
        // Null becomes "nil", a string its own text, and other values their description, so each
        // object gives exactly one entry, in the order of the list.
        result.push_back(value.isNull() ? "nil" : value.asString() ? *value.asString() : value.description());
    }
    return result;
}

// Every test starts and ends with an empty main queue.
class StoreTest : public ::testing::Test {
protected:
    // Blocks still queued by one test would otherwise run during another. A fixture that overrides
    // SetUp or TearDown has to call these.
    void SetUp() override { core::RunLoop::main().reset(); }
    void TearDown() override { core::RunLoop::main().reset(); }
};

}  // namespace storetest
