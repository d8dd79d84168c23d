#include "RMUITableViewCell.h"

#include "ui/ClassRegistry.h"
#include "ui/InterfaceValues.h"

static const ui::ClassRegistrar<RMUITableViewCell> registrar("RMUITableViewCell");

void RMUITableViewCell::adopt(const std::shared_ptr<ui::View>& view) {
    if (view && !view->superview()) contentView()->addSubview(view);
}

void RMUITableViewCell::setNameLabel(std::shared_ptr<ui::Label> label) {
    nameLabel_ = std::move(label);
    adopt(nameLabel_);
}

void RMUITableViewCell::setDescriptionLabel(std::shared_ptr<ui::Label> label) {
    descriptionLabel_ = std::move(label);
    adopt(descriptionLabel_);
}

void RMUITableViewCell::setImageView(std::shared_ptr<ui::ImageView> imageView) {
    imageView_ = std::move(imageView);
    adopt(imageView_);
}

bool RMUITableViewCell::setProperty(const std::string& name, const core::Value& value, std::string& error) {
    using V = ui::InterfaceValues;
    if (name == "nameLabel" || name == "descriptionLabel") {
        auto label = V::object<ui::Label>(value, error, name);
        if (!label) return false;
        name == "nameLabel" ? setNameLabel(label) : setDescriptionLabel(label);
        return true;
    }
    if (name == "imageView") {
        auto imageView = V::object<ui::ImageView>(value, error, name);
        if (!imageView) return false;
        setImageView(imageView);
        return true;
    }
    return ui::TableViewCell::setProperty(name, value, error);
}
