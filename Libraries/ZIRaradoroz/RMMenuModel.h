#pragma once

#include <string>

#include "RMModel.h"
#include "core/Value.h"

// A model holding a list of menu items: {"title", "task", "parameters"}.
class RMMenuModel : public RMModel {
public:
    std::string className() const override { return "RMMenuModel"; }

    void addMenuItemWithTitle(const std::string& title, const std::string& task);
    // Sets the value under the key in every item's parameters.
    void addParameterToAllItemsWithKey(const std::string& key, const core::Value& value);
    const core::Value::Array& getMenuItems() const { return menuItems_; }

private:
    core::Value::Array menuItems_;
};
