/*
 * Supplies the character-level rules that parsing and writing cards are built on. Case is folded
 * for ASCII letters alone. Two kinds of splitting exist: parameters are divided with respect to
 * double quotes, values with respect to backslash escapes. A value has to be split first and its
 * pieces unescaped afterwards, since unescaping removes the marks that tell text from separators.
 * Trimming and splitting return views into their argument, which must outlive them.
 */
#include "contacts/VCardText.h"

#include <algorithm>

namespace contacts::vcardtext {

namespace {

// Independent of the locale, and bytes above 0x7F pass unchanged, so UTF-8 text is not damaged.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether a backslash at the position escapes the character after it.
bool isEscape(std::string_view text, std::size_t position, Escaping escaping) {
    // A backslash at the very end has nothing to escape and counts as text. This also guarantees
    // callers a following character.
    if (text[position] != '\\' || position + 1 == text.size()) return false;
    // In 2.1 a path such as "C:\new" keeps its backslash, which in modern text would start a line
    // break.
    return escaping == Escaping::Modern || text[position + 1] == ';';
}

}  // namespace

std::string toUpper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), upper);
    return result;
}

std::string toLower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), lower);
    return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

bool containsIgnoringCase(std::string_view text, std::string_view fragment) {
    auto found = std::search(text.begin(), text.end(), fragment.begin(), fragment.end(),
                             [](char x, char y) { return upper(x) == upper(y); });
    // Searching for an empty fragment in an empty text returns the end, which looks like a
    // failure, so that case is accepted separately.
    return found != text.end() || fragment.empty();
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string_view trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    // Blank text has no first character to keep and gives an empty view.
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::size_t findUnquoted(std::string_view text, char character, std::size_t from) {
    // Each search starts as unquoted, so "from" must not lie inside quotes. A quote that is never
    // closed hides everything after it.
    bool quoted = false;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == character && !quoted) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::vector<std::string_view> splitUnquoted(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        // Each new start follows an unquoted separator, as findUnquoted() needs. "a;;b" gives "a",
        // an empty piece and "b", and an empty text gives one empty piece.
        std::size_t end = findUnquoted(text, separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string_view> splitUnescaped(std::string_view text, char separator, Escaping escaping) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isEscape(text, i, escaping)) {
            // Skips the escaped character, so in modern text "a\;b;c" splits only before "c".
            // After an escaped backslash a separator counts again.
            ++i;
        } else if (text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // Added even when empty, so callers may rely on a first piece.
    pieces.push_back(text.substr(std::min(start, text.size())));
    return pieces;
}

std::string unescape(std::string_view text, Escaping escaping) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isEscape(text, i, escaping)) {
            result.push_back(text[i]);
            continue;
        }
        char next = text[++i];
        // Only modern text gets here with an "n", because in 2.1 the one character that can be
        // escaped is the semicolon.
        if (next == 'n' || next == 'N') {
            result.push_back('\n');
        } else {
            result.push_back(next);
        }
    }
    return result;
}

std::string escape(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': result += "\\\\"; break;
        case ',': result += "\\,"; break;
        case ';': result += "\\;"; break;
        case '\n': result += "\\n"; break;
        // Dropping CR makes CRLF a single escaped line break, and no raw break can end the content
        // line early.
        case '\r': break;
        default: result.push_back(c);
        }
    }
    return result;
}

}  // namespace contacts::vcardtext
