/*
 * Checks the rules for typing an outlay amount, without any screen. A table of changes, each made
 * of the current text, the range replaced and the input, is run through the decision function,
 * which accepts, refuses or asks for a comma to be appended. A second test covers the text left
 * when editing ends and whether it is cleared when editing begins again.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Range.h"
#include "expenses/OutlayAmountFilter.h"

namespace {

using Decision = OutlayAmountFilter::Decision;

// One row of the table: input replaces the given range of text, and a range of length zero is an
// insertion.
struct Change {
    const char* text;
    core::Range range;
    const char* input;
    Decision expected;
    const char* why;
};

// The largest possible value, which no real position in a text can have.
constexpr std::size_t kEnd = static_cast<std::size_t>(-1);

// The field's text length stands in for kEnd, so that the table reads as typing at the end.
core::Range at(const Change& change) {
    core::Range range = change.range;
    // Only the position is filled in, the length stays: for "12" the range {kEnd, 0} becomes {2,
    // 0}.
    if (range.location == kEnd) range.location = std::string(change.text).size();
    return range;
}

TEST(OutlayAmountFilterTest, TypedChangesFollowTheAmountRules) {
    // The limits are six digits before the comma and two after it, counted on the text as it would
    // be after the change. Replacing the 1 of "12,34" by "999999" would give seven digits in front
    // and is refused; "99" gives 992 and is accepted. A refused input is refused whole, as with
    // "505" after "12,". Removing one character is allowed, a longer selection not.
    const Change changes[] = {
        {"12", {kEnd, 0}, ".", Decision::AppendComma, "a point becomes a comma at the end"},
        {"12,5", {kEnd, 0}, ".", Decision::Refuse, "no second separator as a point"},
        {"12,5", {kEnd, 0}, ",", Decision::Refuse, "no second comma"},
        {"12", {kEnd, 0}, ",", Decision::Accept, "the first comma"},
        {",", {kEnd, 0}, "5", Decision::Accept, "a digit after a lone comma"},
        {"", {0, 0}, "5", Decision::Accept, "the first digit"},
        {"123456", {kEnd, 0}, "7", Decision::Refuse, "at most six digits before the comma"},
        {"123 456", {kEnd, 0}, "7", Decision::Refuse, "grouping blanks are not digits"},
        {"1 234", {kEnd, 0}, "5", Decision::Accept, "five digits take a sixth"},
        {"123456,5", {kEnd, 0}, "7", Decision::Accept, "the second decimal"},
        {"12,34", {kEnd, 0}, "5", Decision::Refuse, "at most two decimals"},
        {"12,34", {0, 0}, "5", Decision::Accept, "a digit in front of the comma"},
        {"123456,55", {0, 0}, "1", Decision::Refuse, "a seventh digit in front of the comma"},
        {"12", {1, 1}, "", Decision::Accept, "a backspace"},
        {"12,34", {1, 2}, "", Decision::Refuse, "deleting a selection"},
        {"", {0, 0}, "a", Decision::Refuse, "a letter"},
        {"12", {kEnd, 0}, "1a2", Decision::Refuse, "pasted text with a letter inside"},
        {"12", {1, 1}, "a", Decision::Refuse, "a letter over a selected digit"},
        {"12,5", {0, 1}, ",", Decision::Refuse, "a second comma over a selected digit"},
        {"12", {1, 1}, ",5", Decision::Accept, "a decimal part over a selected digit"},
        {"12", {1, 1}, ".5", Decision::Refuse, "a point the field would keep as typed"},
        {"12,", {kEnd, 0}, "505", Decision::Refuse, "three decimals pasted at once"},
        {"", {0, 0}, "1234,5", Decision::Accept, "a pasted amount"},
        {"", {0, 0}, "1234567", Decision::Refuse, "a pasted amount of seven digits"},
        {"123456", {5, 1}, "7", Decision::Accept, "a digit over a selected digit keeps six"},
        {"12,34", {0, 1}, "999999", Decision::Refuse, "a selection replaced past six digits"},
        {"12,34", {0, 1}, "99", Decision::Accept, "a selection replaced within six digits"},
    };
    // The reason is printed with the text and input, since the rows share a single assertion.
    for (const auto& change : changes)
        EXPECT_EQ(OutlayAmountFilter::decide(change.text, at(change), change.input), change.expected)
            << change.why << ": \"" << change.text << "\" + \"" << change.input << "\"";
}

TEST(OutlayAmountFilterTest, EditingEndsWithANumberTheFormatterWrites) {
    EXPECT_EQ(OutlayAmountFilter::endEditingText(""), "0,00");
    EXPECT_EQ(OutlayAmountFilter::endEditingText(",5"), "0,50");
    // Not completed to "12,50"; only an empty field and a leading comma are filled in here.
    EXPECT_EQ(OutlayAmountFilter::endEditingText("12,5"), "12,5") << "other text stays as typed";
    EXPECT_TRUE(OutlayAmountFilter::clearsOnBeginEditing("0,00"));
    // Ties both ends together: the zero written for an empty field must be the very text that is
    // cleared the next time.
    EXPECT_TRUE(OutlayAmountFilter::clearsOnBeginEditing(OutlayAmountFilter::endEditingText("")));
    EXPECT_FALSE(OutlayAmountFilter::clearsOnBeginEditing("0,5"));
    EXPECT_FALSE(OutlayAmountFilter::clearsOnBeginEditing(""));
}

}  // namespace
