#pragma once

#include <memory>
#include <string>

#include "ui/View.h"

// Finds the outlets of a view loaded without an owner: the first view of the tree, depth first,
// with the accessibility identifier and the type asked for.
class IdentifiedSubview {
public:
    template <class T>
    static std::shared_ptr<T> find(const std::shared_ptr<ui::View>& root, const std::string& identifier) {
        if (!root) return nullptr;
        if (root->accessibilityIdentifier() == identifier)
            if (auto typed = std::dynamic_pointer_cast<T>(root)) return typed;
        for (const auto& child : root->subviews())
            if (auto found = find<T>(child, identifier)) return found;
        return nullptr;
    }
};
