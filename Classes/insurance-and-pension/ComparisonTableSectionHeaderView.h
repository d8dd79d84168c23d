#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/View.h"

// The header of a named comparison section; its layout is the interface file of its name.
class ComparisonTableSectionHeaderView : public ui::View {
public:
    static constexpr const char* kInterfaceName = "ComparisonTableSectionHeaderView";

    static std::shared_ptr<ComparisonTableSectionHeaderView> loadFromInterface();

    std::string className() const override { return "ComparisonTableSectionHeaderView"; }
    void awakeFromInterface() override;

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    std::string title() const { return titleLabel_ ? titleLabel_->text() : std::string(); }
    void setTitle(const std::string& title);

private:
    std::shared_ptr<ui::Label> titleLabel_;
};
