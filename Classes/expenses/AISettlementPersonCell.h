#pragma once

#include <memory>
#include <string>

#include "core/Decimal.h"
#include "gfx/Color.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// The person row of the settlement screens from the interface file "AISettlementPersonCell":
// a name, a state of the balance, the currency and an amount, with icons for a phone number
// and an e-mail address. It writes the currency itself.
class AISettlementPersonCell : public ui::TableViewCell {
public:
    static constexpr const char* kInterfaceName = "AISettlementPersonCell";

    std::string className() const override { return "AISettlementPersonCell"; }
    void awakeFromInterface() override;
    // The amount sits in the middle of the row, and so does the name when no status shows.
    void layoutSubviews() override;

    // A row of that file with the disclosure accessory; a plain cell when the file fails.
    static std::shared_ptr<ui::TableViewCell> makeWithDisclosure();

    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<ui::Label>& amountPreLabel() const { return amountPreLabel_; }
    const std::shared_ptr<ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<ui::ImageView>& emailImageView() const { return emailImageView_; }
    const std::shared_ptr<ui::ImageView>& phoneImageView() const { return phoneImageView_; }

    void setAmount(const core::Decimal& amount);
    void setLabelColor(const gfx::Color& color);
    void setFontSize(double size);

private:
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> statusLabel_;
    std::shared_ptr<ui::Label> amountPreLabel_;
    std::shared_ptr<ui::Label> amountLabel_;
    std::shared_ptr<ui::ImageView> emailImageView_;
    std::shared_ptr<ui::ImageView> phoneImageView_;
    double nameTop_ = 0;
};
