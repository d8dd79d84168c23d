/*
 * Classifies a store file by a chain of tests in which each one relies on those before it: file,
 * readable database, integrity, tables, metadata, model version. The first test that fails settles
 * the state, so the metadata is queried only in a database that is intact and has tables. Only a
 * known older version also hands back its model, as the source for a migration.
 */
#include "store/StoreInspection.h"

#include <charconv>
#include <filesystem>

#include "store/SqliteDatabase.h"

namespace store {

namespace {

StoreInspection result(StoreInspection::State state, std::string reason = {}) {
    StoreInspection inspection;
    inspection.state = state;
    inspection.reason = std::move(reason);
    return inspection;
}

}  // namespace

StoreInspection StoreInspection::inspect(const std::string& path, const ManagedObjectModel& model) {
    std::error_code code;
    // The error_code overloads don't throw. If the size can't be read, file_size gives its maximum
    // value, not 0, so the file goes on to the open below.
    if (!std::filesystem::exists(path, code) || std::filesystem::file_size(path, code) == 0)
        return result(State::Missing);
    auto opened = SqliteDatabase::open(path, SqliteDatabase::Mode::ReadWrite);
    if (!opened) return result(State::Corrupt, opened.error().localizedDescription());
    auto db = std::move(opened).value();
    auto check = db->textColumn("PRAGMA integrity_check");
    if (!check) return result(State::Corrupt, check.error().localizedDescription());
    // SQLite answers with the single row "ok", or else with rows that describe the problems; the
    // first of them becomes the reason.
    if (check->size() != 1 || check->front() != "ok")
        return result(State::Corrupt, check->empty() ? "integrity check failed" : check->front());
    auto tables = db->textColumn("SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!tables) return result(State::Corrupt, tables.error().localizedDescription());
    if (tables->empty()) return result(State::Empty);

    // An absent table, an absent key and a failed query all come back as an empty string.
    auto read = [&db](const char* key) -> std::string {
        auto statement = db->prepare("SELECT Z_VALUE FROM Z_METADATA WHERE Z_KEY = ?");
        if (!statement) return {};
        statement->bindText(1, key);
        return statement->step() == SqliteStatement::Step::Row ? statement->columnText(0) : std::string();
    };
    std::string name = read("modelName"), version = read("modelVersion"), hash = read("modelHash");
    if (name.empty() || version.empty() || read("storeIdentifier").empty())
        return result(State::Unknown, "the file holds no store metadata");
    if (name != model.name()) return result(State::Unknown, "the store belongs to the model '" + name + "'");
    int number = 0;
    // The whole text must be a number that fits: "12a" stops at the "a" and is refused.
    auto [end, failure] = std::from_chars(version.data(), version.data() + version.size(), number);
    if (failure != std::errc() || end != version.data() + version.size())
        return result(State::Unknown, "the store's model version is not a number");
    const ManagedObjectModel* storeVersion = model.versionNumbered(number);
    if (!storeVersion || storeVersion->versionHash() != hash)
        return result(State::Unknown, "the store was made with a model version this model does not know (" + version + ")");
    // Compared by address: the store is current only if the lookup returned the very object passed
    // in.
    if (storeVersion == &model) return result(State::Current);
    if (number > model.version()) return result(State::Unknown, "the store is newer than the model");
    StoreInspection inspection = result(State::NeedsMigration);
    inspection.storeVersion = storeVersion;
    return inspection;
}

}  // namespace store
