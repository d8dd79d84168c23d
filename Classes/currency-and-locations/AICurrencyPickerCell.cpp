/*
 * Connects a cell loaded from its interface file to its flag and name subviews, then adds a
 * separator line in code. The getters and setters pass straight through to those subviews and
 * tolerate their absence: a getter then gives an empty result and a setter does nothing.
 */
#include "currency-and-locations/AICurrencyPickerCell.h"

#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"
#include "ui/NamedImages.h"

std::shared_ptr<AICurrencyPickerCell> AICurrencyPickerCell::loadFromInterface() {
    return firstInterfaceObject<AICurrencyPickerCell>(kInterfaceName);
}

void AICurrencyPickerCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    flag_ = IdentifiedSubview::find<ui::ImageView>(self, "flag");
    name_ = IdentifiedSubview::find<ui::Label>(self, "name");
    auto line = ui::NamedImages::image("TuvGrayCellSeparatorLine.png");
    separatorLineImageView_ = std::make_shared<ui::ImageView>(line);
    gfx::Size size = line ? line->size() : gfx::Size{0, 0};
    // One point above the bottom edge: a cell 44 points high gets its line at y 43. The flexible
    // top margin keeps it at the bottom when the height changes.
    separatorLineImageView_->setFrame({0, bounds().height() - 1, size.width, size.height});
    separatorLineImageView_->setAutoresizingMask(ui::FlexibleTopMargin);
    addSubview(separatorLineImageView_);
    // Applies a choice made before the line existed, when the setter could only store it.
    setShowSeparatorLine(showSeparatorLine_);
}

void AICurrencyPickerCell::setShowSeparatorLine(bool show) {
    showSeparatorLine_ = show;
    if (separatorLineImageView_) separatorLineImageView_->setHidden(!show);
}

std::string AICurrencyPickerCell::nameString() const { return name_ ? name_->text() : std::string(); }

void AICurrencyPickerCell::setNameString(const std::string& name) {
    if (name_) name_->setText(name);
}

std::shared_ptr<gfx::Image> AICurrencyPickerCell::flagImage() const { return flag_ ? flag_->image() : nullptr; }

void AICurrencyPickerCell::setFlagImage(std::shared_ptr<gfx::Image> image) {
    if (flag_) flag_->setImage(std::move(image));
}
