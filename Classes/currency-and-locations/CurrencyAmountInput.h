#pragma once

#include <optional>
#include <string>

#include "core/Decimal.h"

// The converter's two amounts and its keypad rules. Each amount is a plain decimal text with
// "." as point and no grouping: at most seven digits before the point, two after it, and no
// leading zero. The focused text takes the keys; the other shows the converted amount.
class CurrencyAmountInput {
public:
    static constexpr int kCommaTag = 11;
    static constexpr int kDeleteTag = 12;
    static constexpr int kZeroTag = 10;

    const std::string& leftCashString() const { return left_; }
    const std::string& rightCashString() const { return right_; }
    bool moneyFocusIsRight() const { return focusIsRight_; }
    const std::string& focusedText() const { return focusIsRight_ ? right_ : left_; }

    // A keypad key by its tag; answers whether the conversion runs.
    bool doOperationOnChangeFieldForNumber(int tag);
    // Each answers whether the conversion runs.
    bool setNumber(int digit);
    bool setComma();
    bool removeNumber();
    bool clearField();

    // Moves the focus to the other field.
    void flipFocus() { focusIsRight_ = !focusIsRight_; }
    // The focused field takes over the other field's text.
    void takeOverOtherText();
    // Sets the field that does not have the focus.
    void setTargetText(std::string text);

    // The converted amount as the target field holds it: "-" without a result; the integer part
    // when the shown value has no cents (always for 1000 and more between two currencies);
    // else two decimals.
    static std::string targetText(const std::optional<core::Decimal>& result, bool sameCurrency);
    // A plain amount as a label shows it: grouped by blanks, "," as decimal point.
    static std::string displayText(std::string plainAmount);

private:
    std::string& focused() { return focusIsRight_ ? right_ : left_; }

    std::string left_ = "0";
    std::string right_ = "0";
    bool focusIsRight_ = false;
};
