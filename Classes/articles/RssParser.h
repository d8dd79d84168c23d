#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "VuzoRed/APParserDelegate.h"
#include "articles/RssChannel.h"
#include "xml/Document.h"

// Reads an RSS body on the parse thread: the channel below the document element, whatever
// that is called, and every "item" anywhere in the document. A damaged body gives what
// libxml2 can repair; only a body that gives no document at all fails.
class RssParser : public APParserDelegate {
public:
    RssParser() = default;
    explicit RssParser(std::shared_ptr<xml::Document> document) : xml_(std::move(document)) {}

    // The channel as an RssChannel object, or nullopt (logged) when no document could be built.
    std::optional<core::Value> parseData(const core::Data& data) override;
    bool implementsParseData() const override { return true; }

    std::shared_ptr<RssChannel> parseChannel() const;
    std::vector<std::shared_ptr<RssItem>> parseItems() const;

    const std::shared_ptr<xml::Document>& xml() const { return xml_; }

private:
    std::shared_ptr<xml::Document> xml_;
};
