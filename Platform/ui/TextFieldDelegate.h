#pragma once

#include <string>

#include "core/Range.h"

namespace ui {

class TextField;

// Told of a text field's editing. The should-calls answer true unless overridden.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // The range is in UTF-16 units of the current text. A refused change leaves the text alone;
    // the delegate may set the text itself and refuse.
    virtual bool textFieldShouldChangeCharactersInRangeReplacementString(TextField&, core::Range, const std::string&) { return true; }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

}  // namespace ui
