#pragma once

#include <cstddef>
#include <string>

#include "core/Value.h"

namespace analytics {

// Records waiting to be sent, kept in a JSON file that is rewritten atomically after each
// change, so that what was recorded survives a restart and a failed write leaves the last
// good file. A file that cannot be read starts an empty queue. At most `capacity` records
// are kept; beyond that the oldest go first.
class RecordQueue {
public:
    static constexpr std::size_t kDefaultCapacity = 1000;

    explicit RecordQueue(std::string path, std::size_t capacity = kDefaultCapacity);

    const std::string& path() const { return path_; }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }

    void append(core::Value record);
    // The first `count` records (fewer when the queue is shorter).
    core::Value::Array front(std::size_t count) const;
    void removeFront(std::size_t count);

private:
    void load();
    void save() const;

    std::string path_;
    std::size_t capacity_;
    core::Value::Array records_;
};

}  // namespace analytics
