/*
 * Tests the per-thread store stack of APCoreData: which context a thread gets, how a background
 * save reaches the main context, what a save returns, and how the default store file is made,
 * refused, seeded and removed. The stack is one shared instance, so the fixture resets it before
 * and after a test. Small helpers insert currencies, list their codes and run a body on a second
 * thread while the main loop turns. The merge test sends data through a real parse controller,
 * whose parser writes on the parse thread and whose delegate reads on the main thread.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Recorders.h"
#include "VuzoRed/APCoreData.h"
#include "VuzoRed/APParseController.h"
#include "core/Assert.h"
#include "core/Bundle.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "core/Thread.h"

namespace {

using Context = std::shared_ptr<store::ManagedObjectContext>;

// Leaves the new object unsaved in the given context, so a caller that wants it in the store, or
// visible to another context, must save afterwards. Call it on the thread the context belongs to.
std::shared_ptr<store::ManagedObject> insertCurrency(const Context& context, const std::string& iso, int priority) {
    auto currency = context->insertNewObject("APCurrency");
    currency->setValueForKey("iso", core::Value(iso));
    currency->setValueForKey("priority", core::Value(priority));
    return currency;
}

// An object without a code shows as "?", which keeps one entry per object, so a missing value
// fails a list comparison instead of shortening the list.
std::vector<std::string> isoCodes(const APCoreData::Objects& objects) {
    std::vector<std::string> codes;
    for (const auto& object : objects) codes.push_back(object->stringForKey("iso").value_or("?"));
    return codes;
}

// Runs the body on a thread of its own and waits, running the main loop, until it ends.
void onBackgroundThread(const std::function<void()>& body) {
    // Atomic because the new thread writes it while the main loop polls it. It is set after the
    // body returns, so what the body wrote to captured variables is visible to the caller once the
    // wait ends.
    std::atomic<bool> done{false};
    core::Thread::detach("store test", [&] {
        body();
        done = true;
    });
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return done.load(); }, 15));
}

class APCoreDataTest : public ::testing::Test {
protected:
    void SetUp() override { stack_->resetInstance(); }
    // Work still queued on the main loop, such as a merge from a background save, runs before the
    // reset, so it cannot land in the stack of the next test.
    void TearDown() override {
        core::RunLoop::main().runUntilIdle();
        stack_->resetInstance();
    }
    // The shared instance outlives the fixture. Whatever a test builds in it stays until
    // resetInstance().
    std::shared_ptr<APCoreData> stack_ = APCoreData::sharedInstance();
};

// A parser that writes through the parse thread's own context.
class StoringParser : public APParserDelegate {
public:
    // Offering just the bool operation means the parse has no result object: the controller learns
    // success or failure, and the data itself travels through the store.
    bool implementsBoolByParsingData() const override { return true; }
    bool boolByParsingData(const core::Data&) override {
        auto stack = APCoreData::sharedInstance();
        auto context = stack->managedObjectContext();
        // This context sees the "US" row because the test saved it first; an unsaved object of the
        // main context would not be found. Any count other than one makes the parse fail.
        auto found = APCoreData::searchObjectsInContext(
            "APCurrency", store::Predicate::withFormat("iso == %@", {core::Value("US")}).take(), "", true, context);
        if (!found || found->size() != 1) return false;
        // One update and one insert, so the merge into the main context has to carry both kinds of
        // change.
        found->front()->setValueForKey("priority", core::Value(5));
        insertCurrency(context, "SE", 2);
        // The save has to come before the return. The return value leads to the controller's
        // report, and the test relies on the merge being queued ahead of that report.
        stack->saveDataContext();
        return true;
    }
};

// Takes its readings inside the report callback. Reading after the wait would also pass if the
// merge arrived later than the report, and the order is the very thing under test.
class ReportReader : public APParseControllerDelegate {
public:
    explicit ReportReader(std::shared_ptr<store::ManagedObject> watched) : watched_(std::move(watched)) {}
    void didFinishParsing() override {
        // No fetch: the object already registered in the main context shows the merge.
        priorityAtReport = watched_->integerForKey("priority").value_or(-1);
        // A failed fetch is recorded as its own marker text, so it cannot be mistaken for a store
        // without currencies.
        auto all = APCoreData::searchObjectsInContext("APCurrency", std::nullopt, "iso", true,
                                                      APCoreData::sharedInstance()->managedObjectContext());
        codesAtReport = all ? isoCodes(*all) : std::vector<std::string>{"fetch failed"};
        reported = true;
    }
    // A failed parse ends the wait too. The readings then stay at -1 and an empty list, so the
    // test fails on its expectations at once instead of after the 15 second limit.
    void didFailParsing() override { reported = true; }

    bool reported = false;
    long long priorityAtReport = -1;
    std::vector<std::string> codesAtReport;

private:
    std::shared_ptr<store::ManagedObject> watched_;
};

}  // namespace

TEST_F(APCoreDataTest, OneContextPerThread) {
    Context main = stack_->managedObjectContext();
    ASSERT_TRUE(main);
    EXPECT_EQ(stack_->managedObjectContext(), main);

    // Declared outside the thread bodies so that the contexts outlive their threads. With first
    // still held, other cannot be given the same address, which keeps the comparison of the two
    // pointers meaningful.
    Context first, again, inDictionary, other;
    onBackgroundThread([&] {
        first = stack_->managedObjectContext();
        again = stack_->managedObjectContext();
        // The dictionary belongs to the running thread, so it has to be read inside the body,
        // where current() is the thread that asked for the context.
        inDictionary = std::static_pointer_cast<store::ManagedObjectContext>(
            core::Thread::current()->threadDictionary()[APCoreData::kThreadContextKey]);
    });
    onBackgroundThread([&] { other = stack_->managedObjectContext(); });
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first, inDictionary);
    EXPECT_NE(first, main);
    EXPECT_NE(other, first);
    // Contexts differ by thread but share one coordinator, which is how a fetch in one can find
    // what another has saved.
    EXPECT_EQ(first->persistentStoreCoordinator(), main->persistentStoreCoordinator());
    EXPECT_EQ(main->mergePolicy(), store::ManagedObjectContext::MergePolicy::InMemoryWinsByProperty);
}

TEST_F(APCoreDataTest, MergeIsOrderedBeforeTheParseReport) {
    Context main = stack_->managedObjectContext();
    // This object stays registered in the main context with priority 1. The parser changes the
    // stored row to 5, and the reader sees 5 through this same object if the merge has run.
    auto us = insertCurrency(main, "US", 1);
    stack_->saveDataContext();
    ASSERT_FALSE(main->hasChanges());

    auto reader = std::make_shared<ReportReader>(us);
    auto driver = std::make_shared<APParseController>();
    driver->setDelegate(reader);
    driver->setParser(std::make_shared<StoringParser>());
    // Capturing starts after the first save, so the merge line looked for below comes from the
    // parse.
    core::LogCapture log;
    driver->startParsingData(vuzoredtest::bytes("feed"));
    // The report needs the main loop, which runs here for the first time since the start. By then
    // priority 1 has become 5 and the codes sorted by iso are SE, US.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return reader->reported; }, 15));
    EXPECT_EQ(reader->priorityAtReport, 5);
    EXPECT_EQ(reader->codesAtReport, (std::vector<std::string>{"SE", "US"}));
    EXPECT_TRUE(log.contains("mergeCD"));
}

// A save on a stack that has no context yet must not build one: no coordinator, no context and no
// store file appear.
TEST_F(APCoreDataTest, MainSaveWithoutAContextDoesNothing) {
    core::LogCapture log;
    stack_->saveDataContext();
    EXPECT_FALSE(log.contains("newCoord"));
    EXPECT_FALSE(log.contains("newContext"));
    EXPECT_FALSE(APCoreData::isDefaultDatabaseCreated());
}

// Walks through three saves: one without changes, which counts as success, then a refused one on
// the main thread and a refused one in the background, both of which must return false.
TEST_F(APCoreDataTest, SavesTellWhetherTheyFailed) {
    Context main = stack_->managedObjectContext();
    ASSERT_TRUE(main);
    EXPECT_TRUE(stack_->saveDataContext()) << "nothing to save is no failure";
    // The store refuses every new currency, as a full disk would.
    sqlite3* db = nullptr;
    // The context was requested first, so the store file and its table already exist for this
    // second connection. A trigger is part of the database file and therefore also applies to
    // inserts made through the stack's own connection.
    ASSERT_EQ(sqlite3_open((core::FileManager::documentsDirectory() + "/" + APCoreData::kDefaultStoreFileName).c_str(), &db),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON APCurrency BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    // The extra connection is closed before the stack writes, so the trigger is the reason for the
    // refusal and not a lock held here.
    sqlite3_close(db);

    core::LogCapture log;
    insertCurrency(main, "US", 1);
    EXPECT_FALSE(stack_->saveDataContext());
    EXPECT_TRUE(log.contains("APCoreData: Unresolved error during exit: "));
    EXPECT_TRUE(main->hasChanges()) << "the main context keeps its unsaved changes";

    bool savedInBackground = true;
    onBackgroundThread([&] {
        insertCurrency(stack_->managedObjectContext(), "SE", 2);
        savedInBackground = stack_->saveDataContext();
    });
    // Gives a merge that was queued by mistake the chance to run, so the check below would notice
    // it.
    core::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(savedInBackground);
    EXPECT_TRUE(log.contains("APCoreData: Unresolved error during merge: "));
    // "US" is found although the store refused it, because a fetch also covers the unsaved inserts
    // of its own context. "SE" lives in the background context and must be absent.
    auto stored = APCoreData::searchObjectsInContext("APCurrency", std::nullopt, "", true, main);
    ASSERT_TRUE(stored);
    EXPECT_EQ(isoCodes(*stored), (std::vector<std::string>{"US"})) << "nothing is merged";
}

TEST_F(APCoreDataTest, NewStoreIsEmptyAndFetchesHonourSortAndLimit) {
    EXPECT_FALSE(APCoreData::isDefaultDatabaseCreated());
    Context main = stack_->managedObjectContext();
    ASSERT_TRUE(main);
    EXPECT_TRUE(APCoreData::isDefaultDatabaseCreated());
    auto none = APCoreData::getObjectsFromContext("APPerson", "", true, main);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    // The insertion order matches neither the order by code nor the order by priority, so a fetch
    // that ignored its sort key would give a different list.
    const std::vector<std::pair<std::string, int>> rows = {{"GB", 3}, {"US", 5}, {"DK", 1}, {"SE", 4}, {"NO", 2}};
    for (auto& [iso, priority] : rows) insertCurrency(main, iso, priority);
    stack_->saveDataContext();

    struct Case {
        std::string sortKey;
        bool ascending;
        int limit;
        std::vector<std::string> expected;
    };
    // A limit of 0 or -1 means no limit. A positive one cuts after sorting: descending priorities
    // are 5, 4, 3, 2, 1, so a limit of 3 keeps US, SE and GB, not the first three rows inserted.
    const std::vector<Case> cases = {
        {"priority", false, 0, {"US", "SE", "GB", "NO", "DK"}},
        {"priority", false, -1, {"US", "SE", "GB", "NO", "DK"}},
        {"priority", false, 3, {"US", "SE", "GB"}},
        {"iso", true, 2, {"DK", "GB"}},
        {"", true, 0, {"GB", "US", "DK", "SE", "NO"}},  // store order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sortKey + " limit " + std::to_string(c.limit));
        auto found = APCoreData::searchObjectsInContext("APCurrency", std::nullopt, c.sortKey, c.ascending, main, c.limit);
        ASSERT_TRUE(found);
        EXPECT_EQ(isoCodes(*found), c.expected);
    }
    // The comparison is strict: NO with priority 2 drops out, and 3, 4 and 5 remain, listed by
    // code.
    auto matching = APCoreData::searchObjectsInContext(
        "APCurrency", store::Predicate::withFormat("priority > %@", {core::Value(2)}).take(), "iso", true, main);
    ASSERT_TRUE(matching);
    EXPECT_EQ(isoCodes(*matching), (std::vector<std::string>{"GB", "SE", "US"}));
    // An unknown entity gives no result at all, unlike an entity without rows, which gives an
    // empty list.
    EXPECT_FALSE(APCoreData::searchObjectsInContext("NoSuchEntity", std::nullopt, "", true, main));
}

// The log lines count how often a coordinator and a context are built. The old context is held to
// the end, so the new one cannot reuse its address and compare equal.
TEST_F(APCoreDataTest, ResetBuildsTheStackAgain) {
    core::LogCapture log;
    Context before = stack_->managedObjectContext();
    EXPECT_EQ(log.count("newCoord"), 1u);
    EXPECT_EQ(log.count("newContext"), 1u);
    stack_->resetInstance();
    Context after = stack_->managedObjectContext();
    EXPECT_EQ(log.count("newCoord"), 2u);
    EXPECT_EQ(log.count("newContext"), 2u);
    EXPECT_NE(before, after);
}

TEST_F(APCoreDataTest, FurtherStoreOfTheModelIsIndependent) {
    auto cache = APCoreData::persistentStoreCoordinatorWithFileName("personCache");
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->model(), stack_->managedObjectModel());
    EXPECT_TRUE(core::FileManager::fileExists(core::FileManager::documentsDirectory() + "/personCache"));
    // Made directly on the second coordinator, so it is not the thread's context from the stack
    // and has to be saved by its own save().
    auto cacheContext = store::ManagedObjectContext::create(cache);
    auto person = cacheContext->insertNewObject("APPerson");
    person->setValueForKey("firstName", core::Value("Kari"));
    ASSERT_TRUE(cacheContext->save());

    // Both contexts share the model but not the file: the person saved in the cache is missing
    // from the main store and present once in the cache.
    auto inMain = APCoreData::getObjectsFromContext("APPerson", "", true, stack_->managedObjectContext());
    ASSERT_TRUE(inMain);
    EXPECT_TRUE(inMain->empty());
    auto inCache = APCoreData::getObjectsFromContext("APPerson", "", true, cacheContext);
    ASSERT_TRUE(inCache);
    EXPECT_EQ(inCache->size(), 1u);
}

TEST_F(APCoreDataTest, UnusableStoreGivesNoContextAndIsTriedAgain) {
    std::string path = core::FileManager::documentsDirectory() + "/" + APCoreData::kDefaultStoreFileName;
    // The text has to be in place before the first context request, since that is when the stack
    // opens the file.
    ASSERT_TRUE(core::FileManager::write(path, std::string("this is no database at all, just text"), false));
    core::LogCapture log;
    EXPECT_FALSE(stack_->managedObjectContext());
    Context background;
    onBackgroundThread([&] { background = stack_->managedObjectContext(); });
    EXPECT_FALSE(background);
    // One attempt from the main thread and one from the background thread make two. A failed
    // opening is not remembered, so the next request tries again.
    EXPECT_EQ(log.count("newCoord"), 2u);
    EXPECT_EQ(vuzoredtest::text(*core::FileManager::read(path)), "this is no database at all, just text")
        << "the unusable file is left as it was";

    // With the bad file gone, the next request succeeds without a resetInstance() in between.
    ASSERT_TRUE(core::FileManager::remove(path));
    EXPECT_TRUE(stack_->managedObjectContext());
}

TEST_F(APCoreDataTest, ClearingRemovesTheStore) {
    Context main = stack_->managedObjectContext();
    insertCurrency(main, "US", 1);
    stack_->saveDataContext();
    core::LogCapture log;
    APCoreData::clearDefaultDatabase();
    EXPECT_TRUE(log.contains("APCoreData: Clearing database..."));
    EXPECT_FALSE(APCoreData::isDefaultDatabaseCreated());
    // The context is requested anew instead of using main, which belongs to the removed store. The
    // request builds an empty store by itself.
    auto fresh = APCoreData::getObjectsFromContext("APCurrency", "", true, stack_->managedObjectContext());
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->empty());
}

TEST_F(APCoreDataTest, MissingModelAssertsAndGivesNoContext) {
    const char* previous = std::getenv("SOLVRA_RESOURCES");
    // Copied because the text getenv() points to may change or vanish once setenv() is called for
    // the same name.
    std::string saved = previous ? previous : "";
    std::string empty = core::FileManager::documentsDirectory() + "/../NoModel";
    ASSERT_TRUE(core::FileManager::createDirectory(empty, true));
    setenv("SOLVRA_RESOURCES", empty.c_str(), 1);
    // Records the failed assertion and goes on, where the Abort mode would end the test process.
    core::Assertions::setMode(core::AssertMode::RecordAndContinue);
    core::Assertions::clearRecorded();
    Context context = stack_->managedObjectContext();
    auto recorded = core::Assertions::recorded();
    // The mode and the environment are put back before the first expectation, because a fatal one
    // leaves the test at once and would pass the changed state on to later tests.
    core::Assertions::setMode(core::AssertMode::Abort);
    if (previous)
        setenv("SOLVRA_RESOURCES", saved.c_str(), 1);
    else
        unsetenv("SOLVRA_RESOURCES");
    EXPECT_FALSE(context);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].message, "NSManagedObjectModel is nil");
}

TEST_F(APCoreDataTest, ApplicationNotificationsSaveTheMainContext) {
    Context main = stack_->managedObjectContext();
    insertCurrency(main, "US", 1);
    for (const char* name : {"UIApplicationDidEnterBackgroundNotification", "UIApplicationWillTerminateNotification"}) {
        SCOPED_TRACE(name);
        // A new insert in each pass gives the second notification something to save; the
        // notification name simply serves as the code.
        insertCurrency(main, name, 1);
        ASSERT_TRUE(main->hasChanges());
        // The check follows without a turn of the main loop, so the save must be complete when
        // post() returns.
        core::NotificationCenter::defaultCenter().post(name);
        EXPECT_FALSE(main->hasChanges());
    }
}

TEST_F(APCoreDataTest, BuiltSeedStoreOpensAsTheMainStore) {
    auto seed = core::Bundle::main()->pathForResource("VuzoRedDefault", "sqlite");
    ASSERT_TRUE(seed) << "the build makes the seed store from the model";
    // Copied ahead of the first context request, so the stack finds a store file and opens it
    // instead of making one.
    ASSERT_TRUE(core::FileManager::copy(*seed, core::FileManager::documentsDirectory() + "/" +
                                                   APCoreData::kDefaultStoreFileName));
    EXPECT_TRUE(APCoreData::isDefaultDatabaseCreated());
    Context main = stack_->managedObjectContext();
    ASSERT_TRUE(main);
    // The fetch shows that the seed has a usable currency table: a result that is present but
    // empty differs from a failed fetch.
    auto currencies = APCoreData::getObjectsFromContext("APCurrency", "", true, main);
    ASSERT_TRUE(currencies);
    EXPECT_TRUE(currencies->empty());
}
