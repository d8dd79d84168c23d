/*
 * Finds the two column headings by identifier once the base class has finished its own part of
 * waking the cell.
 */
#include "expenses/AISettlementReceiptEditPersonHeaderCell.h"

#include "shell/IdentifiedSubview.h"

void AISettlementReceiptEditPersonHeaderCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    hasPaidLabel_ = IdentifiedSubview::find<ui::Label>(self, "hasPaidLabel");
    toPayLabel_ = IdentifiedSubview::find<ui::Label>(self, "toPayLabel");
}
