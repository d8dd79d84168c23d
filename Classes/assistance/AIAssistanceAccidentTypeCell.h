#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/TableViewCell.h"

// One accident code of the wizard's list, from the interface file "AIAssistanceAccidentTypeCell":
// its label, and the check mark on a green face while it is the chosen code.
class AIAssistanceAccidentTypeCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "AIAssistanceAccidentTypeCell";
    // The label's key for a code.
    static std::string labelKeyForCode(const std::string& code);

    std::string className() const override { return "AIAssistanceAccidentTypeCell"; }
    void awakeFromInterface() override;
    static std::shared_ptr<AIAssistanceAccidentTypeCell> loadFromInterface();

    const std::shared_ptr<ui::Label>& accidentTypeLabel() const { return accidentTypeLabel_; }
    const std::string& accidentType() const { return accidentType_; }
    void setAccidentType(const std::string& code);
    bool first() const { return first_; }
    void setFirst(bool first) { first_ = first; }
    bool last() const { return last_; }
    void setLast(bool last) { last_ = last; }
    bool isChecked() const { return checked_; }

    void markCell();
    void unMarkCell();
    void refreshCheckBox();
    void refreshTableCell();

private:
    std::shared_ptr<ui::Label> accidentTypeLabel_;
    std::string accidentType_;
    bool first_ = false;
    bool last_ = false;
    bool checked_ = false;
};
