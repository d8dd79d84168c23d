#pragma once

#include <memory>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// One transaction row on the back of an account card: date, text and amount.
class TransactionListTableCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "TransactionListTableCell";

    // A new row from the interface file "TransactionListTableCell"; nullptr when it fails.
    static std::shared_ptr<TransactionListTableCell> fromInterface();

    std::string className() const override { return "TransactionListTableCell"; }
    void awakeFromInterface() override;

    const std::shared_ptr<ui::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<ui::Label>& transactionLabel() const { return transactionLabel_; }
    const std::shared_ptr<ui::Label>& amountLabel() const { return amountLabel_; }

private:
    std::shared_ptr<ui::Label> dateLabel_;
    std::shared_ptr<ui::Label> transactionLabel_;
    std::shared_ptr<ui::Label> amountLabel_;
};
