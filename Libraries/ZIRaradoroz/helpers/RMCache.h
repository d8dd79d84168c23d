#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RMDatabase.h"
#include "core/Value.h"
#include "gfx/Image.h"

// The framework's optional persistent cache, one shared instance. The resource "cache.plist"
// chooses the store: raw bytes as files under Documents/cache, or record lists and pages in
// the tables "xmlobject" and "html" of an SQLite database with picture and resource folders.
// Every name that becomes a file or folder name must be one plain path component.
class RMCache {
public:
    static constexpr std::int64_t kNoServerTime = 2147483647;

    // nullptr when the database could not be opened.
    static std::shared_ptr<RMCache> sharedRMCache();
    static std::shared_ptr<RMCache> initWithTimestampURLString(const std::string& urlString);
    static std::shared_ptr<RMCache> initWithString(const std::string& urlString) {
        return initWithTimestampURLString(urlString);
    }
    // Drops the shared instance so that the next use reads the settings again (tests).
    static void resetSharedRMCache();

    void setTimestampURLString(const std::string& urlString) { timestampURL_ = urlString; }
    const std::string& timestampURLString() const { return timestampURL_; }

    // Non-empty, not "." or "..", no "/" or NUL, at most 255 bytes.
    static bool isSafePathComponent(const std::string& name);

    // Raw bytes.
    bool hasDataWithString(const std::string& name);
    std::optional<core::Data> getObjectNamed(const std::string& name) const;
    bool addToCacheWithData(const core::Data& data, const std::string& name);
    bool isTooOld(int seconds, const std::string& objectName);
    std::int64_t getFileAgeWithFileName(const std::string& name) const;
    void deleteFromCacheWithObject(const std::string& name);

    // Record lists.
    using Images = std::vector<std::shared_ptr<gfx::Image>>;
    bool addToCacheWithArray(const core::Value::Array& array, const std::string& objectName);
    bool addToCacheWithArray(const core::Value::Array& array, const std::string& objectName, const Images& images);
    bool updateCacheWithArray(const core::Value::Array& array, const std::string& objectName);
    bool updateCacheWithArray(const core::Value::Array& array, const std::string& objectName, const Images& images);
    std::optional<core::Value> getValue(const std::string& column, const std::string& objectName);
    void deleteObject(const std::string& objectName);
    Images getImages(const std::string& folder, const core::Value::Array& objects);
    bool addImage(const std::shared_ptr<gfx::Image>& image, const std::string& fileName, const std::string& folder);
    bool fileExists(const std::string& fileName, const std::string& folder) const;
    void cleanImages(const std::string& folder);
    void cleanImages(const std::string& folder, int maximum);

    // Pages.
    bool addToCacheWithHTML(const std::string& html, const std::string& objectName, int pageId);
    bool updateCacheWithHTML(const std::string& html, const std::string& objectName, int pageId);
    bool hasDataWithInt(int pageId);
    std::optional<core::Value> getValue(const std::string& column, int pageId);
    bool isTooOld(int seconds, int pageId);
    std::string findImagesScriptsAndCssFilesInHTML(const std::string& html, int pageId);
    void deleteHTMLWithId(std::int64_t rowId, int pageId);

    // Freshness against the server and pruning.
    std::int64_t getTimeInterval() const;
    bool isExpiredWithString(const std::string& name);
    bool isExpiredWithInt(int pageId);
    void cleanCacheWithType(const std::string& type);

    bool usesDatabase() const { return db_ != nullptr; }
    const std::shared_ptr<RMDatabase>& database() const { return db_; }
    const core::Value::Dictionary& defines() const { return defines_; }

private:
    RMCache() = default;
    bool setUp();

    std::int64_t setting(const std::string& key) const;
    std::string textSetting(const std::string& key) const;
    std::string folderPath(const std::string& folder) const;
    std::optional<std::string> serialise(const core::Value& value) const;
    std::optional<core::Value> decode(const std::string& memoKey, const std::string& column);
    std::optional<core::Value::Array> withFileNames(const core::Value::Array& array) const;
    bool insertList(const core::Value::Array& array, const std::string& objectName);
    bool rewriteList(const core::Value::Array& array, const std::string& objectName);
    bool writePicture(const std::shared_ptr<gfx::Image>& image, const std::string& fileName,
                      const std::string& folder) const;
    std::optional<std::int64_t> storedSeconds(const std::string& sql, const core::Value::Array& binds);
    std::vector<RMDatabase::Row> rows(const std::string& sql, const core::Value::Array& binds = {});
    std::optional<std::int64_t> memoSeconds(const std::string& key) const;
    std::int64_t fileModificationSeconds(const std::string& path) const;
    void createTablesIfMissing();

    std::shared_ptr<RMDatabase> db_;
    std::map<std::string, core::Value> result_;
    std::string timestampURL_;
    Images images_;
    int maxImages_ = 0;
    core::Value::Dictionary defines_;
    std::string documentsDirectory_;
};
