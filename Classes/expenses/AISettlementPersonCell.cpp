/*
 * Fills and lays out one row loaded from an interface file. awakeFromInterface must run first: it
 * looks up the labels and icons by identifier and records where the name sits, and layoutSubviews
 * later relies on that position. A lookup may leave a member null, so the methods here test each
 * label before using it.
 */
#include "expenses/AISettlementPersonCell.h"

#include <cmath>

#include "ZIRaradoroz/RMLocalizedString.h"
#include "currency-and-locations/BizCurrency.h"
#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"
#include "ui/NamedImages.h"

void AISettlementPersonCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    nameLabel_ = IdentifiedSubview::find<ui::Label>(self, "nameLabel");
    statusLabel_ = IdentifiedSubview::find<ui::Label>(self, "statusLabel");
    amountPreLabel_ = IdentifiedSubview::find<ui::Label>(self, "amountPreLabel");
    amountLabel_ = IdentifiedSubview::find<ui::Label>(self, "amountLabel");
    emailImageView_ = IdentifiedSubview::find<ui::ImageView>(self, "emailImageView");
    phoneImageView_ = IdentifiedSubview::find<ui::ImageView>(self, "phoneImageView");
    if (amountPreLabel_) amountPreLabel_->setText(rmLocalizedString("CurrencyNOKKey"));
    // Taken before any layout pass has centred the name, so layoutSubviews can put it back once a
    // status shows again.
    if (nameLabel_) nameTop_ = nameLabel_->frame().y();
}

std::shared_ptr<ui::TableViewCell> AISettlementPersonCell::makeWithDisclosure() {
    auto cell = firstInterfaceObject<AISettlementPersonCell>(kInterfaceName);
    if (!cell) return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kInterfaceName);
    // Tables dequeue by this name, so without it the row would not be found for reuse. The plain
    // fallback above carries the same name, which is why callers must cast the result and check
    // it.
    cell->setReuseIdentifier(kInterfaceName);
    auto accessory = std::make_shared<ui::ImageView>(ui::NamedImages::image("accessorydisclosure_dark.png"));
    accessory->setHighlightedImage(ui::NamedImages::image("accessorydisclosure_white.png"));
    cell->setAccessoryView(accessory);
    return cell;
}

void AISettlementPersonCell::setAmount(const core::Decimal& amount) {
    if (amountLabel_) amountLabel_->setText(BizCurrency::stringFromNumber(amount));
}

void AISettlementPersonCell::setLabelColor(const gfx::Color& color) {
    // This paints the name too; a caller wanting another colour there has to set it afterwards.
    for (const auto& label : {nameLabel_, amountPreLabel_, amountLabel_, statusLabel_})
        if (label) label->setTextColor(color);
}

void AISettlementPersonCell::setFontSize(double size) {
    if (nameLabel_) nameLabel_->setFont(nameLabel_->font().withSize(size));
}

namespace {

void centreVertically(ui::View& view) {
    auto parent = view.superview();
    if (!parent) return;
    gfx::Rect frame = view.frame();
    // Rounding keeps the label on whole points: a height of 21 in a parent of 44 gives 11.5, which
    // becomes 12.
    frame.origin.y = std::round((parent->bounds().height() - frame.height()) / 2);
    view.setFrame(frame);
}

}  // namespace

void AISettlementPersonCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    for (const auto& label : {amountLabel_, amountPreLabel_})
        if (label) centreVertically(*label);
    if (!nameLabel_) return;
    if (statusLabel_ && statusLabel_->isHidden()) {
        centreVertically(*nameLabel_);
        return;
    }
    gfx::Rect frame = nameLabel_->frame();
    frame.origin.y = nameTop_;
    nameLabel_->setFrame(frame);
}
