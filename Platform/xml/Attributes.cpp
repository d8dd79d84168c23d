/*
 * Keeps name and value pairs in a sorted vector whose first count_ entries are live, so lookups
 * are binary searches. Entries past count_ are leftovers from before a clear(), and slotFor()
 * recycles them with their string storage.
 */
#include "xml/Attributes.h"

#include <algorithm>

namespace xml {

Attributes::Attributes(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) set(entry.first, entry.second);
}

const std::string* Attributes::find(std::string_view name) const {
    auto at = std::lower_bound(begin(), end(), name, [](const Entry& entry, std::string_view key) {
        return entry.first < key;
    });
    return at != end() && at->first == name ? &at->second : nullptr;
}

void Attributes::set(std::string_view name, std::string_view value) { slotFor(name).assign(value); }

std::string& Attributes::slotFor(std::string_view name) {
    auto last = entries_.begin() + static_cast<std::ptrdiff_t>(count_);
    auto found = std::lower_bound(entries_.begin(), last, name, [](const Entry& entry, std::string_view key) {
        return entry.first < key;
    });
    if (found != last && found->first == name) return found->second;
    std::ptrdiff_t index = found - entries_.begin();
    // Reuse a spare entry past the end, then rotate it into place.
    if (count_ == entries_.size()) entries_.emplace_back();
    // The index survives a reallocation by emplace_back(), where iterators would not. With live
    // entries a, c and a new b, index is 1, the spare at 2 becomes b, and the rotation gives a, b,
    // c. The value may still hold old text, so the caller must overwrite it.
    auto at = entries_.begin() + index;
    auto spare = entries_.begin() + static_cast<std::ptrdiff_t>(count_);
    spare->first.assign(name);
    std::rotate(at, spare, spare + 1);
    ++count_;
    return at->second;
}

bool Attributes::operator==(const Attributes& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
}

}  // namespace xml
