#pragma once

#include <memory>
#include <string>

#include "expenses/AISettlementTab.h"
#include "shell/AIBaseViewController.h"

// Stands in for a tab of the settlement screen whose screen class is not registered: an empty
// page under the tab's title, without bar buttons.
class AISettlementEmptyTabViewController : public AIBaseViewController, public AISettlementTab {
public:
    explicit AISettlementEmptyTabViewController(std::string titleKey) : titleKey_(std::move(titleKey)) {}

    std::string className() const override { return "AISettlementEmptyTabViewController"; }
    const std::string& titleKey() const { return titleKey_; }

    void loadView() override;
    void setSettlement(const std::shared_ptr<APSettlement>& settlement) override { settlement_ = settlement; }
    void setParentNavigationControllerAndNavigationItem(const std::shared_ptr<ui::NavigationController>& navigation,
                                                        const std::shared_ptr<ui::NavigationItem>& item) override;

private:
    std::string titleKey_;
    std::shared_ptr<APSettlement> settlement_;
};
