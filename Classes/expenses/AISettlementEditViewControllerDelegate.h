#pragma once

#include <memory>

#include "expenses/APSettlement.h"

// Told by the settlement editor how a new settlement ended. Both are optional; the editor asks
// whether they are answered.
class AISettlementEditViewControllerDelegate {
public:
    virtual ~AISettlementEditViewControllerDelegate() = default;
    virtual bool answersDidAbortCreatingSettlement() const { return false; }
    virtual void didAbortCreatingSettlement(const std::shared_ptr<APSettlement>&) {}
    virtual bool answersDidFinishCreatingSettlement() const { return false; }
    virtual void didFinishCreatingSettlement(const std::shared_ptr<APSettlement>&) {}
};
