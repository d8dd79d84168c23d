/*
 * Edits two amount texts key by key and formats converted amounts for them. A key tag is sent to
 * one editing method, which changes the focused text and answers whether the conversion has to
 * run; the caller then passes the result through targetText and setTargetText to the other field.
 */
#include "currency-and-locations/CurrencyAmountInput.h"

#include <algorithm>

#include "core/Format.h"
#include "currency-and-locations/BizCurrency.h"

namespace {

constexpr std::size_t kMaxIntegerDigits = 7;
constexpr std::size_t kMaxFractionWithPoint = 3;  // the point and two decimals

}  // namespace

// Digit keys 1 to 9 carry their own value as tag, so the default case passes the tag on as the
// digit.
bool CurrencyAmountInput::doOperationOnChangeFieldForNumber(int tag) {
    switch (tag) {
    case kZeroTag: return setNumber(0);
    case kCommaTag: return setComma();
    case kDeleteTag: return removeNumber();
    default: return setNumber(tag);
    }
}

bool CurrencyAmountInput::setNumber(int digit) {
    std::string& text = focused();
    const auto point = text.find('.');
    if (point != std::string::npos) {
        // A refused decimal changes nothing; the conversion still runs.
        if (text.size() - point < kMaxFractionWithPoint) text += static_cast<char>('0' + digit);
        return true;
    }
    // The length counts digits only, because texts with a point have returned above. A lone "0" is
    // replaced, so "0" then 5 gives "5".
    if (text.size() >= kMaxIntegerDigits) return false;
    if (text == "0") text.clear();
    text += static_cast<char>('0' + digit);
    return true;
}

bool CurrencyAmountInput::setComma() {
    std::string& text = focused();
    // An empty text becomes "0." and "12" becomes "12."; the amount is the same, so no conversion
    // is asked for.
    if (text.find('.') == std::string::npos) text += text.empty() ? "0." : ".";
    return false;
}

bool CurrencyAmountInput::removeNumber() {
    std::string& text = focused();
    if (text.empty()) return false;
    text.pop_back();
    return true;
}

bool CurrencyAmountInput::clearField() {
    focused().clear();
    return true;
}

void CurrencyAmountInput::takeOverOtherText() {
    if (focusIsRight_) right_ = left_;
    else left_ = right_;
}

void CurrencyAmountInput::setTargetText(std::string text) { (focusIsRight_ ? left_ : right_) = std::move(text); }

std::string CurrencyAmountInput::targetText(const std::optional<core::Decimal>& result, bool sameCurrency) {
    if (!result || result->isNaN()) return "-";
    const auto mode = core::Decimal::RoundingMode::Down;
    const bool wholeUnits = *result >= core::Decimal(1000) && !sameCurrency;
    // Both roundings cut toward zero: between two currencies 1234.56 counts as 1234, while 5.004
    // cuts to 5.00 and so also takes the integer form below.
    const core::Decimal shown = wholeUnits ? result->rounded(0, mode) : result->rounded(2, mode);
    if (shown == shown.rounded(0, mode)) return std::to_string(result->toInt64().value_or(0));
    return core::format("%1.2f", *result);
}

std::string CurrencyAmountInput::displayText(std::string plainAmount) {
    std::string text = BizCurrency::formatString(plainAmount);
    // The point is swapped last, so formatString still gets the plain form with ".".
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}
