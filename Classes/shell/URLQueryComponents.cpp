/*
 * Converts between query strings and a map from each key to its list of values. Reading splits the
 * raw text first and decodes each piece afterwards, so an escaped "&" or "=" inside a value does
 * not act as a separator. Writing escapes each key and value before joining them, for the same
 * reason.
 */
#include "shell/URLQueryComponents.h"

#include <algorithm>

#include "core/PercentEscaping.h"

namespace {

// Keeps empty pieces: "a&&b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace

std::optional<std::string> stringByDecodingURLFormat(const std::string& text) {
    std::string blanks = text;
    // Must come before the escapes are removed; otherwise a "+" decoded from "%2B" would become a
    // blank too.
    std::replace(blanks.begin(), blanks.end(), '+', ' ');
    return core::removePercentEscapes(blanks);
}

std::string stringByEncodingURLFormat(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '+': escaped += "%2B"; break;
        case '&': escaped += "%26"; break;
        case '=': escaped += "%3D"; break;
        case '#': escaped += "%23"; break;
        case '%': escaped += "%25"; break;
        case ' ': escaped += '+'; break;
        default: escaped += core::addPercentEscapes(std::string(1, c), core::PercentEscapeSet::IllegalInURL);
        }
    }
    return escaped;
}

QueryComponents dictionaryFromQueryComponents(const std::string& query) {
    QueryComponents components;
    for (const auto& part : split(query, '&')) {
        auto pieces = split(part, '=');
        // For "a=1&b&a=2" this skips "b", and "a" ends up with "1" and "2"; "a=" has two pieces
        // and keeps an empty value.
        if (pieces.size() < 2) continue;
        auto key = stringByDecodingURLFormat(pieces[0]);
        auto value = stringByDecodingURLFormat(pieces[1]);
        if (!key || !value) continue;
        components[*key].push_back(*value);
    }
    return components;
}

QueryComponents queryComponents(const core::URL& url) {
    auto query = url.query();
    return query ? dictionaryFromQueryComponents(*query) : QueryComponents{};
}

std::string stringFromQueryComponents(const QueryComponents& components) {
    std::string query;
    for (const auto& [key, values] : components)
        for (const auto& value : values) {
            if (!query.empty()) query += '&';
            query += stringByEncodingURLFormat(key) + "=" + stringByEncodingURLFormat(value);
        }
    return query;
}
