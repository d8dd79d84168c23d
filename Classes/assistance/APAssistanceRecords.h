#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assistance/APAssistanceRecord.h"
#include "xml/Node.h"

// The orders a fetch returns: one record for each child element of the result element, in
// document order.
class APAssistanceRecords {
public:
    APAssistanceRecords() = default;
    // None without a node.
    static std::shared_ptr<APAssistanceRecords> newWithNode(const std::optional<xml::Node>& node);
    explicit APAssistanceRecords(const xml::Node& node);

    const std::vector<std::shared_ptr<APAssistanceRecord>>& items() const { return items_; }

    // Each record as an "IPhoneOppdragRekord" element, one after the other.
    static std::string serialize(const std::vector<std::shared_ptr<APAssistanceRecord>>& records);

private:
    std::vector<std::shared_ptr<APAssistanceRecord>> items_;
};
