#pragma once

#include <optional>
#include <string>

#include "core/Range.h"

// The typing rules of a receipt's amount field: "," is the decimal comma (a typed "." puts it at
// the end), one comma, two decimals, six places without a comma. A change is judged on the text
// it makes, so that a non-number can never be typed or pasted in.
class ReceiptAmountInput {
public:
    struct Answer {
        bool accepted = false;
        // The field's new text when the rules set it themselves (a "." made into ",").
        std::optional<std::string> replacedText;
    };

    // The range is in UTF-16 units of the current text.
    static Answer shouldChange(const std::string& text, core::Range range, const std::string& replacement);
    // Digits, blanks and at most one ",": what the field may hold.
    static bool isAmountText(const std::string& text);
    // What the field shows when editing ends: an empty text becomes the formatted 0, a leading
    // "," or "." gets a "0" in front and is formatted again; a text that reads as no number goes
    // back to the last good amount's text.
    static std::string textAtEndOfEditing(const std::string& text, const std::string& lastGoodText);
};
