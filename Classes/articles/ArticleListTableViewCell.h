#pragma once

#include <memory>

#include "articles/RssItem.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A row of the article list: the item's title over its date and description.
class ArticleListTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "ArticleListTableViewCell";

    std::string className() const override { return "ArticleListTableViewCell"; }
    // Finds its labels by their identifiers "titleLabel" and "descriptionLabel".
    void awakeFromInterface() override;

    void configureWithRssItem(const std::shared_ptr<RssItem>& item);
    void setHighlighted(bool highlighted, bool animated = false) override;

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<RssItem>& rssItem() const { return rssItem_; }

private:
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> descriptionLabel_;
    std::shared_ptr<RssItem> rssItem_;
};
