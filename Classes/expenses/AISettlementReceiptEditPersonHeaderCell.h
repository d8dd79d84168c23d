#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// The header row above the outlay editor's persons: "paid" over the radio buttons and "shares"
// over the check boxes.
class AISettlementReceiptEditPersonHeaderCell : public ui::TableViewCell {
public:
    static constexpr const char* kInterfaceName = "AISettlementReceiptEditPersonHeaderCell";

    std::string className() const override { return "AISettlementReceiptEditPersonHeaderCell"; }
    void awakeFromInterface() override;

    const std::shared_ptr<ui::Label>& hasPaidLabel() const { return hasPaidLabel_; }
    const std::shared_ptr<ui::Label>& toPayLabel() const { return toPayLabel_; }

private:
    std::shared_ptr<ui::Label> hasPaidLabel_;
    std::shared_ptr<ui::Label> toPayLabel_;
};
