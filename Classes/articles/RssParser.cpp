/*
 * Builds an XML document from the body, then queries it once for the channel and once for the
 * items. The document stays in xml_, so parseChannel and parseItems also work on their own later.
 */
#include "articles/RssParser.h"

#include "core/Format.h"
#include "core/Log.h"

std::optional<core::Value> RssParser::parseData(const core::Data& data) {
    xml::ReadOptions options;
    options.recover = true;
    options.assumeUTF8 = true;
    auto parsed = xml::Document::parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), options);
    xml_ = parsed.document;
    if (!xml_ || !xml_->root()) {
        // A document without a root is dropped too, so xml() is null after a failure.
        xml_.reset();
        core::Log::write(core::format("%@", parsed.error ? parsed.error->message : std::string("no document")));
        return std::nullopt;
    }
    return core::Value(std::static_pointer_cast<core::Object>(parseChannel()));
}

std::shared_ptr<RssChannel> RssParser::parseChannel() const {
    std::shared_ptr<RssChannel> channel;
    // A document without a channel element still gives a channel, with empty texts and whatever
    // items were found.
    if (auto node = xml_ ? xml_->last("/*/channel") : std::nullopt) channel = std::make_shared<RssChannel>(*node);
    else channel = std::make_shared<RssChannel>();
    channel->setItems(parseItems());
    return channel;
}

std::vector<std::shared_ptr<RssItem>> RssParser::parseItems() const {
    std::vector<std::shared_ptr<RssItem>> items;
    if (!xml_) return items;
    for (const auto& node : xml_->all("//item")) items.push_back(RssItem::rssItemWithNode(node));
    return items;
}
