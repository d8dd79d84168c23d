#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A row of the settlement list from the interface file "AISettlementCell": the title, the
// number of participants and the date.
class AISettlementCell : public ui::TableViewCell {
public:
    static constexpr const char* kInterfaceName = "AISettlementCell";

    std::string className() const override { return "AISettlementCell"; }
    void awakeFromInterface() override;

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& personCountLabel() const { return personCountLabel_; }
    const std::shared_ptr<ui::Label>& dateLabel() const { return dateLabel_; }

private:
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> personCountLabel_;
    std::shared_ptr<ui::Label> dateLabel_;
};
