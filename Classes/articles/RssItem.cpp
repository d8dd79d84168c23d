/*
 * Reads an article's fields from its node in the constructor, so the finished item does not need
 * the node any more.
 */
#include "articles/RssItem.h"

#include "articles/RssNodeText.h"
#include "core/DateFormatter.h"

RssItem::RssItem(const xml::Node& node) {
    title_ = rssLastText(node, "title").value_or("");
    if (auto link = rssLastText(node, "link")) link_ = core::URL::parse(*link);
    if (auto date = rssLastText(node, "pubDate")) {
        // A reader of its own: items are read on the parse thread.
        core::DateFormatter reader(kDatePattern, kDateLocale);
        pubDate_ = reader.dateFromString(*date);
    }
    // Repeated categories are all kept, unlike the other fields, where the last child wins.
    for (const auto& category : node.all("category")) categories_.push_back(category.text());
    description_ = rssLastText(node, "description").value_or("");
}

std::shared_ptr<RssItem> RssItem::rssItemWithNode(const xml::Node& node) { return std::make_shared<RssItem>(node); }
