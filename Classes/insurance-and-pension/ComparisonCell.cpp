/*
 * Loads the cell from its interface file and looks up its three labels by identifier once it
 * wakes. Until then the label getters return null, so callers test them before use.
 */
#include "insurance-and-pension/ComparisonCell.h"

#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"

std::shared_ptr<ComparisonCell> ComparisonCell::loadFromInterface() {
    return firstInterfaceObject<ComparisonCell>(kIdentifier);
}

void ComparisonCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    leftLabel_ = IdentifiedSubview::find<ui::Label>(sharedView(), "leftLabel");
    leftComparisonLabel_ = IdentifiedSubview::find<ui::Label>(sharedView(), "leftComparisonLabel");
    rightComparisonLabel_ = IdentifiedSubview::find<ui::Label>(sharedView(), "rightComparisonLabel");
}
