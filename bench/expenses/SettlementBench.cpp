// A settlement of 50 persons and 2,000 outlays: every balance and the who-pays-whom ledger from
// a freshly opened store, and the split of one outlay among all 50, each against plain SQLite
// doing the same sums (and the same rows) with prepared statements on the same file, the
// amounts added as decimals. Prints the medians of their CPU times and the ratios.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "VuzoRed/APCoreData.h"
#include "core/Decimal.h"
#include "core/RunLoop.h"
#include "expenses/BizReceipt.h"
#include "expenses/BizSettlement.h"
#include "persons/BizPerson.h"
#include "support/MedianRatioReporter.h"

namespace {

// build fills a store through the app's own classes and saves it, and findDebtorsTable then looks
// up how the join table was named; both must finish before a benchmark runs. The keys and paths
// they find are kept in one shared Fixture. The app benchmarks reset the store and fetch the
// settlement again, while the plain ones open the same file through their own connections. For the
// split, each side rewrites an outlay of its own, so neither disturbs the rows of the other.
constexpr int kPersons = 50;
constexpr int kOutlays = 2000;

// Filled once during setup and read by the benchmarks afterwards. It holds keys rather than
// objects, because the benchmarks reset the store and the plain side knows rows by key alone.
struct Fixture {
    std::string home;
    std::string storePath;
    std::int64_t settlementKey = 0;
    std::int64_t appOutlayKey = 0;    // split by the app
    std::int64_t plainOutlayKey = 0;  // split by plain SQL
    std::vector<std::int64_t> personKeys;
    std::string debtorsTable;  // the join table of outlays and their debtors
    bool debtorsTableOwnedByReceipt = true;
};

Fixture& fixture() {
    static Fixture made;
    return made;
}

// Amounts are whole hundredths from 100 to 500,099, so from 1.00 to 5,000.99 and never zero.
core::Decimal randomAmount(std::mt19937& random) {
    return core::Decimal(static_cast<std::int64_t>(100 + random() % 500000), -2);
}

// Fetches the settlement anew after a reset. Anything but exactly one stored settlement aborts the
// run, since the figures would then describe other data.
std::shared_ptr<APSettlement> storedSettlement() {
    auto found = APCoreData::searchObjectsInContext(APSettlement::kEntityName, std::nullopt, "", true,
                                                    APCoreData::sharedInstance()->managedObjectContext());
    if (!found || found->size() != 1) std::abort();
    return std::dynamic_pointer_cast<APSettlement>(found->front());
}

// The home and resource variables are set and the main run loop is claimed before the first object
// is created. Everything is saved in one go at the end, so that the plain connections can read it
// from the file.
void build() {
    auto& f = fixture();
    char folder[] = "/tmp/solvra-bench-expenses-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    f.home = folder;
    setenv("SOLVRA_HOME", f.home.c_str(), 1);
    setenv("SOLVRA_RESOURCES", SOLVRA_SOURCE_DIR "/Resources", 1);
    core::RunLoop::main().claimCurrentThread();

    // The fixed seed gives the same debtors, creditors and amounts in each run, which keeps
    // results comparable.
    std::mt19937 random(50);
    std::vector<std::shared_ptr<APPerson>> persons;
    for (int i = 0; i < kPersons; ++i) {
        auto person = BizPerson::person();
        // Names repeat on purpose of the modulus: persons 0, 17 and 34 are all called Person 0, so
        // a name does not identify a person here.
        person->setFirstName("Person " + std::to_string(i % 17));
        persons.push_back(person);
    }
    auto settlement = BizSettlement::settlement();
    settlement->setTitle("Bench");
    for (const auto& person : persons) settlement->addPersonsObject(person);
    for (int o = 0; o < kOutlays; ++o) {
        auto receipt = BizReceipt::receipt();
        receipt->setSettlement(settlement);
        receipt->setAmount(randomAmount(random));
        std::vector<std::shared_ptr<APPerson>> debtors;
        // Each person joins with a chance of one in four, about 12 of the 50 per outlay. The
        // creditor is drawn separately and may or may not be among the debtors.
        for (const auto& person : persons)
            if (random() % 4 == 0) debtors.push_back(person);
        BizReceipt::recalculateTransactionsForReceipt(receipt, persons[random() % persons.size()], debtors);
    }
    // Two further outlays of 1,000, created without a split, so the store holds 2,002 in all. The
    // first is for the app's split, the second for the plain one.
    for (int i = 0; i < 2; ++i) {
        auto receipt = BizReceipt::receipt();
        receipt->setSettlement(settlement);
        receipt->setAmount(core::Decimal(1000));
        (i == 0 ? f.appOutlayKey : f.plainOutlayKey) = receipt->objectID().primaryKey();
    }
    if (!APCoreData::sharedInstance()->saveDataContext()) std::abort();
    f.settlementKey = settlement->objectID().primaryKey();
    // The order of creation is kept, so an index into personKeys always means the same person.
    for (const auto& person : persons) f.personKeys.push_back(person->objectID().primaryKey());
    f.storePath = APCoreData::sharedInstance()->persistentStoreCoordinator()->path();
}

// ---- Plain SQLite

sqlite3* openPlain() {
    sqlite3* db = nullptr;
    // Without the create flag a wrong path fails here, where it would otherwise yield an empty
    // database.
    if (sqlite3_open_v2(fixture().storePath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
    return db;
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) std::abort();
    return statement;
}

// The relation between outlays and debtors may be stored under the name of either end. The name
// found also tells which column holds the outlay, and finding neither aborts.
void findDebtorsTable() {
    auto& f = fixture();
    sqlite3* db = openPlain();
    auto* statement = prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                  "(name = 'Z_APReceipt_debtors' OR name = 'Z_APPerson_debits')");
    if (sqlite3_step(statement) != SQLITE_ROW) std::abort();
    // Copied into a string before the finalize, which frees the text that SQLite returned.
    f.debtorsTable = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    f.debtorsTableOwnedByReceipt = f.debtorsTable == "Z_APReceipt_debtors";
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// A NULL column and text that is no decimal both count as zero.
core::Decimal decimalColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? core::Decimal::fromString(text).value_or(core::Decimal::zero()) : core::Decimal::zero();
}

// ---- Balances and ledger

void BM_BalancesAndLedger(benchmark::State& state) {
    for (auto _ : state) {
        // The reset is inside the timed loop on purpose of the measurement: each pass pays for
        // opening the store and loading the objects, as the plain side pays for its new
        // connection.
        APCoreData::sharedInstance()->resetInstance();
        auto settlement = storedSettlement();
        core::Decimal total;
        for (const auto& person : settlement->persons())
            total = total + BizSettlement::balanceForPerson(person, settlement);
        auto ledger = BizSettlement::ledgerDictionaryForSettlement(settlement);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(ledger);
    }
}

// Runs one query per person and adds the amounts as core::Decimal. SQL's SUM would turn the text
// amounts into floating point and do a different sum.
void BM_PlainSqlBalances(benchmark::State& state) {
    for (auto _ : state) {
        sqlite3* db = openPlain();
        auto* statement = prepare(db,
                                  "SELECT t.person, t.amount FROM APTransaction t JOIN APReceipt r ON t.receipt = r.Z_PK "
                                  "WHERE t.person = ? AND r.settlement = ?");
        core::Decimal total;
        for (auto person : fixture().personKeys) {
            sqlite3_bind_int64(statement, 1, person);
            sqlite3_bind_int64(statement, 2, fixture().settlementKey);
            core::Decimal balance;
            while (sqlite3_step(statement) == SQLITE_ROW) balance = balance + decimalColumn(statement, 1);
            // Needed before the next person can be bound; the statement itself is prepared once
            // per pass.
            sqlite3_reset(statement);
            total = total + balance;
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        benchmark::DoNotOptimize(total);
    }
}

// ---- The split of one outlay among all 50

void BM_SplitAmongFifty(benchmark::State& state) {
    // Reset, fetch and search happen once before the loop, so the timing covers the split alone.
    APCoreData::sharedInstance()->resetInstance();
    auto settlement = storedSettlement();
    std::shared_ptr<APReceipt> receipt;
    for (const auto& outlay : settlement->receipts())
        if (outlay->objectID().primaryKey() == fixture().appOutlayKey) receipt = outlay;
    const auto persons = settlement->persons();
    size_t creditor = 0;
    for (auto _ : state) {
        BizReceipt::recalculateTransactionsForReceipt(receipt, persons[creditor], persons);
        // Another creditor for each pass, so a split does not simply repeat the one before it.
        creditor = (creditor + 1) % persons.size();
    }
    // With all 50 as debtors, the creditor included, a split leaves one transaction per person.
    if (receipt->transactions().size() != persons.size()) state.SkipWithError("shares missing");
}

void BM_PlainSqlSplitAmongFifty(benchmark::State& state) {
    auto& f = fixture();
    sqlite3* db = openPlain();
    // The setting belongs to the connection, so it has to be made on each newly opened one.
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // Z_A holds the end that the table is named after. For Z_APReceipt_debtors that is the outlay;
    // for Z_APPerson_debits it is the person, and the two columns swap roles.
    const std::string owner = f.debtorsTableOwnedByReceipt ? "Z_A" : "Z_B";
    const std::string member = f.debtorsTableOwnedByReceipt ? "Z_B" : "Z_A";
    auto* clearShares = prepare(db, "DELETE FROM APTransaction WHERE receipt = ?");
    auto* clearDebtors = prepare(db, ("DELETE FROM " + f.debtorsTable + " WHERE " + owner + " = ?").c_str());
    auto* setCreditor = prepare(db, "UPDATE APReceipt SET creditor = ? WHERE Z_PK = ?");
    auto* addDebtor =
        prepare(db, ("INSERT INTO " + f.debtorsTable + " (" + owner + ", " + member + ", Z_POS) VALUES (?, ?, ?)").c_str());
    auto* addShare = prepare(db, "INSERT INTO APTransaction (amount, receipt, person, Z_ENT, Z_PK) VALUES (?, ?, ?, ?, ?)");
    // Restarts with each call of this function. That causes no clash, because each pass first
    // deletes the shares of this outlay, including those left by an earlier call.
    std::int64_t nextKey = 1'000'000'000;
    const core::Decimal amount(1000);
    auto insertShare = [&](const std::string& value, std::int64_t person) {
        sqlite3_bind_text(addShare, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(addShare, 2, f.plainOutlayKey);
        sqlite3_bind_int64(addShare, 3, person);
        sqlite3_bind_text(addShare, 4, "APTransaction", -1, SQLITE_STATIC);
        sqlite3_bind_int64(addShare, 5, nextKey++);
        sqlite3_step(addShare);
        sqlite3_reset(addShare);
    };
    size_t creditor = 0;
    for (auto _ : state) {
        // Deleting the old rows and writing the new ones form one transaction, so each pass costs
        // one commit.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int64(clearShares, 1, f.plainOutlayKey);
        sqlite3_step(clearShares);
        sqlite3_reset(clearShares);
        sqlite3_bind_int64(clearDebtors, 1, f.plainOutlayKey);
        sqlite3_step(clearDebtors);
        sqlite3_reset(clearDebtors);
        sqlite3_bind_int64(setCreditor, 1, f.personKeys[creditor]);
        sqlite3_bind_int64(setCreditor, 2, f.plainOutlayKey);
        sqlite3_step(setCreditor);
        sqlite3_reset(setCreditor);
        // For 1,000 among 50 the share is 20: 49 persons get -20 each and the creditor gets 980,
        // which adds up to zero.
        const auto share = amount.divide(core::Decimal(static_cast<std::int64_t>(f.personKeys.size())));
        const auto negative = share.negated().toString();
        core::Decimal owed;
        for (size_t i = 0; i < f.personKeys.size(); ++i) {
            sqlite3_bind_int64(addDebtor, 1, f.plainOutlayKey);
            sqlite3_bind_int64(addDebtor, 2, f.personKeys[i]);
            sqlite3_bind_int64(addDebtor, 3, static_cast<std::int64_t>(i));
            sqlite3_step(addDebtor);
            sqlite3_reset(addDebtor);
            // The creditor is stored as a debtor too but gets no negative share; the positive one
            // follows after the loop.
            if (i == creditor) continue;
            // Adding up the shares, instead of subtracting one from the amount, keeps the total at
            // zero even when the division has to round.
            owed = owed + share;
            insertShare(negative, f.personKeys[i]);
        }
        insertShare(owed.toString(), f.personKeys[creditor]);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
        creditor = (creditor + 1) % f.personKeys.size();
    }
    for (auto* statement : {clearShares, clearDebtors, setCreditor, addDebtor, addShare}) sqlite3_finalize(statement);
    sqlite3_close(db);
}

BENCHMARK(BM_BalancesAndLedger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSqlBalances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitAmongFifty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSqlSplitAmongFifty)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // This order matters: findDebtorsTable reads the schema from the file that build has saved.
    build();
    findDebtorsTable();
    std::printf("settlement: %d persons, %d outlays\n", kPersons, kOutlays);
    const int status = benchsupport::runAndCompare(
        argc, argv,
        {{"balances and ledger from a fresh store", "BM_BalancesAndLedger", "BM_PlainSqlBalances"},
         {"split among " + std::to_string(kPersons), "BM_SplitAmongFifty", "BM_PlainSqlSplitAmongFifty"}});
    APCoreData::sharedInstance()->resetInstance();
    std::filesystem::remove_all(fixture().home);
    return status;
}
