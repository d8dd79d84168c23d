#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A person row of the outlay editor from the interface file "AISettlementReceiptPersonCell":
// the name, the payer's radio button and the sharer's check box. The buttons' actions go to
// the editor that loads the file.
class AISettlementReceiptPersonCell : public ui::TableViewCell {
public:
    static constexpr const char* kInterfaceName = "AISettlementReceiptPersonCell";

    std::string className() const override { return "AISettlementReceiptPersonCell"; }
    void awakeFromInterface() override;

    const std::shared_ptr<ui::Label>& personLabel() const { return personLabel_; }
    const std::shared_ptr<ui::Button>& hasPaidButton() const { return hasPaidButton_; }
    const std::shared_ptr<ui::Button>& toPayButton() const { return toPayButton_; }

private:
    std::shared_ptr<ui::Label> personLabel_;
    std::shared_ptr<ui::Button> hasPaidButton_;
    std::shared_ptr<ui::Button> toPayButton_;
};
