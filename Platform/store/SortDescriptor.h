#pragma once

#include <memory>
#include <string>
#include <vector>

namespace store {

class ManagedObject;

// One sort key: a key path, a direction and an optional case-insensitive compare. Null
// sorts first ascending (last descending); ties keep store order.
struct SortDescriptor {
    std::string keyPath;
    bool ascending = true;
    bool caseInsensitive = false;

    // Negative, zero or positive for two objects under a list of descriptors (without the
    // store-order tie-break).
    static int compare(const std::vector<SortDescriptor>& descriptors, const ManagedObject& a, const ManagedObject& b);
    // Sorts stably by the descriptors, then by primary key.
    static void sort(std::vector<std::shared_ptr<ManagedObject>>& objects, const std::vector<SortDescriptor>& descriptors);
};

}  // namespace store
