#pragma once

#include <optional>
#include <string>

#include "core/Value.h"

// Runs an XPath query over XML bytes and answers one record per selected node:
//   element: "nodeName", "nodeContent" (its own text children joined, when any),
//            "nodeAttributeArray" (when it has attributes), "nodeChildArray" (child elements, when any);
//   attribute: "attributeName", "attributeContent" and "nodeContent" (both the value);
//   text: "nodeName" "text" and "nodeContent".
// nullopt when the bytes are not XML or the query does not compile.
class XPathNodeRecords {
public:
    static std::optional<core::Value::Array> performXMLXPathQuery(const core::Data& xml, const std::string& query);
};
