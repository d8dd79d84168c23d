/*
 * Orders managed objects by a list of key paths, either comparing two objects directly or sorting
 * a whole vector. Both go through the descriptors in order and let the first unequal key decide,
 * with the same value comparison. The sort works on extracted keys and adds the primary key as a
 * last criterion.
 */
#include "store/SortDescriptor.h"

#include <algorithm>

#include "store/ManagedObject.h"
#include "store/ValueComparison.h"

namespace store {

int SortDescriptor::compare(const std::vector<SortDescriptor>& descriptors, const ManagedObject& a, const ManagedObject& b) {
    for (const auto& descriptor : descriptors) {
        int result = ValueComparison::sortCompare(a.valueForKeyPath(descriptor.keyPath), b.valueForKeyPath(descriptor.keyPath),
                                                  descriptor.caseInsensitive);
        if (result != 0) return descriptor.ascending ? result : -result;
    }
    // An empty list also ends here, so all objects then count as equal.
    return 0;
}

void SortDescriptor::sort(std::vector<std::shared_ptr<ManagedObject>>& objects, const std::vector<SortDescriptor>& descriptors) {
    // Read each key once per object rather than once per comparison.
    struct Keyed {
        std::vector<core::Value> keys;
        std::int64_t primaryKey;
        std::shared_ptr<ManagedObject> object;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(objects.size());
    for (auto& object : objects) {
        Keyed entry{{}, object->objectID().primaryKey(), object};
        for (const auto& descriptor : descriptors) entry.keys.push_back(object->valueForKeyPath(descriptor.keyPath));
        keyed.push_back(std::move(entry));
    }
    // The tie-break ignores the descriptors' directions: with equal names, key 3 comes before key
    // 7 even when the name sorts descending.
    std::stable_sort(keyed.begin(), keyed.end(), [&descriptors](const Keyed& x, const Keyed& y) {
        for (size_t i = 0; i < descriptors.size(); ++i) {
            int result = ValueComparison::sortCompare(x.keys[i], y.keys[i], descriptors[i].caseInsensitive);
            if (result != 0) return descriptors[i].ascending ? result < 0 : result > 0;
        }
        return x.primaryKey < y.primaryKey;
    });
    // The objects vector still holds its own references up to here, and each slot is replaced by
    // the object that belongs at that position.
    for (size_t i = 0; i < objects.size(); ++i) objects[i] = std::move(keyed[i].object);
}

}  // namespace store
