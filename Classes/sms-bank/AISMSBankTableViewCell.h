#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sms-bank/AISMSBankTableViewCellDelegate.h"
#include "store/ManagedObject.h"
#include "ui/Label.h"
#include "ui/SegmentedControl.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"

// One row of an SMS form card or pick list: shows a form row, an account or a person by its
// kind, filters what is typed and stores it in the form row when the field ends editing.
class AISMSBankTableViewCell : public ui::TableViewCell, public ui::TextFieldDelegate {
public:
    static constexpr int kFieldTagBase = 4096;
    static constexpr double kCheckboxTextWidth = 203;

    std::string className() const override { return "AISMSBankTableViewCell"; }

    // The row interface file of a kind; none outside 0 to 6.
    static std::optional<std::string> interfaceNameForKind(int kind);
    // "SMSCellWithType<n>", n the kind's file number (0 outside 0 to 6).
    static std::string cellIdentifierForCellType(int kind);
    // 0 for an account or a person, else the form row's kind.
    static int cellTypeForObject(const std::shared_ptr<store::ManagedObject>& object);
    static std::shared_ptr<AISMSBankTableViewCell> loadCellWithObjectType(int kind);

    const std::shared_ptr<ui::Label>& topic() const { return topic_; }
    const std::shared_ptr<ui::Label>& subTopic() const { return subTopic_; }
    const std::shared_ptr<ui::TextField>& inputField() const { return inputField_; }
    const std::shared_ptr<store::ManagedObject>& contentObject() const { return contentObject_; }
    void setContentObject(std::shared_ptr<store::ManagedObject> object);
    std::shared_ptr<AISMSBankTableViewCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AISMSBankTableViewCellDelegate>& delegate) { delegate_ = delegate; }
    bool isEdited() const { return edited_; }
    int cellType() const { return cellTypeForObject(contentObject_); }

    void fillCell();
    void updateKeyboardType();
    void updateKeyboardAccessoryView();
    void nextPrevHandlerDidChange(ui::SegmentedControl& control);
    void doneDidClick();

    bool textFieldShouldBeginEditing(ui::TextField& field) override;
    bool textFieldShouldEndEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field, core::Range range,
                                                                 const std::string& replacement) override;
    void textFieldDidEndEditing(ui::TextField& field) override;

    void awakeFromInterface() override;
    void layoutSubviews() override;

private:
    void fillField(const std::optional<std::string>& text, bool secure);
    void sizeUpTextFieldsForCheckboxWithSubTopic();
    std::string subTopicOfClickable() const;

    std::shared_ptr<ui::Label> topic_;
    std::shared_ptr<ui::Label> subTopic_;
    std::shared_ptr<ui::TextField> inputField_;
    std::shared_ptr<store::ManagedObject> contentObject_;
    std::weak_ptr<AISMSBankTableViewCellDelegate> delegate_;
    bool edited_ = false;
};
