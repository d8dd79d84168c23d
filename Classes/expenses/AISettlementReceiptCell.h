#pragma once

#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A row of the outlays list from the interface file "AISettlementReceiptCell": the title, the
// payer, the number of sharers and the amount with its currency. It writes the currency itself.
class AISettlementReceiptCell : public ui::TableViewCell {
public:
    static constexpr const char* kInterfaceName = "AISettlementReceiptCell";

    std::string className() const override { return "AISettlementReceiptCell"; }
    void awakeFromInterface() override;
    void organizeLabels() {}

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& currencyLabel() const { return currencyLabel_; }
    const std::shared_ptr<ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Label>& personCountLabel() const { return personCountLabel_; }
    const std::shared_ptr<ui::ImageView>& personCountImage() const { return personCountImage_; }

private:
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> currencyLabel_;
    std::shared_ptr<ui::Label> amountLabel_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> personCountLabel_;
    std::shared_ptr<ui::ImageView> personCountImage_;
};
