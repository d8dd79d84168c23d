/*
 * Turns each child of a result element into a record, whatever the child's name, and writes lists
 * back as XML, skipping null entries.
 */
#include "assistance/APAssistanceRecords.h"

std::shared_ptr<APAssistanceRecords> APAssistanceRecords::newWithNode(const std::optional<xml::Node>& node) {
    if (!node) return nullptr;
    return std::make_shared<APAssistanceRecords>(*node);
}

APAssistanceRecords::APAssistanceRecords(const xml::Node& node) {
    // A node without children gives an empty list, not a null one.
    for (const auto& child : node.children()) items_.push_back(std::make_shared<APAssistanceRecord>(child));
}

std::string APAssistanceRecords::serialize(const std::vector<std::shared_ptr<APAssistanceRecord>>& records) {
    std::string elements;
    for (const auto& record : records)
        if (record) elements += record->serialize();
    return elements;
}
