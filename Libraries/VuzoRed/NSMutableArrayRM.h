/*
 * Appends an object only when there is one, for vectors of shared pointers and of plain values; a
 * null or empty argument leaves the array unchanged.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

// Appending that skips a missing object.
class NSMutableArrayRM {
public:
    template <class T>
    static void addObjectIfNotNull(std::vector<std::shared_ptr<T>>& array, std::shared_ptr<T> object) {
        if (object) array.push_back(std::move(object));
    }
    template <class T>
    static void addObjectIfNotNull(std::vector<T>& array, std::optional<T> object) {
        if (object) array.push_back(std::move(*object));
    }
};
