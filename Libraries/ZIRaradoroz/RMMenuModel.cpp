/*
 * Builds menu items as dictionaries, each with its own parameters dictionary that can be filled
 * later.
 */
#include "RMMenuModel.h"

void RMMenuModel::addMenuItemWithTitle(const std::string& title, const std::string& task) {
    menuItems_.push_back(core::Value::Dictionary{
        {"title", title},
        {"task", task},
        {"parameters", core::Value::Dictionary{}},
    });
}

void RMMenuModel::addParameterToAllItemsWithKey(const std::string& key, const core::Value& value) {
    // Reaches only the items present now, and overwrites a value already under the key.
    for (auto& item : menuItems_)
        if (auto* fields = item.asDictionary())
            if (auto* parameters = (*fields)["parameters"].asDictionary()) (*parameters)[key] = value;
}
