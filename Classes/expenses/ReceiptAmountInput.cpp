/*
 * Checks each edit of a receipt's amount and settles the text when editing ends. shouldChange
 * first handles backspace and the two separators, then applies the length limits to the present
 * text, and finally tests the text the edit would produce with isAmountText. The same test guards
 * the parsing in textAtEndOfEditing.
 */
#include "expenses/ReceiptAmountInput.h"

#include <algorithm>

#include "core/Decimal.h"
#include "core/UTF16.h"
#include "currency-and-locations/BizCurrency.h"

namespace {

bool isAmountCharacter(char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; }

std::string withoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

// The input with everything but digits, "." and "," cut from both of its ends.
std::string trimmedToAmountCharacters(const std::string& input) {
    auto first = std::find_if(input.begin(), input.end(), isAmountCharacter);
    // The base of the reverse iterator lies one past the last amount character, so "x12y" gives
    // "12". With no such character, first is the end and last the beginning, which yields an empty
    // string.
    auto last = std::find_if(input.rbegin(), input.rend(), isAmountCharacter).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

bool ReceiptAmountInput::isAmountText(const std::string& text) {
    int commas = 0;
    for (char c : text) {
        if (c == ',') ++commas;
        else if (c != ' ' && (c < '0' || c > '9')) return false;
    }
    return commas <= 1;
}

ReceiptAmountInput::Answer ReceiptAmountInput::shouldChange(const std::string& text, core::Range range,
                                                            const std::string& replacement) {
    const bool hasComma = text.find(',') != std::string::npos;
    // A backspace: one character taken, nothing put in.
    if (range.length == 1 && replacement.empty()) return {true, std::nullopt};
    if (replacement == ".") {
        if (hasComma) return {false, std::nullopt};
        // The typed "." is refused and the caller gets the whole new text instead, with the comma
        // at its end.
        return {false, text + ","};
    }
    if (replacement == ",") return {!hasComma, std::nullopt};
    const std::string plain = withoutBlanks(text);
    if (!plain.empty()) {
        const auto comma = plain.find(',');
        // "12,5" has 4 - 2 - 1 = 1 decimal and room for another, so the limits below are skipped;
        // "12,50" has 2 and goes through them.
        const bool shortDecimals = comma != std::string::npos && plain.size() - comma - 1 <= 1;
        if (!shortDecimals) {
            const bool atEnd = range.location >= core::utf16Length(text);
            if (comma != std::string::npos && atEnd) return {false, std::nullopt};
            // "123456" and "123456,78" are full, while "1234,56" has its comma at index 4 and
            // still takes a digit before it.
            if (plain.size() >= 6 && (comma == std::string::npos || comma >= 6)) return {false, std::nullopt};
        }
    }
    // An empty replacement also ends here, so deleting a selection of several characters is
    // refused.
    if (trimmedToAmountCharacters(replacement).empty()) return {false, std::nullopt};
    // Pasting "1,5" behind "2,0" would leave two commas and is refused by this test.
    return {isAmountText(core::replaceCharactersInRange(text, range, replacement)), std::nullopt};
}

std::string ReceiptAmountInput::textAtEndOfEditing(const std::string& text, const std::string& lastGoodText) {
    if (withoutBlanks(text).empty()) return BizCurrency::stringFromNumber(core::Decimal::zero());
    std::string readable = text;
    // ".5" becomes ",5" here and "0,5" on the next line, a form that isAmountText accepts.
    if (readable.front() == '.') readable.front() = ',';
    if (readable.front() == ',') readable = "0" + readable;
    const auto number = isAmountText(readable) ? BizCurrency::numberFromString(readable) : std::nullopt;
    if (!number || number->isNaN()) return lastGoodText;
    // Only a text that was repaired is formatted again; otherwise the typed form stays.
    if (readable != text) return BizCurrency::stringFromNumber(*number);
    return text;
}
