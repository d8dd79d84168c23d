/*
 * Builds a text-field row from its setup and hands the field's events to the given delegate.
 */
#include "expenses/EditingFieldCell.h"

std::shared_ptr<AITextFieldCell> EditingFieldCell::make(const Setup& setup,
                                                        const std::shared_ptr<ui::TextFieldDelegate>& delegate) {
    auto cell = AITextFieldCell::loadFromInterface();
    if (!cell) return nullptr;
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // A cell whose interface lacks the label or the field is still returned, with just the part it
    // has filled in.
    if (auto label = cell->descriptionLabel()) {
        label->setText(setup.description);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumFontSize(kMinimumDescriptionFontSize);
    }
    if (auto field = cell->editTextField()) {
        field->setKeyboardType(setup.keyboard);
        field->setText(setup.text);
        field->setDelegate(delegate);
        field->setAccessibilityIdentifier(setup.identifier);
    }
    return cell;
}
