/*
 * Fills a list row from an RssItem and keeps its disclosure mark in step with the highlight. The
 * labels are looked up once when the row comes out of its interface file, and either may be
 * missing.
 */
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
    // Created only when the row has no accessory yet, so configuring the same row again keeps its
    // mark.
    if (!accessoryView()) setAccessoryView(ContentListLook::disclosureMark());
    if (!item) return;
    if (titleLabel_) titleLabel_->setText(item->title());
    if (descriptionLabel_) {
        descriptionLabel_->setNumberOfLines(0);
        descriptionLabel_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
        const auto row = ArticleRowText::make(item->pubDate(), item->description());
        // The run counts from the start of this text, so the two must match: a date such as
        // "03.02.2014" gives a boldLength of 10, and the run covers positions 0 to 9, stopping
        // before " - ".
        descriptionLabel_->setText(row.text);
        // The date in bold black before the label's own style.
        if (row.boldLength > 0)
            descriptionLabel_->setTextRuns({gfx::TextLayout::Run{
                0, row.boldLength, gfx::Font::named("Arial-BoldMT", 10).value_or(gfx::Font::boldSystemFont(10)),
                gfx::Color::fromWhite(0, 1)}});
    }
}

void ArticleListTableViewCell::setHighlighted(bool highlighted, bool animated) {
    ContentListLook::highlightDisclosureMark(*this, highlighted);
    ui::TableViewCell::setHighlighted(highlighted, animated);
}
