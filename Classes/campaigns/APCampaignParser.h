#pragma once

#include <memory>
#include <optional>
#include <string>

#include "VuzoRed/APParserDelegate.h"
#include "campaigns/APCampaignElement.h"
#include "xml/Parser.h"
#include "xml/ParserDelegate.h"

// Fills a campaign element from the first entry of its feed, on the parse thread. The
// element's typeString picks the dialect: RSS ("RSSFeed", "TwitterFeed"), the
// publishable-content feed, the video feed ("YouTube") or the social page ("FacebookFeed").
class APCampaignParser : public APParserDelegate,
                         public xml::ParserDelegate,
                         public std::enable_shared_from_this<APCampaignParser> {
public:
    // The element itself (as an object value) unless the parse was cancelled; a body that is
    // not well formed keeps what was read before the error.
    std::optional<core::Value> parseData(const core::Data& data) override;
    bool implementsParseData() const override { return true; }

    // The path when it begins with "http" in any case; otherwise the base and the path's
    // last path component.
    static std::string urlFromBase(const std::string& base, const std::string& path);

    const std::shared_ptr<APCampaignElement>& campaignElement() const { return campaignElement_; }
    void setCampaignElement(std::shared_ptr<APCampaignElement> element) { campaignElement_ = std::move(element); }

    void didStartDocument(xml::Parser& parser) override;
    void didStartElement(xml::Parser& parser, const std::string& elementName, const std::string& namespaceURI,
                         const std::string& qualifiedName, const xml::Attributes& attributes) override;
    void didEndElement(xml::Parser& parser, const std::string& elementName, const std::string& namespaceURI,
                       const std::string& qualifiedName) override;
    void foundCharacters(xml::Parser& parser, std::string_view characters) override;
    void parseErrorOccurred(xml::Parser& parser, const xml::ParseError& error) override;

private:
    enum class Dialect { Blog, Video, Social, Other };
    Dialect dialect() const;
    std::string entryElement() const;

    void blogEnd(const std::string& name, const std::optional<std::string>& text);
    void videoEnd(const std::string& name, const std::optional<std::string>& text);
    void socialStart(const std::string& name, const xml::Attributes& attributes);
    void socialEnd(const std::string& name, const std::optional<std::string>& text);

    std::shared_ptr<APCampaignElement> campaignElement_;
    std::optional<std::string> elementString_;
    bool isInEntryTag_ = false;
    bool cancelled_ = false;
};
