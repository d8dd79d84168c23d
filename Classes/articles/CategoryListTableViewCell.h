/*
 * Declares the table cell that shows one category and remembers which one it shows. The label is
 * found on waking from the interface, so configuring the cell comes after that; before it, the
 * category is kept but no text is set.
 */
#pragma once

#include <memory>

#include "articles/ArticleCategory.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A row of the category list: the category's title.
class CategoryListTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "CategoryListTableViewCell";

    std::string className() const override { return "CategoryListTableViewCell"; }
    // Finds its label by the identifier "titleLabel".
    void awakeFromInterface() override;

    void configureWithCategory(const std::shared_ptr<ArticleCategory>& category);
    void setHighlighted(bool highlighted, bool animated = false) override;

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ArticleCategory>& category() const { return category_; }

private:
    std::shared_ptr<ui::Label> titleLabel_;
    // Shared with the model's list, so the category outlives a replacement of that list while the
    // row still shows it.
    std::shared_ptr<ArticleCategory> category_;
};
