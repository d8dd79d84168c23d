/*
 * Loads the header from its interface file and finds its title label when it wakes. Before that,
 * setTitle drops the text it is given and title() returns an empty string.
 */
#include "insurance-and-pension/ComparisonTableSectionHeaderView.h"

#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"

std::shared_ptr<ComparisonTableSectionHeaderView> ComparisonTableSectionHeaderView::loadFromInterface() {
    return firstInterfaceObject<ComparisonTableSectionHeaderView>(kInterfaceName);
}

void ComparisonTableSectionHeaderView::awakeFromInterface() {
    ui::View::awakeFromInterface();
    titleLabel_ = IdentifiedSubview::find<ui::Label>(sharedView(), "titleLabel");
}

void ComparisonTableSectionHeaderView::setTitle(const std::string& title) {
    if (titleLabel_) titleLabel_->setText(title);
}
