#pragma once

#include <compare>
#include <optional>
#include <string>

#include "core/Date.h"

// String helpers: date formatting on the shared formatter, markup removal, padding,
// Norwegian comparison and a few system values.
class NSStringExtension {
public:
    // The date in the pattern and locale ("nb_NO" when none), in the device's zone; nullopt
    // for no date, no pattern or an empty result.
    static std::optional<std::string> stringFromDate(const std::optional<core::Date>& date,
                                                     const std::optional<std::string>& format,
                                                     const std::optional<std::string>& locale);
    // Every "<...>" piece removed wherever it occurs, then trimmed; a "<" without ">" stays.
    static std::string stringByRemovingMarkup(const std::string& text);
    // The text padded to `length` UTF-16 units with the padding repeated: style 0 in front,
    // style 2 behind. nullopt for no text, no padding or a negative length.
    static std::optional<std::string> stringByPaddingString(const std::optional<std::string>& text,
                                                            const std::optional<std::string>& padding, int length,
                                                            int paddingStyle = 0);
    // The machine's hardware identifier.
    static std::string platformString();
    // The user's Documents folder.
    static std::optional<std::string> documentsDirectoryString();
    // Case-insensitive comparison in the "nb_NO" locale.
    static std::weak_ordering compareWithNorwegianLocalization(const std::string& text, const std::string& other);
};
