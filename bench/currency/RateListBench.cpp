// Parsing and storing a rate list of 200 currencies, against plain libxml2 SAX2 with empty
// callbacks over the same bytes followed by a plain SQLite UPDATE of the same 200 rows (the six
// rates that change) in one transaction, in a store set up as the object store's (WAL,
// synchronous FULL). Both sides alternate two lists that differ in every rate. Prints the
// medians of their real times and the ratio. Also times the shared amount formatter.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/FileManager.h"
#include "core/PropertyList.h"
#include "core/Clock.h"
#include "currency-and-locations/APCurrencyParser.h"
#include "currency-and-locations/BizCurrency.h"
#include "VuzoRed/APCoreData.h"
#include "support/MedianRatioReporter.h"

namespace {

// The app side runs the generated XML through the real parser into the object store, while the
// plain side parses the same text with empty callbacks and then updates its own SQLite table from
// the rate function. makeBundle has to come first, because it sets the home and resource variables
// and installs the manual clock. Each side keeps its own entry in nextVariant and flips it after
// each pass, so consecutive passes bring different rates. The list texts are built once and
// shared.
constexpr int kCurrencies = 200;

// Counts in base 26 after the Q: 0 gives QAA, 27 gives QBB and 199 gives QHR. Codes are distinct
// for i below 676, well above kCurrencies.
std::string code(int i) { return {'Q', static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)}; }

// Two lists that differ in every rate, so that each parse updates every record.
std::string rate(int i, int variant) { return std::to_string(100 + i) + "." + std::to_string(10 + variant); }

std::string rateList(int variant) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kursliste><oppdatert>10.01.2014 12:00</oppdatert>\n";
    for (int i = 0; i < kCurrencies; ++i) {
        // The qualifier is needed: the new string is already in scope in its own initializer and
        // hides the function of the same name.
        const std::string rate = ::rate(i, variant);
        text += "<valutakurs><land>Land " + code(i) + "</land><isokode>" + code(i) + "</isokode><kode>" + code(i) +
                "X</kode><navn>Valuta " + code(i) + "</navn><enhet>100</enhet><kjop>" + rate + "</kjop><salg>" + rate +
                "</salg><midtkurs>" + rate + "</midtkurs><forrige>" + rate + "</forrige><endring>0.05</endring>"
                "<seddel><kjop>" + rate + "</kjop><salg>" + rate + "</salg></seddel></valutakurs>\n";
    }
    return text + "</kursliste>\n";
}

const std::string& list(int variant) {
    // Both texts are built on the first call and live until exit, so the returned references stay
    // valid.
    static const std::string lists[2] = {rateList(0), rateList(1)};
    return lists[variant];
}

const core::Data& listData(int variant) {
    static const core::Data data[2] = {core::Data(list(0).begin(), list(0).end()),
                                       core::Data(list(1).begin(), list(1).end())};
    return data[variant];
}

// Which list each side reads next; kept across repetitions so that every parse changes every rate.
int nextVariant[2] = {0, 1};

// A home and a bundle with the object model and a flag for every listed currency.
std::string makeBundle() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/solvra-bench-currency-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    const std::string home = folder;
    // The plain side reads this variable too, to place its database in the same temporary folder.
    setenv("SOLVRA_HOME", home.c_str(), 1);
    const std::string bundle = home + "/Bundle";
    const std::string model = bundle + "/SolvraEntityMap.model";
    (void)core::FileManager::createDirectory(model, true);
    const std::string source = SOLVRA_SOURCE_DIR "/Resources/SolvraEntityMap.model";
    for (const auto& name : core::FileManager::contentsOfDirectory(source).valueOr(std::vector<std::string>{}))
        (void)core::FileManager::copy(source + "/" + name, model + "/" + name);
    for (int i = 0; i < kCurrencies; ++i)
        (void)core::FileManager::copy(SOLVRA_SOURCE_DIR "/Resources/US_32.png", bundle + "/" + code(i) + "_32.png");
    core::Value::Dictionary currency{{"LocalCurrency", core::Value("NOK")}};
    (void)core::FileManager::write(
        bundle + "/LocalizedData.plist",
        *core::PropertyList::write(core::Value(core::Value::Dictionary{{"Currency", core::Value(currency)}})), true);
    setenv("SOLVRA_RESOURCES", bundle.c_str(), 1);
    // The parse's start pause passes at once on a manual clock driven from this thread.
    core::ManualClock::install(core::RealClock().now());
    return home;
}

// Runs against whatever the previous pass left in the store. The first pass reads list 0; after
// that the lists alternate, also across repetitions, because the index lives outside the function.
void BM_ParseAndStoreRateList(benchmark::State& state) {
    int& variant = nextVariant[0];
    for (auto _ : state) {
        auto parser = std::make_shared<APCurrencyParser>();
        if (!parser->boolByParsingData(listData(variant))) state.SkipWithError("parse failed");
        variant = 1 - variant;
    }
    // The store must hold one record more than the list has, 201 in all. The check stands after
    // the loop and so costs no measured time.
    if (BizCurrency::currencies().size() != kCurrencies + 1) state.SkipWithError("records missing");
    // One size serves for both lists: rates run from 100 to 299 with two decimals, so the variants
    // are equally long.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * list(0).size()));
}

// The plain side's table: the currency columns as the store keeps them (decimals as text).
class PlainRateTable {
public:
    // Creates and fills the table with variant 0. The plain side therefore starts with list 1, so
    // that its first update already changes each row.
    explicit PlainRateTable(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        // The journal mode goes first because SQLite cannot switch to WAL inside a transaction.
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                          "CREATE TABLE currency (pk INTEGER PRIMARY KEY, iso TEXT, code TEXT, name TEXT, country TEXT,"
                          " unit TEXT, buy TEXT, sell TEXT, median TEXT, last TEXT, change TEXT, cashBuy TEXT,"
                          " cashSell TEXT, priority INTEGER)",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db_, "INSERT INTO currency VALUES (?, ?, ?, ?, ?, '100', ?, ?, ?, ?, '0.05', ?, ?, ?)", -1,
                           &insert, nullptr);
        for (int i = 0; i < kCurrencies; ++i) {
            const std::string iso = code(i), text = rate(i, 0);
            sqlite3_bind_int(insert, 1, i + 1);
            sqlite3_bind_text(insert, 2, iso.c_str(), -1, SQLITE_TRANSIENT);
            // SQLITE_TRANSIENT makes SQLite copy the text at once; the temporary string is gone
            // before sqlite3_step runs.
            sqlite3_bind_text(insert, 3, (iso + "X").c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, ("Valuta " + iso).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, ("Land " + iso).c_str(), -1, SQLITE_TRANSIENT);
            // Parameters 6 to 11 are buy, sell, median, last, cashBuy and cashSell; unit and
            // change are literals in the statement and take no parameter.
            for (int column = 6; column <= 11; ++column) sqlite3_bind_text(insert, column, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 12, 79 - i);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        // Prepared once the table exists, since preparing resolves its columns, and then reused
        // for all updates.
        sqlite3_prepare_v2(db_,
                           "UPDATE currency SET buy = ?, sell = ?, median = ?, last = ?, cashBuy = ?, cashSell = ? "
                           "WHERE pk = ?",
                           -1, &update_, nullptr);
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has an
    // unfinalized statement.
    ~PlainRateTable() {
        sqlite3_finalize(update_);
        sqlite3_close(db_);
    }

    // Returns true only if the begin, all 200 steps and the commit succeed. The first failing step
    // ends the loop and turns the commit into a rollback, so a pass is stored whole or not at all.
    bool updateAll(int variant) {
        bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (int i = 0; i < kCurrencies && ok; ++i) {
            const std::string text = rate(i, variant);
            for (int column = 1; column <= 6; ++column)
                sqlite3_bind_text(update_, column, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(update_, 7, i + 1);
            ok = sqlite3_step(update_) == SQLITE_DONE;
            // A statement must be reset before it can be bound again for the next row.
            sqlite3_reset(update_);
        }
        return sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
};

void noStartElement(void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                    const xmlChar**) {}
void noEndElement(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}
void noCharacters(void*, const xmlChar*, int) {}

void BM_PlainSaxAndSqliteUpdate(benchmark::State& state) {
    // Static, so that the table is created once and kept across repetitions; a second construction
    // would meet the existing table. It is set up before the timed loop.
    static PlainRateTable table(std::string(std::getenv("SOLVRA_HOME")) + "/plain.sqlite");
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    // Without this mark libxml2 ignores the namespace-aware element callbacks set below. The
    // handlers left null by the memset are skipped.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = noStartElement;
    sax.endElementNs = noEndElement;
    sax.characters = noCharacters;
    sax.ignorableWhitespace = noCharacters;
    int& variant = nextVariant[1];
    for (auto _ : state) {
        const auto& bytes = list(variant);
        // The parsed text is thrown away; updateAll computes the same rates itself. A failed parse
        // skips the update.
        if (xmlSAXUserParseMemory(&sax, nullptr, bytes.data(), static_cast<int>(bytes.size())) != 0 ||
            !table.updateAll(variant))
            state.SkipWithError("parse or update failed");
        variant = 1 - variant;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * list(0).size()));
}

// The shared amount formatter, with its own grouping and with another for the call.
void BM_AmountWithOwnGrouping(benchmark::State& state) {
    const core::Decimal amount = *core::Decimal::fromString("1234567.5");
    for (auto _ : state) benchmark::DoNotOptimize(BizCurrency::stringFromNumber(amount));
}

// Differs from the benchmark above in the grouping argument alone, so the ratio of the two shows
// what passing one costs.
void BM_AmountWithGroupingForTheCall(benchmark::State& state) {
    const core::Decimal amount = *core::Decimal::fromString("1234567.5");
    for (auto _ : state) benchmark::DoNotOptimize(BizCurrency::stringFromNumber(amount, "."));
}

// Real time, because a commit with synchronous FULL waits for the disk, and CPU time would leave
// that wait out.
BENCHMARK(BM_ParseAndStoreRateList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainSaxAndSqliteUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AmountWithOwnGrouping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AmountWithGroupingForTheCall)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string home = makeBundle();
    std::printf("rate list: %d currencies, %zu bytes\n", kCurrencies, list(0).size());
    // Interleaving mixes the repetitions of the benchmarks, so a drift in machine speed does not
    // fall on one side alone.
    const int status = benchsupport::runAndCompare(
        argc, argv,
        {{"rate list parse and store (aim 3 or less)", "BM_ParseAndStoreRateList", "BM_PlainSaxAndSqliteUpdate"},
         {"amount with a grouping for the call", "BM_AmountWithGroupingForTheCall", "BM_AmountWithOwnGrouping"}},
        {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true"});
    // The store is reset before the folder it was given as home is deleted.
    APCoreData::sharedInstance()->resetInstance();
    std::filesystem::remove_all(home);
    return status;
}
