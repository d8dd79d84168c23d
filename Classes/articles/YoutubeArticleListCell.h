#pragma once

#include <memory>
#include <string>

#include "articles/YoutubeItem.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A row of the video list: the thumbnail beside the title and "date - description".
class YoutubeArticleListCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "YoutubeArticleListCell";
    static constexpr double kDescriptionWidth = 218;
    static constexpr double kDescriptionMaxHeight = 28;

    std::string className() const override { return "YoutubeArticleListCell"; }
    // Finds its views by their identifiers "videoTitle", "description" and "videoImage".
    void awakeFromInterface() override;

    void configureWithItem(const YoutubeItem& item);
    // The description label shows the text at the height it needs ("Arial" 10, 218 wide, at
    // most 28 high); its origin and width stay.
    void setVideoDescription(const std::string& text);
    void setHighlighted(bool highlighted, bool animated = false) override;

    const std::shared_ptr<ui::Label>& videoTitle() const { return videoTitle_; }
    // The row's "description" label (the name description() is every object's text).
    const std::shared_ptr<ui::Label>& descriptionLabel() const { return description_; }
    const std::shared_ptr<ui::ImageView>& videoImage() const { return videoImage_; }

private:
    std::shared_ptr<ui::Label> videoTitle_;
    std::shared_ptr<ui::Label> description_;
    std::shared_ptr<ui::ImageView> videoImage_;
};
