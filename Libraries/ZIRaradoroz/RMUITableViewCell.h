#pragma once

#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// The framework's table cell, with a name label, a description label and an image view of its
// own in place of the standard one. Views given to it that are not yet in a view go into its
// content view.
class RMUITableViewCell : public ui::TableViewCell {
public:
    RMUITableViewCell() = default;
    RMUITableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
        : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

    std::string className() const override { return "RMUITableViewCell"; }

    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    void setNameLabel(std::shared_ptr<ui::Label> label);
    const std::shared_ptr<ui::Label>& descriptionLabel() const { return descriptionLabel_; }
    void setDescriptionLabel(std::shared_ptr<ui::Label> label);
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    void setImageView(std::shared_ptr<ui::ImageView> imageView);

    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    void adopt(const std::shared_ptr<ui::View>& view);

    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> descriptionLabel_;
    std::shared_ptr<ui::ImageView> imageView_;
};
