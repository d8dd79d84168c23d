#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// The header row of one debtor in the who-pays-whom list, from the interface file
// "AISettlementLedgerHeaderCell".
class AISettlementLedgerHeaderCell : public ui::TableViewCell {
public:
    static constexpr const char* kInterfaceName = "AISettlementLedgerHeaderCell";

    std::string className() const override { return "AISettlementLedgerHeaderCell"; }
    void awakeFromInterface() override;

    const std::shared_ptr<ui::Label>& headerLabel() const { return headerLabel_; }

private:
    std::shared_ptr<ui::Label> headerLabel_;
};
