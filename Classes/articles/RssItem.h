#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Date.h"
#include "core/URL.h"
#include "xml/Node.h"

// One article of an RSS feed, read from its "item" element. Of several children with the
// same name the last one counts; a missing child leaves its field empty.
class RssItem {
public:
    static constexpr const char* kDatePattern = "EEE, dd MMM yyyy HH:mm:ss ZZZ";
    static constexpr const char* kDateLocale = "en_US";

    RssItem() = default;
    explicit RssItem(const xml::Node& node);
    static std::shared_ptr<RssItem> rssItemWithNode(const xml::Node& node);

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::optional<core::URL>& link() const { return link_; }
    void setLink(std::optional<core::URL> link) { link_ = std::move(link); }
    const std::optional<core::Date>& pubDate() const { return pubDate_; }
    void setPubDate(std::optional<core::Date> date) { pubDate_ = date; }
    const std::vector<std::string>& categories() const { return categories_; }
    // As the feed holds it: markup and character entities are left for the screen.
    const std::string& description() const { return description_; }
    void setDescription(std::string description) { description_ = std::move(description); }
    // Not read from the feed.
    const std::optional<core::URL>& comments() const { return comments_; }
    const std::string& guid() const { return guid_; }
    bool isGuidPermalink() const { return isGuidPermalink_; }

private:
    std::string title_;
    std::optional<core::URL> link_;
    std::optional<core::Date> pubDate_;
    std::vector<std::string> categories_;
    std::string description_;
    std::optional<core::URL> comments_;
    std::string guid_;
    bool isGuidPermalink_ = false;
};
