/*
 * Holds records in arrival order in memory and mirrors the whole array to a JSON file. The
 * constructor loads the file; append and removeFront change the array and then save it. front only
 * copies, so a sender can keep records queued until delivery is confirmed.
 */
#include "analytics/RecordQueue.h"

#include <algorithm>
#include <filesystem>

#include "core/FileManager.h"
#include "core/JSON.h"
#include "core/Log.h"

namespace analytics {

RecordQueue::RecordQueue(std::string path, std::size_t capacity) : path_(std::move(path)), capacity_(capacity) {
    load();
}

void RecordQueue::load() {
    if (!core::FileManager::fileExists(path_)) return;
    auto bytes = core::FileManager::read(path_);
    if (!bytes) return;
    auto value = core::JSON::read(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    const core::Value::Array* array = value ? value->asArray() : nullptr;
    if (!array) {
        core::Log::warning("analytics: ignoring an unreadable queue file " + path_);
        return;
    }
    records_ = *array;
    // Trims a file written under a larger limit: with 1200 records and a capacity of 1000, the
    // first 200 are erased.
    if (records_.size() > capacity_) records_.erase(records_.begin(), records_.end() - capacity_);
}

void RecordQueue::save() const {
    auto text = core::JSON::write(core::Value(records_));
    // On failure the file keeps its earlier contents while the records stay in memory.
    if (!text) return;
    std::string folder = std::filesystem::path(path_).parent_path().string();
    // A bare file name has no parent folder, so the default success result lets the write go
    // ahead.
    auto written = folder.empty() ? core::Result<void>() : core::FileManager::createDirectory(folder, true);
    if (written) written = core::FileManager::write(path_, *text, true);
    if (!written) core::Log::warning("analytics: cannot write the queue file: " + written.error().localizedDescription());
}

void RecordQueue::append(core::Value record) {
    records_.push_back(std::move(record));
    if (records_.size() > capacity_) records_.erase(records_.begin());
    save();
}

core::Value::Array RecordQueue::front(std::size_t count) const {
    count = std::min(count, records_.size());
    return core::Value::Array(records_.begin(), records_.begin() + count);
}

void RecordQueue::removeFront(std::size_t count) {
    count = std::min(count, records_.size());
    // Returning early avoids rewriting an unchanged file.
    if (count == 0) return;
    records_.erase(records_.begin(), records_.begin() + count);
    save();
}

}  // namespace analytics
