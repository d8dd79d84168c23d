#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"

namespace core {

// A persistent dictionary of settings, kept in an XML property list and written atomically
// (temporary file, then rename), so that an interrupted write leaves the previous file.
// Values are loaded when an instance opens its file; changes are written by synchronize()
// and, failing that, when the instance goes away. Safe to use from any thread.
class UserDefaults {
public:
    // The process's defaults: <preferences folder>/<name>.plist, where the name is the main
    // bundle's identifier. A new instance is opened when the preferences folder moves.
    static std::shared_ptr<UserDefaults> standard();

    // Defaults kept in the given file (it need not exist yet).
    explicit UserDefaults(std::string path);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    const std::string& path() const { return path_; }

    std::optional<Value> objectForKey(const std::string& key) const;
    bool hasValueForKey(const std::string& key) const;
    // A string, or the text of a number.
    std::optional<std::string> stringForKey(const std::string& key) const;
    // false when absent; numbers count as true unless zero, strings when "YES", "true" or a non-zero number.
    bool boolForKey(const std::string& key) const;
    // 0 when absent or not a whole number.
    std::int64_t integerForKey(const std::string& key) const;
    // 0 when absent or not a number.
    double doubleForKey(const std::string& key) const;
    std::optional<Date> dateForKey(const std::string& key) const;
    std::optional<Data> dataForKey(const std::string& key) const;
    std::optional<Value::Array> arrayForKey(const std::string& key) const;
    // nullopt when absent or when an element is not a string.
    std::optional<std::vector<std::string>> stringArrayForKey(const std::string& key) const;
    std::optional<Value::Dictionary> dictionaryForKey(const std::string& key) const;

    // A null value removes the key. A value without a property-list form (an object, a
    // string that is not UTF-8) is refused with a log line and answers false.
    bool setObject(Value value, const std::string& key);
    void setString(const std::string& value, const std::string& key);
    void setBool(bool value, const std::string& key);
    void setInteger(std::int64_t value, const std::string& key);
    void setDouble(double value, const std::string& key);
    void setDate(Date value, const std::string& key);
    void setData(const Data& value, const std::string& key);
    void setArray(const Value::Array& value, const std::string& key);
    void setDictionary(const Value::Dictionary& value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // Every key and value.
    Value::Dictionary dictionaryRepresentation() const;

    // Writes pending changes; false (with a log line) when the file could not be written.
    bool synchronize();

private:
    void load();
    bool writeLocked();

    std::string path_;
    mutable std::mutex mutex_;
    Value::Dictionary values_;
    bool dirty_ = false;
};

}  // namespace core
