#pragma once

#include <string>

#include "core/Range.h"

// The outlay editor's amount field: which typed changes it takes, and the text it keeps when
// editing begins and ends. Amounts have a decimal comma, at most six digits before it and two
// after it; blanks are the formatter's grouping.
class OutlayAmountFilter {
public:
    enum class Decision {
        Accept,
        Refuse,
        // Refused, and a "," is put at the end of the field's text in place of the typed ".".
        AppendComma,
    };
    static constexpr std::size_t kMaxIntegerDigits = 6;
    static constexpr std::size_t kMaxDecimals = 2;

    // A change of `range` (UTF-16) of the field's text to `input`. A backspace (one character
    // deleted) is always taken and any other deletion refused. Typed text is taken only when it
    // holds nothing but digits, "," and "."; text that is pasted or replaces a selection only
    // when it leaves an amount with a decimal comma.
    static Decision decide(const std::string& text, core::Range range, const std::string& input);
    // The text once editing ends: the formatter's zero for an empty field, a leading zero for a
    // field that starts with its decimal separator, otherwise the text as typed.
    static std::string endEditingText(const std::string& text);
    // Whether the field is emptied when editing begins: it reads as zero.
    static bool clearsOnBeginEditing(const std::string& text);
};
