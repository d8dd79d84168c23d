#pragma once

#include <memory>
#include <string>

#include "shell/AITextFieldCell.h"
#include "ui/TextFieldDelegate.h"

// The text-field rows of the settlement and outlay editors: an "AITextFieldCell" without
// selection highlight, its label shrinking to fit, its field filled and told to the delegate.
class EditingFieldCell {
public:
    static constexpr double kMinimumDescriptionFontSize = 10;

    struct Setup {
        std::string description;
        std::string text;
        ui::KeyboardType keyboard = ui::KeyboardType::Default;
        std::string identifier;
    };
    // nullptr when the interface file fails.
    static std::shared_ptr<AITextFieldCell> make(const Setup& setup, const std::shared_ptr<ui::TextFieldDelegate>& delegate);
};
