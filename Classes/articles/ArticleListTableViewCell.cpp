#include "articles/ArticleListTableViewCell.h"

#include "articles/ArticleRowText.h"
#include "articles/ContentListLook.h"
#include "shell/IdentifiedSubview.h"

void ArticleListTableViewCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    titleLabel_ = IdentifiedSubview::find<ui::Label>(self, "titleLabel");
    descriptionLabel_ = IdentifiedSubview::find<ui::Label>(self, "descriptionLabel");
}

void ArticleListTableViewCell::configureWithRssItem(const std::shared_ptr<RssItem>& item) {
    rssItem_ = item;
    if (!accessoryView()) setAccessoryView(ContentListLook::disclosureMark());
    if (!item) return;
    if (titleLabel_) titleLabel_->setText(item->title());
    if (descriptionLabel_) {
        descriptionLabel_->setNumberOfLines(0);
        descriptionLabel_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
        descriptionLabel_->setText(ArticleRowText::make(item->pubDate(), item->description()).text);
    }
}

void ArticleListTableViewCell::setHighlighted(bool highlighted, bool animated) {
    ContentListLook::highlightDisclosureMark(*this, highlighted);
    ui::TableViewCell::setHighlighted(highlighted, animated);
}
