/*
 * Finds a person row's label and two buttons by identifier once its interface is loaded.
 */
#include "expenses/AISettlementReceiptPersonCell.h"

#include "shell/IdentifiedSubview.h"

void AISettlementReceiptPersonCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    // One shared pointer to the cell serves as root for the three lookups.
    auto self = sharedView();
    personLabel_ = IdentifiedSubview::find<ui::Label>(self, "personLabel");
    hasPaidButton_ = IdentifiedSubview::find<ui::Button>(self, "hasPaidButton");
    toPayButton_ = IdentifiedSubview::find<ui::Button>(self, "toPayButton");
}
