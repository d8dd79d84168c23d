#include <gtest/gtest.h>

#include "persons/PersonEditFieldFilter.h"

namespace {

struct Case {
    const char* text;
    core::Range range;
    const char* replacement;
    bool taken;
};

TEST(PersonEditFieldFilter, EmailTable) {
    const Case cases[] = {
        {"kari", {4, 0}, "@", true},
        {"kari@x", {6, 0}, "@", false},          // a second "@"
        {"kari@x.", {7, 0}, ".", false},         // ".."
        {"kari@x", {6, 0}, ".", true},
        {"kari@x.no", {8, 1}, "", true},         // backspace
        {"kari@x.no", {5, 4}, "", false},        // deleting a selection
        {"kari@x.no", {0, 1}, "@", false},       // one character replaced by a second "@"
        {"kari.@x", {4, 1}, "..", false},        // one character replaced by ".."
        {"kari", {4, 0}, "æøå", true},
        {"kari", {4, 0}, "  ", false},           // nothing allowed
        {"kari", {4, 0}, " x ", true},           // stripped at the ends only
    };
    for (const auto& c : cases)
        EXPECT_EQ(PersonEditFieldFilter::shouldChangeEmail(c.text, c.range, c.replacement), c.taken)
            << c.text << " [" << c.range.location << "," << c.range.length << "] '" << c.replacement << "'";
}

TEST(PersonEditFieldFilter, PhoneTable) {
    const Case cases[] = {
        {"", {0, 0}, "+", true},
        {"47", {2, 0}, "+", false},
        {"47", {0, 0}, "+", true},
        {"+47", {0, 0}, "+", false},            // a second "+"
        {"+4799", {3, 1}, "+", false},           // one character replaced by "+"
        {"123 456 789 012 345", {19, 0}, "6", false},  // 15 non-blanks already
        {"123 456 789 012 345", {18, 1}, "", true},    // backspace at 15
        {"123 456 789 012 34", {18, 0}, "5", true},
        {"12345678901234", {0, 1}, "99", true},        // 15 after the replacement
        {"123456789012345", {0, 1}, "99", false},      // a replacement past 15
        {"123", {3, 0}, " ", true},
        {"123", {3, 0}, "a", false},
        {"123", {1, 2}, "", false},              // deleting a selection
    };
    for (const auto& c : cases)
        EXPECT_EQ(PersonEditFieldFilter::shouldChangePhone(c.text, c.range, c.replacement), c.taken)
            << c.text << " [" << c.range.location << "," << c.range.length << "] '" << c.replacement << "'";
}

}  // namespace
