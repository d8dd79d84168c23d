#pragma once

#include <memory>
#include <string>

#include "expenses/AIReceiptTagEditCellDelegate.h"
#include "expenses/APTag.h"
#include "ui/Button.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"

// The row in which a new group's name is typed, from the interface file "AIReceiptTagEditCell":
// a field (identifier "titleTextField") and a save button (identifier "saveButton").
class AIReceiptTagEditCell : public ui::TableViewCell, public ui::TextFieldDelegate {
public:
    static constexpr const char* kInterfaceName = "AIReceiptTagEditCell";

    std::string className() const override { return "AIReceiptTagEditCell"; }
    void awakeFromInterface() override;

    const std::shared_ptr<ui::TextField>& titleTextField() const { return titleTextField_; }
    const std::shared_ptr<ui::Button>& saveButton() const { return saveButton_; }
    std::shared_ptr<AIReceiptTagEditCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AIReceiptTagEditCellDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<APTag>& receiptTag() const { return receiptTag_; }
    void setReceiptTag(std::shared_ptr<APTag> tag) { receiptTag_ = std::move(tag); }

    // Passes a typed name on; an empty field passes nothing.
    void didPressSaveButton();
    bool textFieldShouldReturn(ui::TextField& field) override;

private:
    std::shared_ptr<ui::TextField> titleTextField_;
    std::shared_ptr<ui::Button> saveButton_;
    std::weak_ptr<AIReceiptTagEditCellDelegate> delegate_;
    std::shared_ptr<APTag> receiptTag_;
};
