/*
 * Turns node records into a dictionary of texts in two steps: names are registered first, then one
 * pass over the records stores the text of those that match. One table serves element and
 * attribute names alike, and the stored texts outlive the pass until reset clears them.
 */
#include "RMXPathQuery.h"

#include "VuzoRed/NSStringRM.h"

void RMXPathQuery::reset() {
    content_.clear();
    keysToBeAdded_.clear();
}

void RMXPathQuery::prepareToAddFromNodeContentWithNodeName(const std::string& nodeName, const std::string& key) {
    keysToBeAdded_[nodeName] = key;
}

const std::string* RMXPathQuery::objectForKey(const std::string& key) const {
    const auto found = content_.find(key);
    return found == content_.end() ? nullptr : &found->second;
}

void RMXPathQuery::addObjectsFromNodeContentArray(const core::Value::Array& nodeRecords) {
    for (const auto& record : nodeRecords) {
        std::string text;
        std::string key;
        const auto byNode = keysToBeAdded_.find(record.stringOr("nodeName"));
        const auto byAttribute = keysToBeAdded_.find(record.stringOr("attributeName"));
        if (record.find("nodeName") && byNode != keysToBeAdded_.end()) {
            key = byNode->second;
            text = record.stringOr("nodeContent");
            const auto* children = record.find("nodeChildArray");
            // An element without text of its own borrows that of its first child element; later
            // children are not tried.
            if (text.empty() && children && children->asArray() && !children->asArray()->empty())
                text = children->asArray()->front().stringOr("nodeContent");
        } else if (record.find("attributeName") && byAttribute != keysToBeAdded_.end()) {
            key = byAttribute->second;
            text = record.stringOr("nodeContent");
        } else {
            continue;
        }
        // A blank text never replaces an earlier one. Records "A", blank, "B" under one key leave
        // "B".
        if (key.empty() || NSStringRM::stringByRemovingNewLinesAndWhitespace(text).empty()) continue;
        content_[key] = NSStringRM::stringByDecodingXMLEntities(text);
    }
    keysToBeAdded_.clear();
}
