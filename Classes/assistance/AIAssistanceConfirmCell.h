#pragma once

#include <memory>
#include <string>

#include "ui/ActivityIndicatorView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"

// One row of the breakdown wizard's confirm step, from the interface file
// "AIAssistanceConfirmCell": a label and a field whose input type picks the filter and the
// keyboard. The field takes touches only while it is being edited.
class AIAssistanceConfirmCell : public ui::TableViewCell, public ui::TextFieldDelegate {
public:
    static constexpr const char* kInterfaceName = "AIAssistanceConfirmCell";
    enum InputType { InputTypeText = 0, InputTypeEmail = 1, InputTypeAny = 2, InputTypePhoneNumber = 3,
                     InputTypeRegistrationNumber = 4 };
    static constexpr std::size_t kMaxTextCharacters = 70;
    static constexpr std::size_t kMaxPhoneCharacters = 15;
    static constexpr std::size_t kMaxRegistrationCharacters = 7;
    static constexpr double kMaxLabelWidth = 180;
    static constexpr double kFieldRightEdge = 290;

    std::string className() const override { return "AIAssistanceConfirmCell"; }
    void awakeFromInterface() override;
    // A new cell; nullptr (with a log line) when the file fails.
    static std::shared_ptr<AIAssistanceConfirmCell> loadFromInterface();

    const std::shared_ptr<ui::Label>& cellTextLabel() const { return cellTextLabel_; }
    const std::shared_ptr<ui::TextField>& editField() const { return editField_; }
    int inputType() const { return inputType_; }
    void setInputType(int type);

    void setPlaceholder(const std::string& placeholder, const std::string& cellText, const std::string& filledText);
    void setCellText(const std::string& text);
    void setEditFieldText(const std::string& text, const std::string& placeholder);
    void sizeUpCell();
    // The field's text.
    std::string cellText() const;
    void showActivityIndicator();
    void hideActivityIndicator();
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
    void enableCell();
    void disableCell();
    bool canEditField() const;
    bool isBeingEdited() const;
    void beginEditing();

    // Whether a change of the field's text is taken, by input type. The phone number keeps a
    // "+" only as its first character; a lone "+" only goes into an empty field.
    static bool shouldChangeText(int inputType, const std::string& text, core::Range range, const std::string& replacement);
    static bool changePhonenumberByAdding(const std::string& inserted, const std::string& result);
    static bool changeRegistrationNumberByAdding(const std::string& inserted, const std::string& result);
    static bool changeEmailByAdding(const std::string& inserted, const std::string& currentText);

    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field, core::Range range,
                                                                 const std::string& replacement) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    void textFieldDidEndEditing(ui::TextField& field) override;

private:
    void placeField(double gap);

    std::shared_ptr<ui::Label> cellTextLabel_;
    std::shared_ptr<ui::TextField> editField_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    int inputType_ = InputTypeText;
};
