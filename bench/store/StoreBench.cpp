// The object store against plain SQLite doing the same work with prepared statements in one
// transaction: inserting 10,000 objects of a four-attribute entity and saving, and fetching
// 1,000 of them by an indexed attribute. Prints the medians of each pair and their ratio.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "store/ManagedObjectContext.h"
#include "store/ModelLoader.h"
#include "store/PersistentStoreCoordinator.h"
#include "support/MedianRatioReporter.h"

namespace {

// The fetch benchmarks abort unless a group holds exactly kObjects / kGroups rows, so this has to
// stay a multiple of kGroups. With 10,005 objects, groups 0 to 4 would hold 1,001 rows each and
// the check against 1,000 would fail.
constexpr int kObjects = 10000;
constexpr int kGroups = 10;  // 1,000 objects per group

// Mirrors the item table that insertWithSqlite creates, down to the single index. A change to the
// attributes here needs the same change there, or the two sides no longer do the same work. The
// column is called grp there because GROUP is an SQL keyword.
const char* kModel = R"({"version": 1, "entities": [{"name": "Item", "attributes": [
    {"name": "code", "type": "string"}, {"name": "group", "type": "integer32", "indexed": true},
    {"name": "amount", "type": "double"}, {"name": "note", "type": "string"}]}]})";

// Created on the first call and shared by all the database files of the run. mkdtemp writes the
// final name over the X's in place, which is why it gets the string's own mutable buffer.
std::string folder() {
    static std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "solvra-bench-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    return path;
}

// In WAL mode SQLite may keep "-wal" and "-shm" files beside the database, and these have to go
// with it. Removing a file that isn't there is no error, so the first run needs no special case.
void removeStore(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

std::shared_ptr<const store::ManagedObjectModel> model() {
    static auto loaded = store::ModelLoader::loadVersion("Bench", kModel).value();
    return loaded;
}

std::string code(int i) { return "item-" + std::to_string(i); }

// Opening the store falls inside the measured time, as opening the database does in
// insertWithSqlite. The objects reach the file through the one save at the end.
void insertWithStore(const std::string& path) {
    auto context = store::ManagedObjectContext::create(store::PersistentStoreCoordinator::open(model(), path).value());
    for (int i = 0; i < kObjects; ++i) {
        auto item = context->insertNewObject("Item");
        item->setValueForKey("code", code(i));
        item->setValueForKey("group", i % kGroups);
        item->setValueForKey("amount", i * 0.5);
        item->setValueForKey("note", "a note of moderate length");
    }
    if (!context->save()) std::abort();
}

sqlite3* openPlain(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The journal mode is stored in the file, but the other two settings belong to the connection,
    // so they are set on every open. FULL makes each commit in WAL mode wait for a sync.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;", nullptr, nullptr, nullptr);
    return db;
}

void insertWithSqlite(const std::string& path) {
    sqlite3* db = openPlain(path);
    // The index exists before the rows, so each insert also pays for updating it.
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS item (id INTEGER PRIMARY KEY, code TEXT, grp INTEGER, amount REAL, note TEXT);"
                     "CREATE INDEX IF NOT EXISTS item_grp ON item (grp);", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO item (code, grp, amount, note) VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
    // Without this each INSERT would be its own transaction, with 10,000 commits instead of one.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < kObjects; ++i) {
        std::string text = code(i);
        // SQLITE_TRANSIENT has SQLite copy the text, since the string dies at the end of this
        // pass; the literal bound below lives on and needs no copy.
        sqlite3_bind_text(insert, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, i % kGroups);
        sqlite3_bind_double(insert, 3, i * 0.5);
        sqlite3_bind_text(insert, 4, "a note of moderate length", -1, SQLITE_STATIC);
        sqlite3_step(insert);
        // A stepped statement refuses new bindings until it is reset.
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Has to precede the close, which fails with SQLITE_BUSY while a statement is still open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// Each iteration inserts into a new file.
void timeInserts(benchmark::State& state, const std::string& path, void (*insertAll)(const std::string&)) {
    for (auto _ : state) {
        state.PauseTiming();
        removeStore(path);
        state.ResumeTiming();
        insertAll(path);
    }
}

void BM_Insert10000AndSave_Store(benchmark::State& state) { timeInserts(state, folder() + "/insert.store", insertWithStore); }
// Real time includes the waits for the disk, which CPU time would leave out.
BENCHMARK(BM_Insert10000AndSave_Store)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_Insert10000AndSave_Sqlite(benchmark::State& state) { timeInserts(state, folder() + "/insert.sqlite", insertWithSqlite); }
BENCHMARK(BM_Insert10000AndSave_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// A file in the bench folder filled anew.
std::string filled(const std::string& name, void (*insertAll)(const std::string&)) {
    const std::string path = folder() + "/" + name;
    removeStore(path);
    insertAll(path);
    return path;
}

// The stores that the fetches read, made once.
const std::string& fetchStorePath() {
    // Filled on the first call, which the benchmark makes before its timed loop; later repetitions
    // read the same file.
    static const std::string path = filled("fetch.store", insertWithStore);
    return path;
}

const std::string& fetchSqlitePath() {
    static const std::string path = filled("fetch.sqlite", insertWithSqlite);
    return path;
}

void BM_Fetch1000ByIndexedAttribute_Store(benchmark::State& state) {
    auto coordinator = store::PersistentStoreCoordinator::open(model(), fetchStorePath()).value();
    int group = 0;
    for (auto _ : state) {
        // Runs through 1, 2, ... 9, 0, so 200 iterations read each group 20 times.
        group = (group + 1) % kGroups;
        // A fresh context each time, so every object is made from its row.
        auto context = store::ManagedObjectContext::create(coordinator);
        store::FetchRequest request("Item");
        request.predicate = store::Predicate::withFormat("group == %d", {group}).take();
        auto objects = context->executeFetchRequest(request);
        if (!objects || objects->size() != kObjects / kGroups) std::abort();
        benchmark::DoNotOptimize(objects);
    }
}
BENCHMARK(BM_Fetch1000ByIndexedAttribute_Store)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

void BM_Fetch1000ByIndexedAttribute_Sqlite(benchmark::State& state) {
    sqlite3* db = openPlain(fetchSqlitePath());
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, code, grp, amount, note FROM item WHERE grp = ?", -1, &select, nullptr);
    // Owns its strings, because the pointers from sqlite3_column_text are valid only until the
    // next step or reset.
    struct Row {
        std::int64_t id;
        std::string code;
        int group;
        double amount;
        std::string note;
    };
    int group = 0;
    for (auto _ : state) {
        group = (group + 1) % kGroups;
        std::vector<Row> rows;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int(select, 1, group);
        while (sqlite3_step(select) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(select, 0), reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                            sqlite3_column_int(select, 2), sqlite3_column_double(select, 3),
                            reinterpret_cast<const char*>(sqlite3_column_text(select, 4))});
        sqlite3_reset(select);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rows.size() != kObjects / kGroups) std::abort();
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(BM_Fetch1000ByIndexedAttribute_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

}  // namespace

// The names must match the benchmark functions exactly, as a comparison without figures is
// skipped. The ratio is store over SQLite: medians of 30 ms and 20 ms print 1.50.
int main(int argc, char** argv) {
    return benchsupport::runAndCompare(
        argc, argv,
        {{"insert 10,000 and save", "BM_Insert10000AndSave_Store", "BM_Insert10000AndSave_Sqlite"},
         {"fetch 1,000 by an indexed attribute", "BM_Fetch1000ByIndexedAttribute_Store",
          "BM_Fetch1000ByIndexedAttribute_Sqlite"}},
        {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true"});
}
