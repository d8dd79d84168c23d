#pragma once

#include <map>
#include <string>

#include "core/Value.h"

// Collects texts out of XPath node records: registered element or attribute names map to
// keys of the result dictionary.
class RMXPathQuery {
public:
    void reset();
    // The text of nodes or attributes named `nodeName` goes under `key`.
    void prepareToAddFromNodeContentWithNodeName(const std::string& nodeName, const std::string& key);
    // Collects from the records in order, then forgets every registration.
    void addObjectsFromNodeContentArray(const core::Value::Array& nodeRecords);

    void setObject(const std::string& object, const std::string& key) { content_[key] = object; }
    const std::string* objectForKey(const std::string& key) const;
    const std::map<std::string, std::string>& getContent() const { return content_; }

private:
    std::map<std::string, std::string> content_;
    std::map<std::string, std::string> keysToBeAdded_;
};
