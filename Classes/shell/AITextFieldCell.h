#pragma once

#include <memory>

#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"

// An editing row from the interface file "AITextFieldCell": a label and a one-line field,
// the subviews whose identifiers are "descriptionLabel" and "editTextField".
class AITextFieldCell : public ui::TableViewCell {
public:
    static constexpr const char* kInterfaceName = "AITextFieldCell";

    std::string className() const override { return "AITextFieldCell"; }

    const std::shared_ptr<ui::Label>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<ui::TextField>& editTextField() const { return editTextField_; }

    // The cell the file holds as its first object; nullptr (with a log line) when it fails.
    static std::shared_ptr<AITextFieldCell> loadFromInterface();

    void awakeFromInterface() override;

private:
    std::shared_ptr<ui::Label> descriptionLabel_;
    std::shared_ptr<ui::TextField> editTextField_;
};
