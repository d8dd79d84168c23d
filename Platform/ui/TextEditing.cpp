/*
 * Keeps the text and selection in step, clamping incoming ranges to the text before use.
 */
#include "ui/TextEditing.h"

#include "core/UTF16.h"

namespace ui {

void TextEditing::setText(std::string text) {
    text_ = std::move(text);
    selection_ = {core::utf16Length(text_), 0};
}

void TextEditing::setSelection(core::Range range) { selection_ = core::clampRange(text_, range); }

core::Range TextEditing::rangeForBackspace() const {
    if (selection_.length > 0) return selection_;
    if (selection_.location == 0) return {0, 0};
    // Widening a one-unit range that ends inside a pair takes the whole pair.
    return core::clampRange(text_, {selection_.location - 1, 1});
}

void TextEditing::replace(core::Range range, const std::string& replacement) {
    core::Range clamped = core::clampRange(text_, range);
    // The range is clamped against the old text, so that must happen before this assignment.
    text_ = core::replaceCharactersInRange(text_, clamped, replacement);
    // Replacing {1, 2} in "abcd" with "xyz" puts the caret at 1 + 3 = 4.
    selection_ = {clamped.location + core::utf16Length(replacement), 0};
}

}  // namespace ui
