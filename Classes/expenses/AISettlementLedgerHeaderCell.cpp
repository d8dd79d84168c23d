/*
 * Finds the header label by its identifier once the interface is loaded, and keeps it.
 */
#include "expenses/AISettlementLedgerHeaderCell.h"

#include "shell/IdentifiedSubview.h"

void AISettlementLedgerHeaderCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    headerLabel_ = IdentifiedSubview::find<ui::Label>(sharedView(), "headerLabel");
}
