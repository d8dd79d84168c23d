/*
 * Finds the row's labels by identifier once its interface is loaded; the identifiers must match
 * those in the interface file.
 */
#include "expenses/AISettlementCell.h"

#include "shell/IdentifiedSubview.h"

void AISettlementCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    titleLabel_ = IdentifiedSubview::find<ui::Label>(self, "titleLabel");
    personCountLabel_ = IdentifiedSubview::find<ui::Label>(self, "personCountLabel");
    dateLabel_ = IdentifiedSubview::find<ui::Label>(self, "dateLabel");
}
