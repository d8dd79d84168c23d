// What the breakdown wizard's fields take, what counts as complete, and how a typed name
// is split.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assistance/AIAssistanceConfirmCell.h"
#include "assistance/AIAssistanceWizzardConfirmViewController.h"
#include "assistance/AIAssistanceWizzardViewController.h"
#include "assistance/AssistanceText.h"
#include "core/UTF16.h"

namespace {

// One edit as a text field reports it: `range` of `text` is to be replaced by `replacement`, and
// `accepted` is the verdict expected. A length of 0 inserts, and an empty `replacement` deletes.
struct Change {
    const char* text;
    core::Range range;
    const char* replacement;
    bool accepted;
};

// Typing at the end of the text.
Change typed(const char* text, const char* replacement, bool accepted) {
    // The range counts UTF-16 units, not bytes: "AB1234" gives {6, 0}. A byte count would land too
    // far along after a letter such as Ø, which takes two bytes in UTF-8.
    return {text, {core::utf16Length(text), 0}, replacement, accepted};
}

TEST(AssistanceInput, TheFirstStepsRegistrationNumber) {
    // The limit of 7 applies to the text after the edit, not to what is typed. Replacing one
    // letter of "AB1234" by "XY" gives 6 - 1 + 2 = 7 and passes, while "XYZ" gives 8 and is
    // refused. Spaces around a paste pass, yet a space typed alone does not.
    const std::vector<Change> cases = {
        typed("", "A", true),
        typed("AB1234", "5", true),      // the seventh
        typed("AB12345", "6", false),    // the eighth
        typed("AB", "-", false),
        typed("AB", " ", false),
        typed("AB", "Ø", true),          // letters beyond A to Z
        typed("", "AB123456", false),    // a paste longer than 7
        typed("", " AB12 ", true),       // only the ends are trimmed
        typed("", "--", false),
        {"AB12345", {6, 1}, "", true},   // deleting
        {"AB12345", {0, 7}, "", true},
        {"AB12345", {0, 2}, "X", true},  // shorter after replacing
        {"AB1234", {0, 1}, "XY", true},  // seven after replacing
        {"AB1234", {0, 1}, "XYZ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AIAssistanceWizzardViewController::registrationNumberChangeAccepted(c.text, c.range, c.replacement), c.accepted)
            << "\"" << c.text << "\" + \"" << c.replacement << "\"";
}

TEST(AssistanceInput, TheConfirmStepsFiltersByInputType) {
    struct Case {
        int type;
        Change change;
    };
    // One character short of the limit, so "y" reaches 70 and passes while "yz" reaches 71 and
    // fails. The cases below keep pointers into this string, so it must outlive them unchanged.
    const std::string sixtyNine(69, 'x');
    // The input type picks the filter, so the same edit can fare differently: the 69 characters
    // may grow past 70 under type 9 but not under type 0. Deleting must stay possible too, as with
    // the "+" taken off "+4791".
    const std::vector<Case> cases = {
        // Text: at most 70 characters.
        {0, typed(sixtyNine.c_str(), "y", true)},
        {0, typed(sixtyNine.c_str(), "yz", false)},
        {0, typed("E6", " ved Moss, 2 km nord for avkjøringen!", true)},
        // Phone: "+" only into an empty field, digits only, at most 15.
        {3, typed("", "+", true)},
        {3, typed("+", "4", true)},
        {3, typed("+47", "+", false)},
        {3, typed("47", "+", false)},
        {3, typed("", "+4791234567", true)},
        {3, typed("91", "+47", false)},      // a pasted "+" goes first or not at all
        {3, typed("912", " ", false)},
        {3, typed("912", "a", false)},
        {3, typed("12345678901234", "5", true)},
        {3, typed("123456789012345", "6", false)},
        {3, {"+4791", {0, 1}, "", true}},
        // Registration number: letters and digits only, at most 7.
        {4, typed("AB1234", "5", true)},
        {4, typed("AB12345", "6", false)},
        {4, typed("", "AB 123", false)},
        {4, typed("", "ÆØ", true)},
        {4, typed("AB", "-", false)},
        // E-mail: its characters, one "@", no "." typed after a ".".
        {1, typed("ola", "@", true)},
        {1, typed("ola@x", "@", false)},
        {1, typed("ola.", ".", false)},
        {1, typed("", ".", true)},
        {1, typed("ola", " ", false)},
        {1, typed("ola", "`~{", true)},
        // Anything else.
        {2, typed("", "<&>", true)},
        {9, typed(sixtyNine.c_str(), " and more than seventy", true)},
    };
    for (const auto& [type, c] : cases)
        EXPECT_EQ(AIAssistanceConfirmCell::shouldChangeText(type, c.text, c.range, c.replacement), c.accepted)
            << "type " << type << ": \"" << c.text << "\" + \"" << c.replacement << "\"";
}

TEST(AssistanceInput, WhatASendNeeds) {
    using Input = AIAssistanceWizzardConfirmViewController::Input;
    // The one valid input that the cases start from. Each failing case spoils a single field of
    // it, so a wrong verdict points to one rule.
    const Input complete{"AB12345", "Ola Nordmann", "91234567", "59.914, 10.752", "STA"};
    struct Case {
        const char* what;
        Input input;
        bool valid;
    };
    // Works on a copy, so a change made for one case cannot leak into the next.
    auto with = [&](auto change) {
        Input input = complete;
        change(input);
        return input;
    };
    // The phone's minimum of 8 counts characters, plus sign included: "+4791234" passes with only
    // seven digits. The registration number needs exactly 7 letters or digits, not bytes:
    // "ÆØÅABCD" is 7 characters but 10 bytes in UTF-8.
    const std::vector<Case> cases = {
        {"complete", complete, true},
        {"no name", with([](Input& i) { i.name.clear(); }), false},
        {"a phone of 7", with([](Input& i) { i.phoneNumber = "9123456"; }), false},
        {"a phone of 8 with its plus", with([](Input& i) { i.phoneNumber = "+4791234"; }), true},
        {"a registration of 6", with([](Input& i) { i.registrationNumber = "AB1234"; }), false},
        {"a registration of 8", with([](Input& i) { i.registrationNumber = "AB123456"; }), false},
        {"a registration of 7 letters", with([](Input& i) { i.registrationNumber = "ÆØÅABCD"; }), true},
        {"no place", with([](Input& i) { i.place.clear(); }), false},
        {"no code", with([](Input& i) { i.accidentCode.clear(); }), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AIAssistanceWizzardConfirmViewController::isUserInputValid(c.input), c.valid) << c.what;
}

TEST(AssistanceInput, ATypedNameSplitsAtItsLastWord) {
    struct Case {
        const char* name;
        const char* first;
        const char* last;
    };
    // A single word counts as the last name, leaving the first name empty. Spaces at the ends and
    // runs between words are dropped, so "  Ola   Nordmann" splits like "Ola Nordmann", and a
    // blank name gives two empty parts.
    const std::vector<Case> cases = {
        {"Kari Anne Nordmann", "Kari Anne", "Nordmann"},
        {"Nordmann", "", "Nordmann"},
        {"Ola Nordmann ", "Ola", "Nordmann"},
        {"  Ola   Nordmann", "Ola", "Nordmann"},
        {"", "", ""},
        {"   ", "", ""},
    };
    for (const auto& c : cases) {
        const auto [first, last] = AssistanceText::splitName(c.name);
        EXPECT_EQ(first, c.first) << "\"" << c.name << "\"";
        EXPECT_EQ(last, c.last) << "\"" << c.name << "\"";
    }
}

}  // namespace
