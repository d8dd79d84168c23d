#pragma once

#include <memory>

#include "expenses/APSettlement.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

// What the settlement screen needs of each of its tab screens besides a view and the
// appearance calls: the settlement, and the screen's navigation controller (to push onto) and
// navigation item (to fill with the tab's title and bar buttons).
class AISettlementTab {
public:
    virtual ~AISettlementTab() = default;
    virtual void setSettlement(const std::shared_ptr<APSettlement>& settlement) = 0;
    virtual void setParentNavigationControllerAndNavigationItem(const std::shared_ptr<ui::NavigationController>& navigation,
                                                                const std::shared_ptr<ui::NavigationItem>& item) = 0;
};
