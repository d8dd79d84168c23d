/*
 * Caches record lists, web pages, pictures and raw bytes in one of two modes fixed by setUp. With
 * the database on, lists and pages are property-list blobs in the tables xmlobject and html;
 * without it, raw bytes are files in the folder "cache". Pictures and page resources are files in
 * either mode. Database reads go through the memo result_: hasDataWithString or hasDataWithInt
 * loads a row there and getValue decodes it, while isTooOld leaves the stored time that
 * isExpiredWithString and isExpiredWithInt compare with the server's.
 */
#include "RMCache.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "RMFrameworkLog.h"
#include "core/Bundle.h"
#include "core/DateFormatter.h"
#include "core/FileManager.h"
#include "core/PropertyList.h"
#include "core/RegularExpression.h"
#include "core/Substrings.h"
#include "net/URLConnection.h"
#include "ui/NamedImages.h"

namespace {

// Guards the two variables below, that is, creation and reset of the shared instance. The members
// of the instance, such as result_ and images_, are used outside this lock.
std::mutex sharedMutex;
std::shared_ptr<RMCache> sharedCache;
// Stays true after a failed creation too, so that a null sharedCache is not mistaken for a first
// call.
bool sharedCreated = false;

std::int64_t nowSeconds() { return static_cast<std::int64_t>(std::floor(core::Date::now().timeIntervalSince1970())); }

// `number` is the position of the "?" in the statement, counted from 1.
core::Value textBind(int number, const std::string& text) {
    return core::Value::Dictionary{{"type", "text"}, {"number", number}, {"data", text}};
}

// Numbers go in as their decimal text; the INTEGER columns take them as numbers.
core::Value integerBind(int number, std::int64_t value) { return textBind(number, std::to_string(value)); }

core::Value blobBind(int number, const std::string& bytes) {
    return core::Value::Dictionary{{"type", "blob"}, {"number", number}, {"data", core::Data(bytes.begin(), bytes.end())}};
}

// The fixed locale and UTC keep the text independent of the device settings. Ages are worked out
// from secondsSinceEpoch, not from this text.
std::string timestampText() {
    core::DateFormatter formatter("yyyy-MM-dd HH:mm:ss Z", "en_US_POSIX");
    formatter.setTimeZone("UTC");
    return formatter.stringFromDate(core::Date::now());
}

// The text after the last "/" of a reference, line feeds removed.
std::string lastComponent(const std::string& reference) {
    const std::string clean = core::replaceAll(reference, "\n", "");
    const auto slash = clean.rfind('/');
    return slash == std::string::npos ? clean : clean.substr(slash + 1);
}

// Null and values that are not integers both become 0, which reads as the oldest possible time or
// as an id no row has.
std::int64_t integer(const core::Value* value) { return value && value->asInt64() ? *value->asInt64() : 0; }

}  // namespace

// Null when setUp failed, and null again on later calls without a new try until resetSharedRMCache
// clears the flag, so callers have to check the pointer.
std::shared_ptr<RMCache> RMCache::sharedRMCache() {
    std::lock_guard lock(sharedMutex);
    if (!sharedCreated) {
        sharedCreated = true;
        std::shared_ptr<RMCache> cache(new RMCache());
        if (cache->setUp()) sharedCache = cache;
    }
    return sharedCache;
}

// There is one shared instance, so the URL set here replaces the one an earlier caller gave and
// holds for all users of the cache.
std::shared_ptr<RMCache> RMCache::initWithTimestampURLString(const std::string& urlString) {
    auto cache = sharedRMCache();
    if (cache) cache->setTimestampURLString(urlString);
    return cache;
}

// Whoever still holds the old pointer keeps that instance alive. The next sharedRMCache call
// builds a new one and reads the settings again.
void RMCache::resetSharedRMCache() {
    std::lock_guard lock(sharedMutex);
    sharedCache.reset();
    sharedCreated = false;
}

bool RMCache::setUp() {
    if (const auto path = core::Bundle::main()->pathForResource("cache", "plist")) {
        const auto value = core::PropertyList::readFile(*path);
        if (value && value->asDictionary()) defines_ = *value->asDictionary();
    }
    maxImages_ = 0;
    // A missing settings file leaves defines_ empty, so an absent or non-boolean useDatabase
    // selects the file mode.
    const auto* useDatabase = defines_.contains("useDatabase") ? &defines_.at("useDatabase") : nullptr;
    if (useDatabase && useDatabase->asBool().value_or(false)) {
        db_ = RMDatabase::initWithName(textSetting("databaseName"));
        if (!db_->open()) {
            rmFrameworkLog("-[RMCache init]", __LINE__, "Could not open db.");
            return false;
        }
        createTablesIfMissing();
        return true;
    }
    // Set in file mode only; the methods that use this folder return early when db_ is set.
    documentsDirectory_ = "cache";
    return true;
}

// The resource database brings the tables; a working copy made without it gets them here.
void RMCache::createTablesIfMissing() {
    db_->queryWithSql(
        "CREATE TABLE IF NOT EXISTS xmlobject (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, object BLOB, "
        "timestamp TEXT, secondsSinceEpoch INTEGER)",
        {});
    db_->queryWithSql(
        "CREATE TABLE IF NOT EXISTS html (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, html BLOB, "
        "timestamp TEXT, secondsSinceEpoch INTEGER, pageId INTEGER)",
        {});
}

// Accepts a name only as one single path component, so a path built from it stays directly inside
// its folder: "a.png" passes, while "a/b.png", ".." and the empty name do not. An embedded zero
// byte is refused because C file functions would end the path there.
bool RMCache::isSafePathComponent(const std::string& name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// A missing key or a value that is not an integer reads as 0, which the pruning methods then use
// as their limit or maximum age.
std::int64_t RMCache::setting(const std::string& key) const {
    const auto found = defines_.find(key);
    return found == defines_.end() ? 0 : found->second.asInt64().value_or(0);
}

std::string RMCache::textSetting(const std::string& key) const {
    const auto found = defines_.find(key);
    return found == defines_.end() || !found->second.asString() ? std::string() : *found->second.asString();
}

// An empty folder name gives the documents directory itself, so code that removes a folder must
// rule out the empty name first.
std::string RMCache::folderPath(const std::string& folder) const {
    return core::FileManager::documentsDirectory() + (folder.empty() ? "" : "/" + folder);
}

// Seconds since 1970, rounded down like nowSeconds so that the two can be subtracted. A file whose
// attributes cannot be read gives 0 and so counts as the oldest.
std::int64_t RMCache::fileModificationSeconds(const std::string& path) const {
    const auto attributes = core::FileManager::attributes(path);
    if (!attributes) return 0;
    return static_cast<std::int64_t>(std::floor(attributes->modificationDate.timeIntervalSince1970()));
}

// Runs a select and hands back its rows as a copy, so callers may run further statements while
// they loop over them. Without a database the answer is empty, which lets callers such as
// hasDataWithInt skip their own check.
std::vector<RMDatabase::Row> RMCache::rows(const std::string& sql, const core::Value::Array& binds) {
    if (!db_) return {};
    const std::string id = db_->selectWithSql(sql, binds);
    if (id == RMDatabase::kNoResult) return {};
    auto results = db_->results();
    // Relies on selectWithSql having filed a result set under the id it returned.
    auto found = results.find(id);
    std::vector<RMDatabase::Row> rows = found->second;
    results.erase(found);  // the cache reads each result set once
    db_->setResults(std::move(results));
    return rows;
}

// ---- raw bytes

bool RMCache::hasDataWithString(const std::string& name) {
    // In file mode this looks in the same folder that addToCacheWithData writes to, and nothing is
    // memoized.
    if (!db_) return fileExists(name, "cache");
    const std::string key = name + "_data";
    if (result_.contains(key)) return true;
    const auto found = rows("SELECT * FROM xmlobject WHERE name=?", {textBind(1, name)});
    if (found.empty()) return false;
    // The whole row is kept because getValue later picks a column from it by name. With several
    // rows of one name the first one returned is used.
    result_[key] = found.front();
    return true;
}

// Serves the file mode only; with a database, content is read through hasDataWithString and then
// getValue.
std::optional<core::Data> RMCache::getObjectNamed(const std::string& name) const {
    if (db_ || !isSafePathComponent(name)) return std::nullopt;
    return core::FileManager::read(folderPath(documentsDirectory_) + "/" + name).take();
}

// The result is false only for a name that cannot serve as a file name. The modification date set
// at the end is what isTooOld and isExpiredWithString later read in file mode, where no row
// records the time.
bool RMCache::addToCacheWithData(const core::Data& data, const std::string& name) {
    if (name.empty()) return false;
    if (!isSafePathComponent(name)) return false;
    if (db_) return true;  // the database store keeps no raw bytes
    const std::string folder = folderPath(documentsDirectory_);
    (void)core::FileManager::createDirectory(folder, true);
    const std::string path = folder + "/" + name;
    if (!core::FileManager::write(path, data, true)) return true;
    // Ages are measured on the app's clock.
    (void)core::FileManager::setModificationDate(path, core::Date::now());
    return true;
}

// Gives the time of the last change in seconds since 1970, not an elapsed age. It is 0 with a
// database, for a refused name and for a missing file.
std::int64_t RMCache::getFileAgeWithFileName(const std::string& name) const {
    if (db_ || !isSafePathComponent(name)) return 0;
    return fileModificationSeconds(folderPath(documentsDirectory_) + "/" + name);
}

// Does nothing with a database, where deleteObject removes the row instead.
void RMCache::deleteFromCacheWithObject(const std::string& name) {
    if (db_ || !isSafePathComponent(name)) return;
    const std::string path = folderPath(documentsDirectory_) + "/" + name;
    if (!core::FileManager::fileExists(path)) return;
    (void)core::FileManager::remove(path);
    rmFrameworkLog("-[RMCache deleteFromCacheWithObject:]", __LINE__, core::format("Deleted object named: %@", name));
}

// Keeps two cases apart: nullopt means there is no such row, while 0 means the row exists but
// holds no usable time.
std::optional<std::int64_t> RMCache::storedSeconds(const std::string& sql, const core::Value::Array& binds) {
    const auto found = rows(sql, binds);
    if (found.empty()) return std::nullopt;
    const auto seconds = found.front().find("secondsSinceEpoch");
    return seconds == found.front().end() ? 0 : integer(&seconds->second);
}

// In database mode this also leaves the stored time in result_, where isExpiredWithString looks
// for it, so it has to run before that method. A missing file has time 0 and so comes out as too
// old for ordinary limits.
bool RMCache::isTooOld(int seconds, const std::string& objectName) {
    std::int64_t stored = 0;
    if (!db_) {
        stored = getFileAgeWithFileName(objectName);
    } else {
        const auto found =
            storedSeconds("SELECT secondsSinceEpoch FROM xmlobject WHERE name=?", {textBind(1, objectName)});
        if (!found) return true;
        stored = *found;
        result_[objectName + "_secondsSinceEpoch"] = static_cast<long long>(stored);
    }
    // An entry exactly at the limit still counts as fresh: stored at 1000 with a limit of 60, it
    // is fresh at 1060 and too old at 1061.
    return nowSeconds() - stored > seconds;
}

// ---- record lists

std::optional<std::string> RMCache::serialise(const core::Value& value) const {
    // Lists and pages share this property-list form, which decode reads back. On failure the
    // callers stop before they touch the database.
    auto text = core::PropertyList::write(value);
    if (!text)
        rmFrameworkLog("-[RMCache serialise:]", __LINE__,
                       core::format("Error converting from mutable array to binary: %@", text.error().description()));
    return std::move(text).take();
}

// Adds to each record the "filename" that links it to its picture on disk: image "img/a/cat.png"
// gives "cat.png", and no image gives an empty name. One record that is not a dictionary rejects
// the whole list.
std::optional<core::Value::Array> RMCache::withFileNames(const core::Value::Array& array) const {
    core::Value::Array copy;
    for (const auto& record : array) {
        if (!record.asDictionary()) return std::nullopt;
        auto entry = *record.asDictionary();
        const std::string image = record.stringOr("image");
        entry["filename"] = image.empty() ? std::string() : lastComponent(image);
        copy.emplace_back(std::move(entry));
    }
    return copy;
}

// Adds a new row each time, since the table does not require names to be unique. Replacing an
// existing list is the work of rewriteList.
bool RMCache::insertList(const core::Value::Array& array, const std::string& objectName) {
    if (!db_) return false;
    const auto blob = serialise(array);
    if (!blob) return false;
    return db_->queryWithSql(
        "INSERT INTO xmlobject (name, object, timestamp, secondsSinceEpoch) VALUES (?, ?, ?, ?)",
        {textBind(1, objectName), blobBind(2, *blob), textBind(3, timestampText()), integerBind(4, nowSeconds())});
}

bool RMCache::rewriteList(const core::Value::Array& array, const std::string& objectName) {
    if (!db_) return false;
    const auto blob = serialise(array);
    if (!blob) return false;
    const auto found = rows("SELECT id FROM xmlobject WHERE name=?", {textBind(1, objectName)});
    // AUTOINCREMENT ids start at 1, so with no row of that name the id 0 makes the UPDATE match
    // nothing; no row is inserted instead.
    const std::int64_t id = found.empty() ? 0 : integer(&found.front().at("id"));
    return db_->queryWithSql("UPDATE xmlobject SET object=?, timestamp=?, secondsSinceEpoch=? WHERE id=?",
                             {blobBind(1, *blob), textBind(2, timestampText()), integerBind(3, nowSeconds()),
                              integerBind(4, id)});
}

bool RMCache::addToCacheWithArray(const core::Value::Array& array, const std::string& objectName) {
    return insertList(array, objectName);
}

bool RMCache::updateCacheWithArray(const core::Value::Array& array, const std::string& objectName) {
    return rewriteList(array, objectName);
}

bool RMCache::addToCacheWithArray(const core::Value::Array& array, const std::string& objectName,
                                  const Images& images) {
    if (!isSafePathComponent(objectName)) return false;
    const auto copy = withFileNames(array);
    // The row is stored before the picture folder is touched, so a failed insert leaves the old
    // pictures in place.
    if (!copy || !insertList(*copy, objectName)) return false;
    const std::string folder = folderPath(objectName);
    if (core::FileManager::fileExists(folder)) (void)core::FileManager::remove(folder);
    (void)core::FileManager::createDirectory(folder, true);
    // Pictures belong to records by position: images[2] goes with record 2. Surplus pictures are
    // ignored, and records without one simply get no file.
    for (size_t i = 0; i < images.size() && i < copy->size(); ++i) {
        const std::string fileName = (*copy)[i].stringOr("filename");
        // The folder has just been emptied, so an existing file comes from an earlier record of
        // this list; when two records share a file name, the first picture stays.
        if (!fileName.empty() && !fileExists(fileName, objectName)) writePicture(images[i], fileName, objectName);
    }
    return true;
}

bool RMCache::updateCacheWithArray(const core::Value::Array& array, const std::string& objectName,
                                   const Images& images) {
    if (!isSafePathComponent(objectName)) return false;
    const auto copy = withFileNames(array);
    if (!copy || !rewriteList(*copy, objectName)) return false;
    const std::string folder = folderPath(objectName);
    (void)core::FileManager::createDirectory(folder, true);
    for (size_t i = 0; i < images.size() && i < copy->size(); ++i) {
        const std::string fileName = (*copy)[i].stringOr("filename");
        // Overwrites existing files, unlike the add variant, and thereby renews their dates, on
        // which the pruning below depends. Of two records with one file name, the last written
        // picture stays.
        if (!fileName.empty()) writePicture(images[i], fileName, objectName);
    }
    // Pictures this rewrite did not write are older than the newest by more than a minute.
    const auto names = core::FileManager::contentsOfDirectory(folder).valueOr(std::vector<std::string>{});
    // All times are gathered before anything is removed, because the cut-off depends on the newest
    // file. With the newest at 1000, a file from 939 goes and one from 940 stays.
    std::map<std::string, std::int64_t> times;
    std::int64_t newest = 0;
    for (const auto& name : names) {
        times[name] = fileModificationSeconds(folder + "/" + name);
        newest = std::max(newest, times[name]);
    }
    for (const auto& [name, time] : times)
        if (time < newest - 60) (void)core::FileManager::remove(folder + "/" + name);
    return true;
}

// The extension selects the encoder: jpg, jpeg and gif names receive JPEG bytes, png names PNG
// bytes. The comparison is case-sensitive, and a name with another extension writes nothing.
bool RMCache::writePicture(const std::shared_ptr<gfx::Image>& image, const std::string& fileName,
                           const std::string& folder) const {
    if (!image || !isSafePathComponent(fileName) || !isSafePathComponent(folder)) return false;
    const auto dot = fileName.find('.');
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (extension == "jpg" || extension == "jpeg" || extension == "gif") bytes = image->jpegData(1.0);
    else if (extension == "png") bytes = image->pngData();
    if (!bytes) return false;
    const std::string path = folderPath(folder) + "/" + fileName;
    if (!core::FileManager::write(path, *bytes, true)) return false;
    (void)core::FileManager::setModificationDate(path, core::Date::now());
    return true;
}

bool RMCache::addImage(const std::shared_ptr<gfx::Image>& image, const std::string& fileName,
                       const std::string& folder) {
    if (!isSafePathComponent(folder)) return false;
    (void)core::FileManager::createDirectory(folderPath(folder), true);
    // A picture already on disk is never replaced here; the caller gets false, as for a refused
    // name.
    if (fileName.empty() || !isSafePathComponent(fileName) || fileExists(fileName, folder)) return false;
    // Without a dot there is no extension from which writePicture could choose an encoder.
    if (fileName.find('.') == std::string::npos) return false;
    writePicture(image, fileName, folder);
    return true;
}

bool RMCache::fileExists(const std::string& fileName, const std::string& folder) const {
    if (!isSafePathComponent(fileName) || (!folder.empty() && !isSafePathComponent(folder))) return false;
    return core::FileManager::fileExists(folderPath(folder) + "/" + fileName);
}

// The answer runs parallel to `objects`, one entry per record in the same order, so callers can
// match them by index. images_ is rebuilt on every call.
RMCache::Images RMCache::getImages(const std::string& folder, const core::Value::Array& objects) {
    images_.clear();
    std::map<std::string, std::shared_ptr<gfx::Image>> loaded;
    static const auto pictureName = core::RegularExpression::compile(".jpg$|.png$");
    if (isSafePathComponent(folder)) {
        const std::string path = folderPath(folder);
        for (const auto& name : core::FileManager::contentsOfDirectory(path).valueOr(std::vector<std::string>{})) {
            if (!pictureName->matchesAnywhere(name)) continue;
            if (auto image = gfx::Image::fromFile(path + "/" + name).valueOr(nullptr)) loaded[name] = image;
        }
    }
    const std::string placeholder = textSetting("placeholderImageName");
    for (const auto& record : objects) {
        const auto found = loaded.find(record.stringOr("filename"));
        // A record whose file is missing or could not be loaded gets the placeholder, which keeps
        // the positions aligned.
        images_.push_back(found != loaded.end() ? found->second : ui::NamedImages::image(placeholder));
    }
    return images_;
}

void RMCache::cleanImages(const std::string& folder, int maximum) {
    // The maximum stays in force for later calls of the one-argument version on any folder, until
    // another value is set here.
    maxImages_ = maximum;
    cleanImages(folder);
}

void RMCache::cleanImages(const std::string& folder) {
    if (!isSafePathComponent(folder)) return;
    const std::string path = folderPath(folder);
    const auto names = core::FileManager::contentsOfDirectory(path).valueOr(std::vector<std::string>{});
    // A maximum below 1 means "not set" and falls back to the maximumImages setting.
    const std::int64_t limit = maxImages_ >= 1 ? maxImages_ : setting("maximumImages");
    // Age alone removes nothing: while the folder is within the limit, even very old pictures
    // stay.
    if (static_cast<std::int64_t>(names.size()) <= limit) return;
    const std::int64_t oldestKept = nowSeconds() - setting("maxAgeImages");
    std::vector<std::pair<std::int64_t, std::string>> kept;
    for (const auto& name : names) {
        const std::int64_t time = fileModificationSeconds(path + "/" + name);
        if (time < oldestKept) (void)core::FileManager::remove(path + "/" + name);
        else kept.emplace_back(time, name);
    }
    // Still too many: the oldest go first.
    std::sort(kept.begin(), kept.end());
    // With a limit of 10 and 14 files, one of them past its age, 13 are kept at first and the 3
    // oldest of those are then removed. If the age step already removed enough, the excess is zero
    // or negative and the loop does not run.
    const std::int64_t excess = static_cast<std::int64_t>(kept.size()) - std::max<std::int64_t>(limit, 0);
    for (std::int64_t i = 0; i < excess; ++i) (void)core::FileManager::remove(path + "/" + kept[i].second);
}

void RMCache::deleteObject(const std::string& objectName) {
    if (db_) db_->queryWithSql("DELETE FROM xmlobject WHERE name=?", {textBind(1, objectName)});
}

// Reads only from the memo and never queries, so the matching hasDataWithString or hasDataWithInt
// call has to come first. Without it, or when the column holds no blob, the answer is nullopt.
std::optional<core::Value> RMCache::decode(const std::string& memoKey, const std::string& column) {
    const auto row = result_.find(memoKey);
    const core::Value* cell = row == result_.end() ? nullptr : row->second.find(column);
    if (!cell || !cell->asData()) {
        rmFrameworkLog("-[RMCache getValue:]", __LINE__, "Feil format");
        return std::nullopt;
    }
    const auto& bytes = *cell->asData();
    auto value = core::PropertyList::read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!value)
        rmFrameworkLog("-[RMCache getValue:]", __LINE__,
                       core::format("Error converting from binary to mutable array: %@", value.error().description()));
    return std::move(value).take();
}

std::optional<core::Value> RMCache::getValue(const std::string& column, const std::string& objectName) {
    return decode(objectName + "_data", column);
}

// ---- pages

bool RMCache::addToCacheWithHTML(const std::string& html, const std::string& objectName, int pageId) {
    if (!db_) return false;
    const auto blob = serialise(core::Value(html));
    if (!blob) return false;
    return db_->queryWithSql(
        "INSERT INTO html (name, html, timestamp, secondsSinceEpoch, pageId) VALUES (?, ?, ?, ?, ?)",
        {textBind(1, objectName), blobBind(2, *blob), textBind(3, timestampText()), integerBind(4, nowSeconds()),
         integerBind(5, pageId)});
}

bool RMCache::updateCacheWithHTML(const std::string& html, const std::string& objectName, int pageId) {
    if (!db_) return false;
    const auto blob = serialise(core::Value(html));
    if (!blob) return false;
    // The row is found by pageId rather than by name, so an update can also give the page a new
    // name. As with lists, a page without a row is not inserted.
    const auto found = rows("SELECT id FROM html WHERE pageId=?", {integerBind(1, pageId)});
    const std::int64_t id = found.empty() ? 0 : integer(&found.front().at("id"));
    return db_->queryWithSql("UPDATE html SET html=?, timestamp=?, secondsSinceEpoch=?, name=? WHERE id=?",
                             {blobBind(1, *blob), textBind(2, timestampText()), integerBind(3, nowSeconds()),
                              textBind(4, objectName), integerBind(5, id)});
}

// Memo keys are the page number plus a suffix, for example "12_data" for page 12; getValue builds
// the same key.
bool RMCache::hasDataWithInt(int pageId) {
    const std::string key = std::to_string(pageId) + "_data";
    if (result_.contains(key)) return true;
    const auto found = rows("SELECT * FROM html WHERE pageId=?", {integerBind(1, pageId)});
    if (found.empty()) return false;
    result_[key] = found.front();
    return true;
}

std::optional<core::Value> RMCache::getValue(const std::string& column, int pageId) {
    return decode(std::to_string(pageId) + "_data", column);
}

// Also stores the time under the key that isExpiredWithInt reads, so call this first. A page
// without a row is too old and leaves no memo.
bool RMCache::isTooOld(int seconds, int pageId) {
    const auto found = storedSeconds("SELECT secondsSinceEpoch FROM html WHERE pageId=?", {integerBind(1, pageId)});
    if (!found) return true;
    result_[std::to_string(pageId) + "_secondsSinceEpoch"] = static_cast<long long>(*found);
    return nowSeconds() - *found > seconds;
}

// The two ids differ: rowId is the table's own key, while pageId names the folder with the page's
// downloaded resources. The folder goes even when no database is in use.
void RMCache::deleteHTMLWithId(std::int64_t rowId, int pageId) {
    if (db_) db_->queryWithSql("DELETE FROM html WHERE id=?", {integerBind(1, rowId)});
    const std::string folder = folderPath(std::to_string(pageId));
    if (core::FileManager::fileExists(folder)) (void)core::FileManager::remove(folder);
}

// Downloads the resources a page refers to into a folder named after the page and points the page
// at the local files. For page 12, "img/logo.png" is stored as logo.png in folder 12 and the
// reference becomes "12/logo.png". Requests are synchronous, so the calling thread waits for each
// download.
std::string RMCache::findImagesScriptsAndCssFilesInHTML(const std::string& html, int pageId) {
    // One reference per tag, also with several tags on a line.
    static const auto references = core::RegularExpression::compile(
        "<img[^>]*src=\"([^\"]*)\"[^>]*>|<link[^>]*href=\"([^\"]*)\"[^>]*>|<script[^>]*src=\"([^\"]*)\"[^>]*>");
    const std::string pageFolder = std::to_string(pageId);
    std::string page = html;
    // Matching runs over the unchanged input while the edits go into the copy, so replacements
    // cannot shift the matches.
    for (const auto& match : references->matches(html)) {
        std::string reference;
        // The group that matched tells the kind of tag: 1 is an image, 2 a link, 3 a script. The
        // number is still needed after the loop to recognise scripts.
        size_t group = 1;
        for (; group <= 3; ++group) {
            if (match.groups.size() > group && match.groups[group] && !match.groups[group]->empty()) {
                reference = *match.groups[group];
                break;
            }
        }
        if (reference.empty()) continue;
        const bool isScript = group == 3;
        // Relative references are completed with the pagesURL setting, so a relative script is
        // stored only if that setting begins with https.
        const std::string url =
            core::hasPrefix(reference, "http") ? core::replaceAll(reference, "\n", "")
                                               : core::replaceAll(textSetting("pagesURL") + reference, "\n", "");
        // A script fetched over plain http could be altered on the way; it stays remote.
        if (isScript && !core::hasPrefix(url, "https://")) continue;
        const std::string fileName = lastComponent(reference);
        // A reference ending in "/" leaves an empty file name and keeps its remote form.
        if (!isSafePathComponent(fileName)) continue;
        const std::string folder = folderPath(pageFolder);
        (void)core::FileManager::createDirectory(folder, true);
        const std::string path = folder + "/" + fileName;
        // A file already in the page's folder is used without a new request.
        if (!core::FileManager::fileExists(path)) {
            const auto loaded = net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString(url));
            const int status = loaded.statusCode();
            // A resource that did not arrive stays remote rather than pointing at an empty file.
            if (!loaded.succeeded() || status < 200 || status > 299) continue;
            if (!core::FileManager::write(path, loaded.data, true)) continue;
        }
        page = core::replaceAll(page, reference, pageFolder + "/" + fileName);
    }
    return page;
}

// ---- freshness and pruning

std::int64_t RMCache::getTimeInterval() const {
    auto request = net::URLRequest::withURLString(timestampURL_, 1.5);
    request.setMethod(net::HTTPMethod::Head);
    const auto loaded = net::URLConnection::sendSynchronousRequest(request);
    if (!loaded.response) return kNoServerTime;
    const auto header = loaded.response->valueForHTTPHeaderField("Last-Modified");
    if (!header) return kNoServerTime;
    // HTTP dates use English day and month names, so the locale is fixed instead of following the
    // device.
    core::DateFormatter formatter("EEE, dd LLL yyyy HH:mm:ss zzz", "en_US_POSIX");
    const auto date = formatter.dateFromString(*header);
    if (!date) return kNoServerTime;
    return static_cast<std::int64_t>(std::floor(date->timeIntervalSince1970()));
}

std::optional<std::int64_t> RMCache::memoSeconds(const std::string& key) const {
    const auto found = result_.find(key);
    if (found == result_.end()) return std::nullopt;
    return found->second.asInt64();
}

// Expired means the server's copy is newer than the stored one. With a database the time comes
// from the memo that isTooOld fills; without that earlier call it counts as 0. Each call sends a
// request to the server.
bool RMCache::isExpiredWithString(const std::string& name) {
    const std::int64_t stored =
        db_ ? memoSeconds(name + "_secondsSinceEpoch").value_or(0) : getFileAgeWithFileName(name);
    return stored < getTimeInterval();
}

// Needs isTooOld for the same page beforehand, since the time is looked up in the memo only and
// not in the table.
bool RMCache::isExpiredWithInt(int pageId) {
    return memoSeconds(std::to_string(pageId) + "_secondsSinceEpoch").value_or(0) < getTimeInterval();
}

// Prunes one table by its type name; other names, and the file mode, are ignored. Pages are
// limited by age and then by number, record lists by age alone.
void RMCache::cleanCacheWithType(const std::string& type) {
    if (!db_ || (type != "html" && type != "xmlobject")) return;
    const std::int64_t now = nowSeconds();
    if (type == "html") {
        for (const auto& row : rows("SELECT id, pageId FROM html WHERE secondsSinceEpoch<?",
                                    {integerBind(1, now - setting("maxAgePages"))}))
            deleteHTMLWithId(integer(row.find("id") == row.end() ? nullptr : &row.at("id")),
                             static_cast<int>(integer(&row.at("pageId"))));
        // Runs after the age step, so it counts only the remaining pages. The newest maximumPages
        // rows are skipped and at most 50 beyond them removed per call: with a maximum of 20 and
        // 100 rows left, 50 go and 50 stay.
        for (const auto& row : rows("SELECT id, pageId FROM html ORDER BY secondsSinceEpoch DESC, id DESC LIMIT 50 OFFSET ?",
                                    {integerBind(1, setting("maximumPages"))}))
            deleteHTMLWithId(integer(&row.at("id")), static_cast<int>(integer(&row.at("pageId"))));
        return;
    }
    for (const auto& row : rows("SELECT id, name FROM xmlobject WHERE secondsSinceEpoch<?",
                                {integerBind(1, now - setting("maxAgeObjects"))})) {
        db_->queryWithSql("DELETE FROM xmlobject WHERE id=?", {integerBind(1, integer(&row.at("id")))});
        const std::string name = row.at("name").asString() ? *row.at("name").asString() : std::string();
        // The folder of the same name holds the list's pictures. The check matters most for an
        // empty name, for which folderPath would give the whole documents directory.
        if (isSafePathComponent(name)) (void)core::FileManager::remove(folderPath(name));
    }
}
