/*
 * Runs a row with a label and an editable field: it lays the two out side by side, swaps the field
 * for a spinner on request and filters what is typed. The field starts without touch handling;
 * beginEditing switches it on and gives it the focus, and the end of editing switches it off
 * again. While editing, each change goes through shouldChangeText, which picks a rule by input
 * type. Methods that use the label or field do nothing, or return empty or false, when the
 * interface file did not supply it.
 */
#include "assistance/AIAssistanceConfirmCell.h"

#include <algorithm>
#include <cmath>

#include "assistance/AssistanceText.h"
#include "core/UTF16.h"
#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"

namespace {

constexpr std::u32string_view kEmailCharacters =
    U"abcdefghijklmnopqrstuvwxyzæøåABCDEFGHIJKLMNOPQRSTUVWXYZÆØÅ0123456789.!#$%&'*+-/=?^_{|}~@`";
constexpr std::u32string_view kPhoneCharacters = U"+1234567890";

}  // namespace

void AIAssistanceConfirmCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    cellTextLabel_ = IdentifiedSubview::find<ui::Label>(self, "cellTextLabel");
    editField_ = IdentifiedSubview::find<ui::TextField>(self, "editField");
    if (editField_) {
        editField_->setDelegate(std::dynamic_pointer_cast<ui::TextFieldDelegate>(self));
        // Keeps the field from taking touches itself until beginEditing is called.
        editField_->setUserInteractionEnabled(false);
    }
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}

std::shared_ptr<AIAssistanceConfirmCell> AIAssistanceConfirmCell::loadFromInterface() {
    return firstInterfaceObject<AIAssistanceConfirmCell>(kInterfaceName);
}

// The type is stored even without a field, as the filter reads it later. Email and Any leave the
// keyboard and return key as they were.
void AIAssistanceConfirmCell::setInputType(int type) {
    inputType_ = type;
    if (!editField_) return;
    if (type == InputTypeText) {
        editField_->setKeyboardType(ui::KeyboardType::Default);
        editField_->setReturnKeyType(ui::ReturnKeyType::Done);
    } else if (type == InputTypePhoneNumber || type == InputTypeRegistrationNumber) {
        editField_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
        editField_->setReturnKeyType(ui::ReturnKeyType::Done);
    }
}

void AIAssistanceConfirmCell::setPlaceholder(const std::string& placeholder, const std::string& cellText,
                                             const std::string& filledText) {
    setCellText(cellText);
    if (editField_) {
        editField_->setPlaceholder(placeholder);
        editField_->setText(filledText);
    }
    // Runs after the label's text is set, because the label's width is measured from that text.
    sizeUpCell();
}

void AIAssistanceConfirmCell::setCellText(const std::string& text) {
    if (cellTextLabel_) cellTextLabel_->setText(text);
}

// Moves the field's left edge to just after the label and keeps its right edge at kFieldRightEdge.
// A label at x 10 with width 100 and a gap of 3 puts the field at 113 with width 177. If the label
// reaches past the edge, the width becomes 0 and not negative.
void AIAssistanceConfirmCell::placeField(double gap) {
    if (!cellTextLabel_ || !editField_) return;
    const gfx::Rect label = cellTextLabel_->frame();
    const double x = label.x() + label.width() + gap;
    const gfx::Rect field = editField_->frame();
    editField_->setFrame({x, field.y(), std::max(0.0, kFieldRightEdge - x), field.height()});
}

void AIAssistanceConfirmCell::sizeUpCell() {
    if (!cellTextLabel_) return;
    const gfx::Rect label = cellTextLabel_->frame();
    // Rounded up so that a fraction of a point does not cut the text: 123.4 becomes 124. Anything
    // wider than 180 is held at 180, which leaves room for the field.
    const double width = std::min(kMaxLabelWidth, std::ceil(cellTextLabel_->sizeThatFits({kMaxLabelWidth, label.height()}).width));
    cellTextLabel_->setFrame({label.x(), label.y(), width, label.height()});
    placeField(3);
}

// Leaves the label's width as it is and only places the field again, with a gap of 5 where
// sizeUpCell uses 3.
void AIAssistanceConfirmCell::setEditFieldText(const std::string& text, const std::string& placeholder) {
    if (!editField_) return;
    editField_->setText(text);
    editField_->setPlaceholder(placeholder);
    placeField(5);
}

std::string AIAssistanceConfirmCell::cellText() const { return editField_ ? editField_->text() : std::string(); }

// The spinner is made on first use and kept for later calls. Hiding the field also makes
// canEditField false, so editing cannot begin until hideActivityIndicator shows it again.
void AIAssistanceConfirmCell::showActivityIndicator() {
    if (!activityIndicator_) activityIndicator_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    activityIndicator_->startAnimating();
    setAccessoryView(activityIndicator_);
    if (editField_) editField_->setHidden(true);
}

void AIAssistanceConfirmCell::hideActivityIndicator() {
    if (activityIndicator_) activityIndicator_->stopAnimating();
    setAccessoryView(nullptr);
    if (editField_) editField_->setHidden(false);
}

void AIAssistanceConfirmCell::enableCell() {
    if (editField_) editField_->setEnabled(true);
}

void AIAssistanceConfirmCell::disableCell() {
    if (editField_) editField_->setEnabled(false);
}

// Touch handling is left out of this test on purpose of order: it is normally off here, and
// beginEditing turns it on only after this check has passed.
bool AIAssistanceConfirmCell::canEditField() const { return editField_ && editField_->isEnabled() && !editField_->isHidden(); }

bool AIAssistanceConfirmCell::isBeingEdited() const { return editField_ && editField_->isEditing(); }

void AIAssistanceConfirmCell::beginEditing() {
    if (!canEditField() || isBeingEdited()) return;
    // Touches are enabled before the focus is requested; textFieldDidEndEditing takes them away
    // again.
    editField_->setUserInteractionEnabled(true);
    editField_->becomeFirstResponder();
}

bool AIAssistanceConfirmCell::changePhonenumberByAdding(const std::string& inserted, const std::string& result) {
    if (!AssistanceText::consistsOf(inserted, kPhoneCharacters)) return false;
    // A single "+" passes only if it ends up as the whole text, so it goes into an empty field or
    // replaces everything.
    if (inserted == "+") return result == "+";
    // The search starts at the second character, which lets a pasted "+45" stand at the front but
    // refuses it after "12", where the result would be "12+45".
    if (result.find('+', 1) != std::string::npos) return false;
    return core::utf16Length(result) <= kMaxPhoneCharacters;
}

// The letters and digits test looks at the inserted piece alone, the limit of 7 at the whole text
// after the change.
bool AIAssistanceConfirmCell::changeRegistrationNumberByAdding(const std::string& inserted, const std::string& result) {
    return AssistanceText::isLettersAndDigits(inserted) && core::utf16Length(result) <= kMaxRegistrationCharacters;
}

// Works on the text before the change, unlike the other rules. With "ab." in the field another "."
// is refused, and with "a@b" another "@" is refused.
bool AIAssistanceConfirmCell::changeEmailByAdding(const std::string& inserted, const std::string& currentText) {
    if (!currentText.empty() && inserted == "." && currentText.back() == '.') return false;
    if (inserted == "@" && currentText.find('@') != std::string::npos) return false;
    return AssistanceText::consistsOf(inserted, kEmailCharacters);
}

bool AIAssistanceConfirmCell::shouldChangeText(int inputType, const std::string& text, core::Range range,
                                               const std::string& replacement) {
    // Builds the text as it would be after the change, so limits count what remains: replacing the
    // "b" of "abc" with "X" gives "aXc", still 3 long. The range is clamped to the text first, so
    // one reaching past the end is cut back.
    const std::string result = core::replaceCharactersInRange(text, core::clampRange(text, range), replacement);
    switch (inputType) {
    case InputTypeText: return core::utf16Length(result) <= kMaxTextCharacters;
    case InputTypePhoneNumber: return changePhonenumberByAdding(replacement, result);
    case InputTypeRegistrationNumber: return changeRegistrationNumberByAdding(replacement, result);
    case InputTypeEmail: return changeEmailByAdding(replacement, text);
    // Covers InputTypeAny and unknown values, which take every change.
    default: return true;
    }
}

bool AIAssistanceConfirmCell::textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field, core::Range range,
                                                                                      const std::string& replacement) {
    return shouldChangeText(inputType_, field.text(), range, replacement);
}

// Return closes the keyboard by giving up the focus, which ends the editing; false tells the field
// not to process the key itself.
bool AIAssistanceConfirmCell::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return false;
}

void AIAssistanceConfirmCell::textFieldDidEndEditing(ui::TextField& field) { field.setUserInteractionEnabled(false); }
