#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xml {

// An element's attributes, ordered by name: names as written ("xml:lang",
// "xmlns:media") with decoded values. Cleared and refilled without giving back
// its storage, so a parser can reuse one for every element.
class Attributes {
public:
    using Entry = std::pair<std::string, std::string>;
    using const_iterator = std::vector<Entry>::const_iterator;

    Attributes() = default;
    Attributes(std::initializer_list<Entry> entries);

    // The value of `name`, or nullptr.
    const std::string* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.begin() + static_cast<std::ptrdiff_t>(count_); }

    // Adds `name` or replaces its value.
    void set(std::string_view name, std::string_view value);
    // As set(), with the value's text built in place by `fill`.
    template <typename Fill>
    void setWith(std::string_view name, Fill&& fill) {
        fill(slotFor(name));
    }
    void clear() { count_ = 0; }

    bool operator==(const Attributes& other) const;

private:
    std::string& slotFor(std::string_view name);

    std::vector<Entry> entries_;
    std::size_t count_ = 0;
};

}  // namespace xml
