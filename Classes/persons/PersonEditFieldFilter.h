#pragma once

#include <string>

#include "core/Range.h"

// The character filters of the person editor's e-mail and phone fields: whether a change of
// `range` (UTF-16) of the field's text to `replacement` is taken. Deleting one character (a
// backspace) is always taken; every other change is judged, a one-character replacement too,
// and the phone text keeps a "+" only as its first character and at most 15 non-blanks.
class PersonEditFieldFilter {
public:
    static constexpr std::size_t kMaxPhoneCharacters = 15;

    static bool shouldChangeEmail(const std::string& text, core::Range range, const std::string& replacement);
    static bool shouldChangePhone(const std::string& text, core::Range range, const std::string& replacement);
};
