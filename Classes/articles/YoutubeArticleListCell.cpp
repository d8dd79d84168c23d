/*
 * Fills a video row from its item and fits the description label to the text. The views are looked
 * up once, when the interface has loaded; a view that was not found is skipped from then on.
 */
#include "articles/YoutubeArticleListCell.h"

#include "articles/ContentListLook.h"
#include "core/Format.h"
#include "gfx/TextLayout.h"
#include "shell/IdentifiedSubview.h"

void YoutubeArticleListCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    videoTitle_ = IdentifiedSubview::find<ui::Label>(self, "videoTitle");
    description_ = IdentifiedSubview::find<ui::Label>(self, "description");
    videoImage_ = IdentifiedSubview::find<ui::ImageView>(self, "videoImage");
}

void YoutubeArticleListCell::configureWithItem(const YoutubeItem& item) {
    // A reused row already carries its mark, so one is made just for a new row.
    if (!accessoryView()) setAccessoryView(ContentListLook::disclosureMark());
    if (videoTitle_) videoTitle_->setText(item.videoTitle());
    setVideoDescription(core::format("%@ - %@", item.publishedDate(), item.description()));
    // Set even while the item has no image yet; otherwise a reused row would keep the previous
    // video's thumbnail.
    if (videoImage_) videoImage_->setImage(item.videoImage());
}

void YoutubeArticleListCell::setVideoDescription(const std::string& text) {
    if (!description_) return;
    description_->setText(text);
    // The height is measured with this font and not with the label's own, so the two have to agree
    // for the text to fit.
    const auto font = gfx::Font::named("Arial", 10).value_or(gfx::Font::systemFont(10));
    gfx::TextLayout layout(text, font);
    layout.setLineBreakMode(gfx::LineBreakMode::WordWrap);
    gfx::Rect frame = description_->frame();
    frame.size.height = layout.measure({kDescriptionWidth, kDescriptionMaxHeight}).height;
    description_->setFrame(frame);
}

void YoutubeArticleListCell::setHighlighted(bool highlighted, bool animated) {
    ContentListLook::highlightDisclosureMark(*this, highlighted);
    ui::TableViewCell::setHighlighted(highlighted, animated);
}
