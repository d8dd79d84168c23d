/*
 * Searches, replaces and splits text by comparing bytes, with no case folding or Unicode
 * normalization. Replacing and splitting share one pattern: find a match, copy what lies before
 * it, continue behind it, and copy the tail at the end.
 */
#include "core/Substrings.h"

namespace core {

bool hasPrefix(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

bool hasSuffix(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string replaceAll(std::string_view text, std::string_view target, std::string_view replacement) {
    // An empty target would match at every position without moving forward, so the loop would
    // never end.
    if (target.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    // The search resumes in the source, so inserted text is never matched again. Replacing "aa" by
    // "b" in "aaa" gives "ba".
    for (std::size_t at = text.find(target); at != std::string_view::npos; at = text.find(target, from)) {
        result.append(text.substr(from, at - from));
        result.append(replacement);
        from = at + target.size();
    }
    result.append(text.substr(from));
    return result;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        pieces.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    // Added even when empty, so "a," gives "a" and "".
    pieces.emplace_back(text.substr(from));
    return pieces;
}

}  // namespace core
