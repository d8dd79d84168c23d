#pragma once

#include <compare>
#include <functional>
#include <string>
#include <vector>

#include "core/Value.h"

// A named list of sort keys for arrays of records (dictionaries), applied in order.
class RMSortExpression {
public:
    using Comparator = std::function<std::weak_ordering(const core::Value&, const core::Value&)>;

    // One key: a key path into each record ("a.b" looks inside nested dictionaries), a direction
    // and the comparison of the two values (the natural order when empty).
    struct SortDescriptor {
        std::string key;
        bool ascending = true;
        Comparator compare;
    };

    explicit RMSortExpression(std::string name) : name_(std::move(name)) {}
    RMSortExpression(std::string name, std::vector<SortDescriptor> sortDescriptors)
        : name_(std::move(name)), sortDescriptors_(std::move(sortDescriptors)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::vector<SortDescriptor>& sortDescriptors() const { return sortDescriptors_; }

    void addSortDescriptor(SortDescriptor descriptor) { sortDescriptors_.push_back(std::move(descriptor)); }
    void addSortDescriptorWithKey(std::string key, bool ascending) { addSortDescriptor({std::move(key), ascending, {}}); }
    void addSortDescriptorWithKey(std::string key, bool ascending, Comparator compare) {
        addSortDescriptor({std::move(key), ascending, std::move(compare)});
    }

    // Null and missing values first, then numbers, texts and dates in their own order;
    // values of other kinds compare by kind.
    static std::weak_ordering naturalCompare(const core::Value& a, const core::Value& b);
    // Texts without regard to case; other values in the natural order.
    static std::weak_ordering caseInsensitiveCompare(const core::Value& a, const core::Value& b);

    // The ordering of two records under every key in turn.
    std::weak_ordering compare(const core::Value& a, const core::Value& b) const;

private:
    std::string name_;
    std::vector<SortDescriptor> sortDescriptors_;
};
