/*
 * Exercises schema migration on open: a store is filled under version 1 of a model, then opened
 * again with a folder that also holds version 2. The tests share two things, the Bank.sqlite file
 * that fillVersion1 leaves on disk and the DropFormRows policy, which lives in a static registry
 * and so has to be registered and removed around each test. Because model rebuilds its folder on
 * each call, the list of versions passed to it decides whether an open migrates. The failure tests
 * go back to version 1 alone to show that the old rows are still readable.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ResultTesting.h"
#include "store/MigrationPolicyRegistry.h"
#include "store/StoreError.h"
#include "StoreTestSupport.h"

namespace storetest {
namespace {

namespace fs = std::filesystem;

const char* kVersion1 = R"({"version": 1, "entities": [
  {"name": "Account", "attributes": [
     {"name": "name", "type": "string"}, {"name": "number", "type": "string"}, {"name": "legacy", "type": "integer32"}],
   "relationships": [{"name": "cells", "destination": "Cell", "inverse": "account", "toMany": true}]},
  {"name": "Cell", "attributes": [{"name": "title", "type": "string"}, {"name": "kind", "type": "integer16"}],
   "relationships": [{"name": "account", "destination": "Account", "inverse": "cells"}]}]})";

// Adds an attribute with a default, renames one, drops one, adds an entity and a relationship;
// Cell rows pass through a custom policy.
const char* kVersion2 = R"({"version": 2, "entities": [
  {"name": "Account", "attributes": [
     {"name": "accountName", "type": "string", "renamingIdentifier": "name"},
     {"name": "number", "type": "string"},
     {"name": "sortPosition", "type": "integer32", "default": 2, "optional": false}],
   "relationships": [{"name": "cells", "destination": "Cell", "inverse": "account", "toMany": true},
                     {"name": "owner", "destination": "Owner", "inverse": "accounts"}]},
  {"name": "Owner", "attributes": [{"name": "name", "type": "string"}],
   "relationships": [{"name": "accounts", "destination": "Account", "inverse": "owner", "toMany": true}]},
  {"name": "Cell", "migrationPolicy": "DropFormRows",
   "attributes": [{"name": "title", "type": "string"}, {"name": "kind", "type": "integer16"}],
   "relationships": [{"name": "account", "destination": "Account", "inverse": "cells"}]}]})";

class MigrationTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The policy decides row by row: of the cells form (kind 1) and balance (kind 2), the
        // first is skipped and the second is created again as "kept balance".
        store::MigrationPolicyRegistry::registerPolicy("DropFormRows", [](const store::MigrationRow& row) {
            // A row without a kind, or with a null one, gives nullopt, which is not equal to 1, so
            // such a row is kept.
            auto kind = row.values.count("kind") ? row.values.at("kind").asInt64() : std::nullopt;
            if (kind == 1) return store::MigrationOutcome::skip();
            auto values = row.values;
            // The title must be present and hold a string, because both the lookup and the
            // optional are used unchecked.
            values["title"] = "kept " + *row.values.at("title").asString();
            return store::MigrationOutcome::create(values);
        });
    }
    // Removal goes by name, so it also clears a replacement that a test registered over the
    // fixture's policy.
    void TearDown() override {
        store::MigrationPolicyRegistry::unregisterPolicy("DropFormRows");
        StoreTest::TearDown();
    }

    // Writes the versions as v1.json, v2.json and so on, in argument order, and loads the folder.
    // Emptying the folder first matters when a call with one version follows a call with two: a
    // leftover v2.json would still be loaded. If loading fails, the expectation is recorded and
    // the result is a null model.
    std::shared_ptr<const store::ManagedObjectModel> model(std::vector<const char*> versions) {
        std::string folder = homePath("Bank.model");
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Each stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the loader reads it.
        for (size_t i = 0; i < versions.size(); ++i) std::ofstream(folder + "/v" + std::to_string(i + 1) + ".json") << versions[i];
        auto loaded = store::ModelLoader::loadFolder(folder);
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().description());
        return loaded.valueOr(nullptr);
    }

    // ASSERT_TRUE only leaves this helper, not the calling test. The context is local, so the
    // helper's own hold on the store is gone before the caller opens the file again.
    void fillVersion1() {
        auto context = ManagedObjectContext::create(openStore("Bank.sqlite", model({kVersion1})));
        auto account = insert(*context, "Account", {{"name", "Savings"}, {"number", "1234.56.78903"}, {"legacy", 9}});
        for (auto [title, kind] : std::vector<std::pair<const char*, int>>{{"form", 1}, {"balance", 2}})
            insert(*context, "Cell", {{"title", title}, {"kind", kind}})->setObjectForKey("account", account);
        ASSERT_TRUE(context->save());
        uri = account->objectID().uriRepresentation();
    }

    // Binary mode avoids newline translation, so two results are equal only if the files are. A
    // file that can't be opened gives an empty string.
    static std::string bytes(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string uri;
};

TEST_F(MigrationTest, AnOlderStoreIsMigratedInPlaceOnOpen) {
    fillVersion1();
    auto context = ManagedObjectContext::create(openStore("Bank.sqlite", model({kVersion1, kVersion2})));
    ASSERT_TRUE(context->persistentStoreCoordinator());
    auto accounts = fetch(*context, "Account");
    ASSERT_EQ(accounts.size(), 1u);
    auto& account = *accounts[0];
    EXPECT_EQ(account.stringForKey("accountName"), "Savings");  // renamed
    EXPECT_EQ(account.stringForKey("number"), "1234.56.78903");
    EXPECT_EQ(account.integerForKey("sortPosition"), 2);        // new, with its default
    EXPECT_TRUE(account.valueForKey("legacy").isNull());        // dropped
    EXPECT_EQ(account.objectForKey("owner"), nullptr);
    EXPECT_EQ(account.objectID().uriRepresentation(), uri);     // keys and store identity survive
    EXPECT_EQ(texts(account.objectsForKey("cells"), "title"), std::vector<std::string>{"kept balance"});  // the policy ran

    // The migrated store must also accept writes: a row of the new entity, a link over the new
    // relationship, and an Account that leaves the required sortPosition to its default.
    auto owner = insert(*context, "Owner", {{"name", "Ada"}});
    accounts[0]->setObjectForKey("owner", owner);
    insert(*context, "Account", {{"accountName", "New"}});
    EXPECT_TRUE(context->save());
    EXPECT_FALSE(fs::exists(homePath("Bank.sqlite.migration")));
}

TEST_F(MigrationTest, AFailedMigrationLeavesTheFileAsItWasAndALaterOpenTriesAgain) {
    fillVersion1();
    std::string before = bytes(homePath("Bank.sqlite"));
    // Registering under a name already in use has to replace the earlier policy, both here and
    // when SetUp runs again below.
    store::MigrationPolicyRegistry::registerPolicy("DropFormRows", [](const store::MigrationRow&) {
        return store::MigrationOutcome::fail("refused");
    });
    auto versions = model({kVersion1, kVersion2});
    core::Error error;
    EXPECT_FALSE(testsupport::succeeded(store::PersistentStoreCoordinator::open(versions, homePath("Bank.sqlite")), error));
    EXPECT_EQ(error.code(), store::StoreError::kMigration);
    EXPECT_EQ(bytes(homePath("Bank.sqlite")), before);
    EXPECT_FALSE(fs::exists(homePath("Bank.sqlite.migration")));

    // The old version still opens the untouched store; once the policy works the migration succeeds.
    EXPECT_EQ(fetch(*ManagedObjectContext::create(openStore("Bank.sqlite", model({kVersion1}))), "Cell").size(), 2u);
    // Puts the working policy back. The base SetUp runs a second time too, and the next line
    // relies on Bank.sqlite surviving that: its two cells become one.
    SetUp();
    EXPECT_EQ(fetch(*ManagedObjectContext::create(openStore("Bank.sqlite", model({kVersion1, kVersion2}))), "Cell").size(), 1u);
}

TEST_F(MigrationTest, ANewRequiredAttributeWithoutDefaultFailsTheMigration) {
    fillVersion1();
    std::string strict = kVersion2;
    // Cuts the 14 characters of the default, leaving sortPosition required with nothing to fill it
    // for the existing account. If kVersion2 is reworded so that the text is not found, replace
    // throws std::out_of_range.
    strict.replace(strict.find("\"default\": 2, "), 14, "");
    core::Error error;
    EXPECT_FALSE(testsupport::succeeded(store::PersistentStoreCoordinator::open(model({kVersion1, strict.c_str()}), homePath("Bank.sqlite")), error));
    auto reason = *error.userInfo().at("reason").asString();
    EXPECT_NE(reason.find("sortPosition"), std::string::npos) << reason;
    EXPECT_EQ(fetch(*ManagedObjectContext::create(openStore("Bank.sqlite", model({kVersion1}))), "Account").size(), 1u);
}

}  // namespace
}  // namespace storetest
