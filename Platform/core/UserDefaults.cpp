/*
 * Keeps a dictionary of settings in memory, backed by one property-list file. The constructor
 * loads the file, setters change values_ and set dirty_, and the file is written only by
 * synchronize() or the destructor. Typed getters build on objectForKey() and typed setters on
 * setObject(), so locking and checks sit in those few places. mutex_ guards values_ and dirty_
 * once the object is constructed.
 */
#include "core/UserDefaults.h"

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "core/Bundle.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/PropertyList.h"

namespace core {

namespace {

// The listed spellings are matched exactly; other text is tried as a number and counts as false if
// that gives no boolean.
bool isTrueText(const std::string& text) {
    if (text == "YES" || text == "yes" || text == "true" || text == "TRUE" || text == "True") return true;
    auto number = Value::number(text).asBool();
    return number.value_or(false);
}

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard() {
    static std::mutex mutex;
    static std::shared_ptr<UserDefaults> instance;
    std::string name = Bundle::main()->bundleIdentifier();
    if (name.empty()) name = "defaults";
    std::string path = FileManager::preferencesDirectory() + "/" + name + ".plist";
    std::lock_guard<std::mutex> lock(mutex);
    // The path is worked out on each call, and a changed one opens a new store. The old store is
    // written first, because other holders may keep it alive and delay its destructor. They go on
    // using the old file.
    if (!instance || instance->path() != path) {
        if (instance) instance->synchronize();
        instance = std::make_shared<UserDefaults>(path);
    }
    return instance;
}

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) { load(); }

// Last chance to save pending changes; a failure here can only be logged.
UserDefaults::~UserDefaults() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (dirty_) writeLocked();
}

// Takes no lock because it runs from the constructor, before the object can be shared. A missing
// file is normal and leaves the store empty.
void UserDefaults::load() {
    if (!FileManager::fileExists(path_)) return;
    auto value = PropertyList::readFile(path_);
    if (value && value->asDictionary()) {
        values_ = std::move(*value->asDictionary());
        return;
    }
    std::string problem = value ? "it does not hold a dictionary" : value.error().localizedDescription();
    // Keep the unreadable file for inspection instead of writing over it later.
    std::string aside = path_ + ".unreadable";
    Log::error("UserDefaults: cannot read " + path_ + " (" + problem + "); moved to " + aside);
    std::rename(path_.c_str(), aside.c_str());
}

// Returns a copy made under the lock. The typed getters can then inspect it through pointers after
// the lock is released, even while another thread changes the store.
std::optional<Value> UserDefaults::objectForKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool UserDefaults::hasValueForKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(key) > 0;
}

// Numbers are turned into text; values of other kinds that are not strings give nullopt.
std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (!value) return std::nullopt;
    if (const auto* text = value->asString()) return *text;
    if (value->isNumeric()) return value->description();
    return std::nullopt;
}

// A missing key and a stored false look the same here; hasValueForKey() tells them apart.
bool UserDefaults::boolForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (!value) return false;
    if (const auto* text = value->asString()) return isTrueText(*text);
    return value->asBool().value_or(false);
}

// Stored text is read as a number. A missing key or a value without an integer form gives 0, as it
// does in doubleForKey().
std::int64_t UserDefaults::integerForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (!value) return 0;
    if (const auto* text = value->asString()) return Value::number(*text).asInt64().value_or(0);
    return value->asInt64().value_or(0);
}

double UserDefaults::doubleForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (!value) return 0;
    if (const auto* text = value->asString()) return Value::number(*text).asDouble().value_or(0);
    return value->asDouble().value_or(0);
}

std::optional<Date> UserDefaults::dateForKey(const std::string& key) const {
    auto value = objectForKey(key);
    return value ? value->asDate() : std::nullopt;
}

std::optional<Data> UserDefaults::dataForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (!value || !value->asData()) return std::nullopt;
    return *value->asData();
}

std::optional<Value::Array> UserDefaults::arrayForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (!value || !value->asArray()) return std::nullopt;
    return *value->asArray();
}

std::optional<std::vector<std::string>> UserDefaults::stringArrayForKey(const std::string& key) const {
    auto array = arrayForKey(key);
    if (!array) return std::nullopt;
    std::vector<std::string> strings;
    for (const Value& item : *array) {
        // One element that is not a string rejects the whole array, so callers never get a partial
        // list. An empty array gives an empty list.
        if (!item.asString()) return std::nullopt;
        strings.push_back(*item.asString());
    }
    return strings;
}

std::optional<Value::Dictionary> UserDefaults::dictionaryForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (!value || !value->asDictionary()) return std::nullopt;
    return *value->asDictionary();
}

bool UserDefaults::setObject(Value value, const std::string& key) {
    // Handled before the lock is taken, because removeObjectForKey() locks mutex_ itself and a
    // std::mutex must not be locked twice by one thread.
    if (value.isNull()) {
        removeObjectForKey(key);
        return true;
    }
    // The key is checked as well, since it is written to the file too. Refusing here keeps one bad
    // entry from spoiling the write of the whole dictionary.
    if (!PropertyList::isWritable(value) || !PropertyList::isWritable(Value(key))) {
        Log::error("UserDefaults: refused a value without a property-list form for key " + key);
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = values_.find(key);
    // The same value again leaves nothing to write.
    if (found != values_.end() && found->second.kind() == value.kind() && found->second == value) return true;
    values_.insert_or_assign(key, std::move(value));
    dirty_ = true;
    return true;
}

// The typed setters drop the result of setObject(), so a refused value shows only in the log.
void UserDefaults::setString(const std::string& value, const std::string& key) { setObject(Value(value), key); }
void UserDefaults::setBool(bool value, const std::string& key) { setObject(Value(value), key); }
void UserDefaults::setInteger(std::int64_t value, const std::string& key) {
    // The cast selects the same Value constructor whichever integer type std::int64_t stands for.
    setObject(Value(static_cast<long long>(value)), key);
}
void UserDefaults::setDouble(double value, const std::string& key) { setObject(Value(value), key); }
void UserDefaults::setDate(Date value, const std::string& key) { setObject(Value(value), key); }
void UserDefaults::setData(const Data& value, const std::string& key) { setObject(Value(value), key); }
void UserDefaults::setArray(const Value::Array& value, const std::string& key) { setObject(Value(value), key); }
void UserDefaults::setDictionary(const Value::Dictionary& value, const std::string& key) {
    setObject(Value(value), key);
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Removing an absent key changes nothing and causes no write.
    if (values_.erase(key) > 0) dirty_ = true;
}

Value::Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_;
}

bool UserDefaults::synchronize() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!dirty_) return true;
    return writeLocked();
}

// The caller must hold mutex_. Each write stores the complete dictionary, not just the changes.
bool UserDefaults::writeLocked() {
    auto text = PropertyList::write(Value(values_));
    if (!text) {
        Log::error("UserDefaults: cannot write " + path_ + ": " + text.error().localizedDescription());
        return false;
    }
    size_t slash = path_.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : path_.substr(0, slash);
    // The folder is empty for a bare file name or a file directly under "/", and then there is
    // nothing to create. "/a/b.plist" gives "/a".
    auto written = folder.empty() ? Result<void>() : FileManager::createDirectory(folder, true);
    if (written) written = FileManager::write(path_, *text, true);
    if (!written) {
        Log::error("UserDefaults: cannot write " + path_ + ": " + written.error().localizedDescription());
        return false;
    }
    // Cleared only after a successful write, so after a failure the next synchronize() or the
    // destructor tries again.
    dirty_ = false;
    return true;
}

}  // namespace core
