#pragma once

#include <string>

#include "core/Range.h"

namespace ui {

// The text of an input with its selection (a caret when empty), in UTF-16 units, and the
// ranges a key press replaces: typing replaces the selection; a backspace removes the
// selection, or the character before the caret (both units of a surrogate pair).
class TextEditing {
public:
    const std::string& text() const { return text_; }
    // Puts the caret at the end.
    void setText(std::string text);
    const core::Range& selection() const { return selection_; }
    // Clamped to the text, never inside a surrogate pair.
    void setSelection(core::Range range);

    core::Range rangeForInsertion() const { return selection_; }
    // Empty at the start of the text with nothing selected.
    core::Range rangeForBackspace() const;
    // Replaces the range and puts the caret after the replacement.
    void replace(core::Range range, const std::string& replacement);

private:
    std::string text_;
    core::Range selection_;
};

}  // namespace ui
