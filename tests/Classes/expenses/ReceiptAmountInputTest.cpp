/*
 * Checks the text rules of a receipt's amount field, both while typing and when editing ends. The
 * first test feeds a text, a range and a replacement to the input rules and compares the answer;
 * the second checks which text is shown afterwards. Both work on plain strings, with no field or
 * screen involved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "currency-and-locations/BizCurrency.h"
#include "expenses/ReceiptAmountInput.h"

namespace {

TEST(ReceiptAmountInputTest, TypingFollowsTheCommaDecimalAndPlaceRules) {
    struct Case {
        const char* name;
        std::string text;
        core::Range range;
        std::string replacement;
        bool accepted;
        // Set when the typed change is refused but another text should take its place: a point
        // after "12" is not accepted, yet "12," is handed back.
        std::optional<std::string> replacedText;
    };
    // Grouping blanks are left out when places are counted, so "12 345" has five and takes a
    // sixth. Once there is a comma, the position decides: "12,50" is full behind the comma but
    // still takes a digit in front. Deleting is limited to one character at a time.
    const std::vector<Case> cases = {
        {"a point becomes a comma at the end", "12", {2, 0}, ".", false, "12,"},
        {"a point after a comma", "12,", {3, 0}, ".", false, std::nullopt},
        {"a first comma", "12", {2, 0}, ",", true, std::nullopt},
        {"a second comma", "12,5", {4, 0}, ",", false, std::nullopt},
        {"a second decimal", "12,5", {4, 0}, "0", true, std::nullopt},
        {"a third decimal", "12,50", {5, 0}, "1", false, std::nullopt},
        {"a digit before the comma of two decimals", "12,50", {0, 0}, "3", true, std::nullopt},
        {"a seventh place without a comma", "123456", {6, 0}, "7", false, std::nullopt},
        {"a comma after six places", "123456", {6, 0}, ",", true, std::nullopt},
        {"grouping blanks do not count", "12 345", {6, 0}, "6", true, std::nullopt},
        {"a digit into an empty field", "", {0, 0}, "5", true, std::nullopt},
        {"a letter", "12", {2, 0}, "a", false, std::nullopt},
        {"a backspace", "12", {1, 1}, "", true, std::nullopt},
        {"a selection of two deleted at once", "1234", {1, 2}, "", false, std::nullopt},
        {"a letter replacing one selected digit", "1234", {1, 1}, "a", false, std::nullopt},
        {"a digit replacing one selected digit", "1234", {1, 1}, "9", true, std::nullopt},
        {"a pasted text with a letter inside", "12", {2, 0}, "1a2", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = ReceiptAmountInput::shouldChange(c.text, c.range, c.replacement);
        EXPECT_EQ(answer.accepted, c.accepted);
        EXPECT_EQ(answer.replacedText, c.replacedText);
    }
}

TEST(ReceiptAmountInputTest, EndOfEditingFillsInAZeroAndFallsBackToTheLastGoodAmount) {
    // Taken from the formatter, so that the expected zero has the form the app writes; the next
    // line pins that form down.
    const std::string zero = BizCurrency::stringFromNumber(core::Decimal::zero());
    EXPECT_EQ(zero, "0,00");
    struct Case {
        std::string text;
        std::string shown;
    };
    // Blank text counts as empty, and a leading comma or point gets its zero. Readable numbers
    // stay as typed, without added decimals, while anything else gives way to the last good
    // amount.
    const std::vector<Case> cases = {
        {"", zero},
        {"  ", zero},
        {",5", "0,50"},
        {".5", "0,50"},
        {"12,5", "12,5"},
        {"1 234", "1 234"},
        {"12a", "99,00"},
        {"1,2,3", "99,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // "99,00" plays the last good amount and differs from every text typed here, so falling
        // back to it is easy to tell.
        EXPECT_EQ(ReceiptAmountInput::textAtEndOfEditing(c.text, "99,00"), c.shown);
    }
}

}  // namespace
