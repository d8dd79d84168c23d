/*
 * Gives a table cell its own two labels and image view, set from code or by property name. A name
 * recognised by setProperty() leads to the matching setter, which stores the view and then lets
 * adopt() place it. Other names go on to the base cell.
 */
#include "RMUITableViewCell.h"

#include "ui/ClassRegistry.h"
#include "ui/InterfaceValues.h"

static const ui::ClassRegistrar<RMUITableViewCell> registrar("RMUITableViewCell");

// A view that already has a superview stays where it was put. Null is accepted too: the setter's
// field becomes empty and nothing is added.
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

core::Result<void> RMUITableViewCell::setProperty(const std::string& name, const core::Value& value) {
    using V = ui::InterfaceValues;
    if (name == "nameLabel" || name == "descriptionLabel") {
        SOLVRA_TRY_ASSIGN(auto label, V::object<ui::Label>(value, name));
        name == "nameLabel" ? setNameLabel(label) : setDescriptionLabel(label);
        return {};
    }
    if (name == "imageView") {
        SOLVRA_TRY_ASSIGN(auto imageView, V::object<ui::ImageView>(value, name));
        setImageView(imageView);
        return {};
    }
    return ui::TableViewCell::setProperty(name, value);
}
