/*
 * Fills a category row: the label is looked up once when the cell comes from its interface, and
 * later calls put a category's title and a disclosure mark into it. Highlighting swaps the mark's
 * image through the look shared with other lists.
 */
#include "articles/CategoryListTableViewCell.h"

#include "articles/ContentListLook.h"
#include "shell/IdentifiedSubview.h"

void CategoryListTableViewCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    titleLabel_ = IdentifiedSubview::find<ui::Label>(sharedView(), "titleLabel");
}

void CategoryListTableViewCell::configureWithCategory(const std::shared_ptr<ArticleCategory>& category) {
    category_ = category;
    // A reused cell already has its mark, so a new one is made for the first category alone.
    if (!accessoryView()) setAccessoryView(ContentListLook::disclosureMark());
    // With a null category the label keeps its former text, although the stored category has
    // become null.
    if (titleLabel_ && category) titleLabel_->setText(category->title());
}

void CategoryListTableViewCell::setHighlighted(bool highlighted, bool animated) {
    ContentListLook::highlightDisclosureMark(*this, highlighted);
    ui::TableViewCell::setHighlighted(highlighted, animated);
}
