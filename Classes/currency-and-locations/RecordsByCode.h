#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The stored records of one kind that a parse has not matched yet, in the order they were
// fetched, each found by its code at once. A matched record is taken out; what is left at
// the end is what the feed no longer carries.
template <class Record>
class RecordsByCode {
public:
    RecordsByCode() = default;
    // codeOf(record) is asked once per record.
    template <class CodeOf>
    RecordsByCode(std::vector<std::shared_ptr<Record>> records, CodeOf codeOf) : records_(std::move(records)) {
        for (std::size_t i = 0; i < records_.size(); ++i) byCode_[codeOf(*records_[i])].positions.push_back(i);
    }

    // The first record with the code that is still in the list, taken out; nullptr when none is.
    std::shared_ptr<Record> take(const std::string& code) {
        auto found = byCode_.find(code);
        if (found == byCode_.end()) return nullptr;
        Slots& slots = found->second;
        if (slots.next == slots.positions.size()) return nullptr;
        return std::move(records_[slots.positions[slots.next++]]);
    }

    // The records not taken, in their order.
    std::vector<std::shared_ptr<Record>> remaining() const {
        std::vector<std::shared_ptr<Record>> left;
        for (const auto& record : records_)
            if (record) left.push_back(record);
        return left;
    }

    void clear() {
        records_.clear();
        byCode_.clear();
    }

private:
    // Where the records of one code stand, and how many of them are taken.
    struct Slots {
        std::vector<std::size_t> positions;
        std::size_t next = 0;
    };

    std::vector<std::shared_ptr<Record>> records_;  // empty where taken
    std::unordered_map<std::string, Slots> byCode_;
};
