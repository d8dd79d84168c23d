/*
 * Loads a transaction row from its interface file and, once it is awake, looks up its three labels
 * by identifier; until then the label accessors return null pointers.
 */
#include "campaigns/TransactionListTableCell.h"

#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"

std::shared_ptr<TransactionListTableCell> TransactionListTableCell::fromInterface() {
    return firstInterfaceObject<TransactionListTableCell>(kIdentifier);
}

void TransactionListTableCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    dateLabel_ = IdentifiedSubview::find<ui::Label>(self, "dateLabel");
    transactionLabel_ = IdentifiedSubview::find<ui::Label>(self, "transactionLabel");
    amountLabel_ = IdentifiedSubview::find<ui::Label>(self, "amountLabel");
}
