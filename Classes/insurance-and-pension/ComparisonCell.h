#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A comparison line: what is compared on the left, then the Basis and the Best value. Its
// layout is the interface file "ComparisonCell"; the labels are found by their identifiers.
class ComparisonCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "ComparisonCell";

    static std::shared_ptr<ComparisonCell> loadFromInterface();

    std::string className() const override { return "ComparisonCell"; }
    void awakeFromInterface() override;

    const std::shared_ptr<ui::Label>& leftLabel() const { return leftLabel_; }
    const std::shared_ptr<ui::Label>& leftComparisonLabel() const { return leftComparisonLabel_; }
    const std::shared_ptr<ui::Label>& rightComparisonLabel() const { return rightComparisonLabel_; }

private:
    std::shared_ptr<ui::Label> leftLabel_;
    std::shared_ptr<ui::Label> leftComparisonLabel_;
    std::shared_ptr<ui::Label> rightComparisonLabel_;
};
