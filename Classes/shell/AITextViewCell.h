#pragma once

#include <memory>

#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/TextView.h"

// An editing row from the interface file "AITextViewCell": a label and a multi-line text view,
// the subviews whose identifiers are "descriptionLabel" and "editTextView".
class AITextViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kInterfaceName = "AITextViewCell";

    std::string className() const override { return "AITextViewCell"; }

    const std::shared_ptr<ui::TextView>& editTextView() const { return editTextView_; }
    void setEditTextView(std::shared_ptr<ui::TextView> textView) { editTextView_ = std::move(textView); }
    const std::shared_ptr<ui::Label>& descriptionLabel() const { return descriptionLabel_; }
    void setDescriptionLabel(std::shared_ptr<ui::Label> label) { descriptionLabel_ = std::move(label); }

    // The cell the file holds as its first object; nullptr (with a log line) when it fails.
    static std::shared_ptr<AITextViewCell> loadFromInterface();

    void awakeFromInterface() override;

private:
    std::shared_ptr<ui::TextView> editTextView_;
    std::shared_ptr<ui::Label> descriptionLabel_;
};
