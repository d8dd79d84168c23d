/*
 * Decides on each edit of the outlay amount before the field takes it, and tidies the text around
 * editing. Single typed characters go through a chain of checks whose order matters, while pasted
 * text and replaced selections are judged by the shape of the whole result. Blanks are taken out
 * before digits are counted.
 */
#include "expenses/OutlayAmountFilter.h"

#include <algorithm>
#include <string_view>

#include "core/UTF16.h"
#include "currency-and-locations/BizCurrency.h"

namespace {

constexpr std::string_view kAmountCharacters = "0123456789.,";

bool isAmountCharacter(char c) { return kAmountCharacters.find(c) != std::string_view::npos; }

std::string withoutBlanks(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != ' ') plain += c;
    return plain;
}

// Digits with at most one comma, at most six digits before it and two after it.
bool isAmountShape(const std::string& text) {
    // Only the first comma splits the text. In "1,2,3" the second one lands in the decimals "2,3",
    // which then fail the digit test.
    const auto comma = text.find(',');
    // Without a comma the count is npos, which takes the whole text as the integer part.
    const std::string integer = text.substr(0, comma);
    const std::string decimals = comma == std::string::npos ? std::string() : text.substr(comma + 1);
    auto digits = [](const std::string& part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(integer) && digits(decimals) && integer.size() <= OutlayAmountFilter::kMaxIntegerDigits &&
           decimals.size() <= OutlayAmountFilter::kMaxDecimals;
}

}  // namespace

OutlayAmountFilter::Decision OutlayAmountFilter::decide(const std::string& text, core::Range range, const std::string& input) {
    // An empty input is a deletion; a range of one character is a backspace.
    if (input.empty()) return range.length == 1 ? Decision::Accept : Decision::Refuse;
    if (!std::all_of(input.begin(), input.end(), isAmountCharacter)) return Decision::Refuse;
    // A pasted text, or one that replaces a selection, must leave an amount the field can read.
    if (range.length > 0 || core::utf16Length(input) > 1)
        return isAmountShape(withoutBlanks(core::replaceCharactersInRange(text, range, input))) ? Decision::Accept
                                                                                                : Decision::Refuse;
    // From here on the input is one typed character and nothing is selected.
    const std::string plain = withoutBlanks(text);
    const auto comma = plain.find(',');
    const bool hasComma = comma != std::string::npos;
    if (input == "." && !hasComma) return Decision::AppendComma;
    if ((input == "." || input == ",") && hasComma) return Decision::Refuse;
    if (input == ",") return Decision::Accept;
    // "123 456" holds six digits without its blank, so a seventh is refused; a comma was already
    // accepted above.
    if (!hasComma && core::utf16Length(plain) >= kMaxIntegerDigits) return Decision::Refuse;
    if (hasComma && plain.size() - comma - 1 <= 1) return Decision::Accept;
    // In "12,50" a digit typed at the end would be a third decimal.
    if (hasComma && range.location >= core::utf16Length(text)) return Decision::Refuse;
    if (hasComma && comma >= kMaxIntegerDigits) return Decision::Refuse;
    return Decision::Accept;
}

std::string OutlayAmountFilter::endEditingText(const std::string& text) {
    if (text.empty()) return BizCurrency::stringFromNumber(core::Decimal::zero());
    if (text.front() == ',' || text.front() == '.') {
        // ",5" is read as "0,5" and formatted again; if that gives no number, the text is returned
        // as typed.
        if (auto number = BizCurrency::numberFromString("0" + text)) return BizCurrency::stringFromNumber(*number);
    }
    return text;
}

bool OutlayAmountFilter::clearsOnBeginEditing(const std::string& text) {
    auto number = BizCurrency::numberFromString(text);
    // A text that cannot be read, an empty one included if the reader gives nothing for it, is not
    // cleared.
    return number && number->isZero();
}
