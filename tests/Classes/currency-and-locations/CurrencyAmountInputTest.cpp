/*
 * Checks the model behind a keypad with two amount fields, of which one has the focus. Keys change
 * the focused field and report whether a conversion should run; its result goes to the other field
 * through setTargetText. Fields hold plain text with a point, such as "1234.5", and displayText
 * turns that into the grouped form with a comma.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "currency-and-locations/CurrencyAmountInput.h"

namespace {

constexpr int kComma = CurrencyAmountInput::kCommaTag;
constexpr int kZero = CurrencyAmountInput::kZeroTag;
constexpr int kDelete = CurrencyAmountInput::kDeleteTag;

struct KeyCase {
    const char* name;
    std::vector<int> keys;
    const char* text;     // the plain amount afterwards
    const char* shown;    // as the label shows it
    bool lastConverts;    // whether the last key runs the conversion
};

// The limits count separately: seven digits before the point and two after it. The return value
// does not simply mean that the text changed: an eighth digit gives false, but a refused third
// decimal gives true. A new input holds "0", so the first delete empties it and converts, while
// the second finds nothing to delete.
TEST(CurrencyAmountInputTest, KeypadRules) {
    const std::vector<KeyCase> cases{
        {"eighth digit ignored", {1, 2, 3, 4, 5, 6, 7, 8}, "1234567", "1 234 567", false},
        {"seventh digit taken", {1, 2, 3, 4, 5, 6, 7}, "1234567", "1 234 567", true},
        {"no leading zero", {kZero, kZero, 5}, "5", "5", true},
        {"zero stays zero", {kZero, kZero}, "0", "0", true},
        {"point on zero", {kComma}, "0.", "0,", false},
        {"one point only", {kComma, kComma}, "0.", "0,", false},
        {"third decimal refused, still converts", {1, kComma, 2, 3, 4}, "1.23", "1,23", true},
        {"decimals after seven digits", {1, 2, 3, 4, 5, 6, 7, kComma, 8, 9}, "1234567.89", "1 234 567,89", true},
        {"delete one", {1, 2, kDelete}, "1", "1", true},
        {"delete the point", {1, kComma, kDelete}, "1", "1", true},
        {"delete down to nothing shows 0", {kDelete}, "", "0", true},
        {"delete on nothing", {kDelete, kDelete}, "", "0", false},
        {"point on an emptied field", {kDelete, kComma, 5}, "0.5", "0,5", true},
    };
    for (const auto& c : cases) {
        CurrencyAmountInput input;
        bool converts = false;
        // Keeps the result of the last key alone, which is what lastConverts describes.
        for (int key : c.keys) converts = input.doOperationOnChangeFieldForNumber(key);
        EXPECT_EQ(input.leftCashString(), c.text) << c.name;
        EXPECT_EQ(CurrencyAmountInput::displayText(input.leftCashString()), c.shown) << c.name;
        EXPECT_EQ(converts, c.lastConverts) << c.name;
        EXPECT_EQ(input.rightCashString(), "0") << c.name;
    }
}

TEST(CurrencyAmountInputTest, ClearingEmptiesTheFocusedFieldAndConverts) {
    CurrencyAmountInput input;
    input.setNumber(4);
    EXPECT_TRUE(input.clearField());
    EXPECT_EQ(input.leftCashString(), "");
}

struct DisplayCase {
    std::optional<const char*> result;
    bool sameCurrency;
    const char* shown;
};

// The limit of 1000 is tested before rounding: 1234.99 loses its decimals without being rounded
// up, while 999.999 is still below and becomes "1 000,00". Whole amounts drop their decimals, and
// 0.004 counts as 0.
TEST(CurrencyAmountInputTest, TargetDisplay) {
    const std::vector<DisplayCase> cases{
        {"1234.99", false, "1 234"},       // 1000 and more between two currencies: no decimals
        {"1000", false, "1 000"},
        {"12.5", false, "12,50"},
        {"12.004", false, "12"},           // whole to the cent
        {"12.999", false, "13,00"},        // not whole to the cent: two decimals, rounded
        {"999.999", false, "1 000,00"},
        {"1234.5", true, "1 234,50"},      // within one currency decimals stay
        {"1234", true, "1 234"},
        {"0", false, "0"},                 // an empty input converts as 0
        {"0.004", false, "0"},
        {"0.07", false, "0,07"},
        {std::nullopt, false, "-"},        // no rate
    };
    for (const auto& c : cases) {
        std::optional<core::Decimal> result;
        if (c.result) result = *core::Decimal::fromString(*c.result);
        EXPECT_EQ(CurrencyAmountInput::displayText(CurrencyAmountInput::targetText(result, c.sameCurrency)), c.shown)
            << c.result.value_or("none");
    }
    // Not-a-number is shown like a missing rate.
    EXPECT_EQ(CurrencyAmountInput::targetText(core::Decimal::notANumber(), false), "-");
}

TEST(CurrencyAmountInputTest, TheFocusTakesTheTypedAmountAlong) {
    CurrencyAmountInput input;
    for (int key : {1, 2, kComma, 5}) input.doOperationOnChangeFieldForNumber(key);
    // Goes to the field without the focus, here the right one, and leaves the typed 12.5 alone.
    input.setTargetText("99.00");
    EXPECT_EQ(input.rightCashString(), "99.00");

    input.flipFocus();
    // Called after the flip, so the other text is now the left one: 12.5 replaces the 99.00 on the
    // right.
    input.takeOverOtherText();
    EXPECT_TRUE(input.moneyFocusIsRight());
    EXPECT_EQ(input.rightCashString(), "12.5");
    input.setTargetText("3.00");
    EXPECT_EQ(input.leftCashString(), "3.00");
    // The keys now go to the right field.
    input.doOperationOnChangeFieldForNumber(kDelete);
    // Delete takes one character, so the point remains and needs a delete of its own.
    EXPECT_EQ(input.rightCashString(), "12.");
    EXPECT_EQ(input.focusedText(), "12.");
}

}  // namespace
