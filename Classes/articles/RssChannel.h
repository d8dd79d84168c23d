/*
 * Holds one feed's texts together with its items. The node constructor reads just the texts; the
 * items come separately through setItems, because RssParser gathers them from the whole document
 * and not from the channel element.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "articles/RssItem.h"
#include "core/Object.h"
#include "xml/Node.h"

// A parsed RSS feed: the channel's texts and every item of the document.
class RssChannel : public core::Object {
public:
    RssChannel() = default;
    explicit RssChannel(const xml::Node& node);

    std::string className() const override { return "RssChannel"; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    // The channel's own description text.
    std::string description() const override { return description_; }
    const std::string& linkURLString() const { return linkURLString_; }
    const std::vector<std::shared_ptr<RssItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<RssItem>> items) { items_ = std::move(items); }
    std::size_t numberOfItems() const { return items_.size(); }

private:
    std::string title_;
    std::string description_;
    // Kept as the feed's plain text, whereas RssItem parses its link into a core::URL.
    std::string linkURLString_;
    std::vector<std::shared_ptr<RssItem>> items_;
};
