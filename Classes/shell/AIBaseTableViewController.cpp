/*
 * Lets the screen serve as its table's data source and delegate by default, and clears the
 * selected row each time the screen is about to appear. A screen without a table skips both.
 */
#include "shell/AIBaseTableViewController.h"

void AIBaseTableViewController::bindInterface(ui::InterfaceBindings& bindings) {
    AIBaseViewController::bindInterface(bindings);
    bindings.outlet("baseTableView", baseTableView_);
    bindings.outlet("baseBackgroundImageView", baseBackgroundImageView_);
}

void AIBaseTableViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    if (!baseTableView_) return;
    auto self = std::dynamic_pointer_cast<AIBaseTableViewController>(sharedController());
    // Links already made, for example in the interface file, are kept; only an empty one is filled
    // with this screen.
    if (!baseTableView_->dataSource()) baseTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    if (!baseTableView_->tableDelegate()) baseTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
}

void AIBaseTableViewController::viewWillAppear(bool animated) {
    if (baseTableView_)
        if (auto selected = baseTableView_->indexPathForSelectedRow()) baseTableView_->deselectRowAtIndexPath(*selected, true);
    AIBaseViewController::viewWillAppear(animated);
}
