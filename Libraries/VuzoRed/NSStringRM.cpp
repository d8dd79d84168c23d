/*
 * Cleans up feed text and swaps words for their localized forms. Each method works on its own copy
 * and leaves its argument unchanged, so callers can chain them. Stripping tags can leave runs of
 * spaces, which stringByRemovingNewLinesAndWhitespace collapses when called afterwards.
 */
#include "VuzoRed/NSStringRM.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/EntityDecoder.h"
#include "core/RegularExpression.h"
#include "core/Substrings.h"

namespace {

// Matched as whole strings with exact case, so "<A>" is not in the list and becomes a space.
constexpr std::array<std::string_view, 8> kVanishingTags{"<a>",      "</a>",      "<span>", "</span>",
                                                         "<strong>", "</strong>", "<em>",   "</em>"};

// The length of the separator at the position, 0 when there is none.
std::size_t separatorLength(std::string_view text, std::size_t at) {
    // Lengths are in bytes because the text is UTF-8: U+0085 takes two and U+2028 three, so the
    // caller must skip by the returned length.
    static constexpr std::array<std::string_view, 8> kSeparators{
        " ", "\t", "\n", "\r", "\f", "\u0085", "\u2028", "\u2029"};
    for (auto separator : kSeparators) {
        if (text.substr(at).starts_with(separator)) return separator.size();
    }
    return 0;
}

}  // namespace

std::string NSStringRM::stringByDecodingXMLEntities(const std::string& text) { return EntityDecoder::decode(text); }

std::string NSStringRM::stringByStrippingTags(const std::string& text) {
    if (text.find('<') == std::string::npos) return text;
    std::vector<std::string> tags;
    for (std::size_t position = 0;;) {
        std::size_t open = text.find('<', position);
        if (open == std::string::npos) break;
        std::size_t close = text.find('>', open);
        if (close == std::string::npos) break;
        std::string tag = text.substr(open, close - open + 1);
        // Each distinct tag is listed once, since one replaceAll clears all its occurrences.
        if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(std::move(tag));
        position = close;
    }
    std::string result = text;
    for (const auto& tag : tags) {
        // Inline tags must not split a word: "x<strong>y</strong>" gives "xy", while "x<br>y"
        // gives "x y".
        bool vanishes = std::find(kVanishingTags.begin(), kVanishingTags.end(), tag) != kVanishingTags.end();
        result = core::replaceAll(result, tag, vanishes ? "" : " ");
    }
    return result;
}

std::string NSStringRM::stringByRemovingNewLinesAndWhitespace(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    bool pendingSpace = false;
    for (std::size_t at = 0; at < text.size();) {
        if (std::size_t length = separatorLength(text, at)) {
            // Stays false while nothing has been written, which drops leading blanks; a trailing
            // run is never written because no character follows it. " a \n b " gives "a b".
            pendingSpace = !result.empty();
            at += length;
            continue;
        }
        if (pendingSpace) result.push_back(' ');
        pendingSpace = false;
        result.push_back(text[at++]);
    }
    return result;
}

std::string NSStringRM::RMLocalizeWords(const std::string& text) {
    static const auto words = core::RegularExpression::compile("[\\w-]+");
    std::string result = text;
    auto localization = RMLocalizationSystem::sharedLocalSystem();
    // Words come from the original text while replacements build up in result, so a translation is
    // not itself split into words and looked up.
    for (const auto& match : words->matches(text)) {
        const std::string& word = match.text();
        std::string localized = localization->localizedStringForKey(word, "");
        if (localized != word) result = core::replaceAll(result, word, localized);
    }
    return result;
}

std::string NSStringRM::nl2br(const std::string& text) { return core::replaceAll(text, "\n", "<br />"); }
