/*
 * Looks up the labels and the image of an outlay row by identifier when the cell is loaded from
 * its interface file.
 */
#include "expenses/AISettlementReceiptCell.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "shell/IdentifiedSubview.h"

void AISettlementReceiptCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    titleLabel_ = IdentifiedSubview::find<ui::Label>(self, "titleLabel");
    currencyLabel_ = IdentifiedSubview::find<ui::Label>(self, "currencyLabel");
    amountLabel_ = IdentifiedSubview::find<ui::Label>(self, "amountLabel");
    nameLabel_ = IdentifiedSubview::find<ui::Label>(self, "nameLabel");
    personCountLabel_ = IdentifiedSubview::find<ui::Label>(self, "personCountLabel");
    personCountImage_ = IdentifiedSubview::find<ui::ImageView>(self, "personCountImage");
    // Set once on loading, as the text is the same for each row; the test covers a layout without
    // this label.
    if (currencyLabel_) currencyLabel_->setText(rmLocalizedString("CurrencyNOKKey"));
}
