/*
 * Formats dates, strips markup, pads text, compares in Norwegian order and reads two system
 * values. The methods are independent of each other and keep no state of their own, but
 * stringFromDate reconfigures the formatter shared with the date parsing code and so must hold its
 * lock. Where a result can be missing, an empty string from the layer below is turned into
 * nullopt.
 */
#include "VuzoRed/NSStringExtension.h"

#include <sys/utsname.h>

#include "VuzoRed/NSDateFormatterExtension.h"
#include "VuzoRed/NSLocaleExtension.h"
#include "core/Collation.h"
#include "core/FileManager.h"
#include "core/Format.h"
#include "core/Substrings.h"
#include "core/Trimming.h"
#include "core/UTF16.h"

std::optional<std::string> NSStringExtension::stringFromDate(const std::optional<core::Date>& date,
                                                             const std::optional<std::string>& format,
                                                             const std::optional<std::string>& locale) {
    if (!date || !format) return std::nullopt;
    auto& shared = NSDateFormatterExtension::sharedFormatter();
    std::string text;
    {
        // The lock covers the settings and the formatting together, since another thread could
        // otherwise change the pattern between them; the block ends it before the text is checked.
        std::lock_guard<std::mutex> lock(shared.lock);
        shared.formatter.setTimeZone(core::DateFormatter::deviceTimeZone());
        shared.formatter.setLocaleIdentifier(locale ? *locale : NSLocaleExtension::sharedNorwegianLocale());
        shared.formatter.setPattern(*format);
        text = shared.formatter.stringFromDate(*date);
    }
    if (text.empty()) return std::nullopt;
    return text;
}

std::string NSStringExtension::stringByRemovingMarkup(const std::string& text) {
    std::string result = text;
    std::size_t position = 0;
    while (position < text.size()) {
        // The search runs over the untouched text while removals go to result, so the offsets stay
        // valid: "<b>x</b> < y" loses two pieces and gives "x < y".
        std::size_t open = text.find('<', position);
        if (open == std::string::npos) break;
        std::size_t close = text.find('>', open);
        if (close == std::string::npos) break;
        // The piece "<...>" with its ">", removed wherever it occurs.
        result = core::replaceAll(result, std::string_view(text).substr(open, close - open + 1), "");
        position = close;
    }
    return core::trimWhitespaceAndNewlines(result);
}

std::optional<std::string> NSStringExtension::stringByPaddingString(const std::optional<std::string>& text,
                                                                    const std::optional<std::string>& padding,
                                                                    int length, int paddingStyle) {
    if (!text || !padding || length < 0) return std::nullopt;
    std::u16string units = core::toUTF16(*text);
    std::u16string pad = core::toUTF16(*padding);
    std::u16string fill;
    // A text already long enough gets no fill and is not cut; the check for empty padding also
    // keeps the modulo below from dividing by zero.
    if (static_cast<std::size_t>(length) > units.size() && !pad.empty()) {
        std::size_t needed = static_cast<std::size_t>(length) - units.size();
        // Repeats the padding from its start: "ab" with 3 units needed gives "aba".
        for (std::size_t i = 0; i < needed; ++i) fill.push_back(pad[i % pad.size()]);
    }
    std::string filler = core::fromUTF16(fill);
    if (paddingStyle == 0) return filler + *text;
    if (paddingStyle == 2) return *text + filler;
    return *text + *text;  // other styles: the text twice, as they always gave
}

std::string NSStringExtension::platformString() {
    utsname names{};
    // A failed call gives an empty string, not nullopt as elsewhere in this class.
    if (uname(&names) != 0) return {};
    return names.machine;
}

std::optional<std::string> NSStringExtension::documentsDirectoryString() {
    std::string path = core::FileManager::documentsDirectory();
    if (path.empty()) return std::nullopt;
    return path;
}

std::weak_ordering NSStringExtension::compareWithNorwegianLocalization(const std::string& text,
                                                                       const std::string& other) {
    return core::localizedCompare(text, other, NSLocaleExtension::sharedNorwegianLocale().c_str());
}
