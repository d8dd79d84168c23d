/*
 * Puts broken, foreign or half-written SQLite files in front of the store coordinator and checks
 * that it refuses them without changing them. Most of the tests build a Faulty.sqlite in the
 * test's home folder and hand it to expectRefused, which opens it with the ledger model and
 * compares bytes and error code. The last test instead forks a process that saves in a loop, kills
 * it, and reopens the file to see that it holds whole batches only.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ResultTesting.h"
#include "store/StoreError.h"
#include "StoreTestSupport.h"

namespace storetest {
namespace {

namespace fs = std::filesystem;

std::string bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

class StoreFaultTest : public StoreTest {
protected:
    // A saved store of a few hundred rows, closed so that everything is in the main file.
    std::string savedStore() {
        {
            // The inner block ends the context before bytes() reads the file. The 300 last names
            // of 200 characters alone come to 60,000 bytes, which the size arithmetic in the
            // truncation and damage tests relies on.
            auto context = ManagedObjectContext::create(openStore("Faulty.sqlite"));
            for (int i = 0; i < 300; ++i)
                insert(*context, "Person", {{"firstName", "Person " + std::to_string(i)}, {"lastName", std::string(200, 'x')}});
            EXPECT_TRUE(context->save());
        }
        return bytes(homePath("Faulty.sqlite"));
    }

    // Opening must fail with the code, leave the file's bytes alone, and succeed once the file is gone.
    void expectRefused(long code) {
        std::string path = homePath("Faulty.sqlite");
        // Read before opening, since a refused open must not repair, migrate or recreate the file.
        std::string before = bytes(path);
        core::Error error;
        EXPECT_FALSE(testsupport::succeeded(store::PersistentStoreCoordinator::open(ledgerModel(), path), error));
        EXPECT_EQ(error.code(), code) << error.description();
        EXPECT_EQ(bytes(path), before);
        fs::remove(path);
        // Journals left beside the removed file would be taken for those of the new database;
        // removing one that does not exist is no error.
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix);
        EXPECT_TRUE(testsupport::succeeded(store::PersistentStoreCoordinator::open(ledgerModel(), path), error)) << error.description();
    }
};

TEST_F(StoreFaultTest, AFileThatIsNotSQLiteIsRefused) {
    std::string junk;
    // 23 characters 500 times make 11,500 bytes, longer than SQLite's header but without its
    // opening signature.
    for (int i = 0; i < 500; ++i) junk += "this is not a database ";
    writeFile(homePath("Faulty.sqlite"), junk);
    expectRefused(store::StoreError::kFileReadCorruptFile);
}

TEST_F(StoreFaultTest, ATruncatedStoreIsRefused) {
    std::string full = savedStore();
    ASSERT_GT(full.size(), 8192u);
    // The first half keeps a valid header, so only the missing pages give the damage away.
    writeFile(homePath("Faulty.sqlite"), full.substr(0, full.size() / 2));
    expectRefused(store::StoreError::kFileReadCorruptFile);
}

TEST_F(StoreFaultTest, ADamagedPageFailsTheIntegrityCheck) {
    std::string full = savedStore();
    // Overwrites 2000 bytes near the end and keeps the length and the header, so a look at the
    // start of the file would not find it.
    for (size_t i = full.size() - 3000; i < full.size() - 1000; ++i) full[i] = static_cast<char>(0xA5);
    writeFile(homePath("Faulty.sqlite"), full);
    expectRefused(store::StoreError::kFileReadCorruptFile);
}

TEST_F(StoreFaultTest, ADatabaseOfAnotherSchemaIsRefused) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(homePath("Faulty.sqlite").c_str(), &db), SQLITE_OK);
    // A sound SQLite file, but not a store. The byte comparison in expectRefused also guards its
    // row.
    sqlite3_exec(db, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep me');", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    expectRefused(store::StoreError::kPersistentStoreIncompatibleVersionHash);
}

TEST_F(StoreFaultTest, AStoreOfAnotherModelIsRefused) {
    savedStore();
    core::Error error;
    auto other = store::ModelLoader::loadVersion("Other", R"({"version": 1, "entities": [{"name": "Person"}]})").valueOr(nullptr);
    ASSERT_TRUE(other) << error.description();
    // The steps of expectRefused are repeated here because that helper opens with the ledger
    // model, which fits this file.
    std::string before = bytes(homePath("Faulty.sqlite"));
    EXPECT_FALSE(testsupport::succeeded(store::PersistentStoreCoordinator::open(other, homePath("Faulty.sqlite")), error));
    EXPECT_EQ(error.code(), store::StoreError::kPersistentStoreIncompatibleVersionHash);
    EXPECT_EQ(bytes(homePath("Faulty.sqlite")), before);
}

TEST_F(StoreFaultTest, AMissingFolderIsAnErrorNotACrash) {
    core::Error error;
    EXPECT_FALSE(testsupport::succeeded(store::PersistentStoreCoordinator::open(ledgerModel(), homePath("no/such/folder/store.sqlite")), error));
    EXPECT_FALSE(error.localizedDescription().empty());
}

TEST_F(StoreFaultTest, AProcessKilledDuringASaveLeavesTheStateOfOneSaveOrTheNext) {
    constexpr int kBatch = 400;
    std::string path = homePath("Killed.sqlite");
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        auto coordinator = store::PersistentStoreCoordinator::open(ledgerModel(), path).valueOr(nullptr);
        auto context = ManagedObjectContext::create(coordinator);
        // The child never returns into the test framework: it loops until killed, or leaves
        // through _exit, which skips the exit handlers inherited from the parent.
        for (int batch = 0;; ++batch) {
            for (int i = 0; i < kBatch; ++i)
                insert(*context, "Person", {{"firstName", "Batch " + std::to_string(batch)}, {"lastName", std::string(100, 'y')}});
            char mark = 's';
            // The mark goes out before the save, so reading mark n tells the parent that n - 1
            // saves are complete.
            if (write(pipeEnds[1], &mark, 1) != 1 || !context->save()) _exit(1);
        }
    }
    // With the parent's copy of the write end closed, read returns 0 if the child dies early, and
    // the loop ends instead of blocking.
    close(pipeEnds[1]);
    char mark;
    for (int saves = 0; saves < 6 && read(pipeEnds[0], &mark, 1) == 1; ++saves) {
    }
    kill(child, SIGKILL);  // the child is now inside, or right at, its sixth save
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    // A child that gave up with _exit(1) was not ended by a signal, so its failure shows here.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto context = ManagedObjectContext::create(openStore("Killed.sqlite"));
    ASSERT_TRUE(context->persistentStoreCoordinator());
    auto count = fetch(*context, "Person").size();
    // Six marks prove five finished saves, at least 2000 rows. A remainder after dividing by 400
    // would mean that part of a batch was stored.
    EXPECT_GE(count, 5u * kBatch);
    EXPECT_EQ(count % kBatch, 0u) << count;
}

}  // namespace
}  // namespace storetest
