/*
 * Converts between parameter lists and form text. Encoding writes a blank as "%20", while decoding
 * accepts "%20" and "+" alike. decodeForm() is decodeFormOctets() with a UTF-8 check on the
 * result.
 */
#include "oauth/FormEncoding.h"

#include <algorithm>

#include "core/PercentEscaping.h"
#include "core/UTF8Validation.h"

namespace oauth {

namespace {

std::optional<std::string> decodeComponent(std::string_view text) {
    std::string spaced(text);
    // Must come before the escapes are decoded, so that a plus sent as "%2B" stays a plus.
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    return core::removePercentEscapesToOctets(spaced);
}

}  // namespace

std::string percentEncode(std::string_view text) {
    return core::addPercentEscapes(text, core::PercentEscapeSet::IllegalAndReserved);
}

std::string encodeForm(const Parameters& parameters) {
    std::string text;
    for (const auto& parameter : parameters) {
        if (!text.empty()) text += '&';
        text += percentEncode(parameter.name) + '=' + percentEncode(parameter.value);
    }
    return text;
}

std::optional<Parameters> decodeForm(std::string_view text) {
    auto parameters = decodeFormOctets(text);
    if (!parameters) return std::nullopt;
    for (const auto& parameter : *parameters) {
        // Checked after decoding, because "%FF" is plain ASCII as text but yields a byte that
        // UTF-8 does not allow.
        if (!core::isValidUtf8(parameter.name) || !core::isValidUtf8(parameter.value)) return std::nullopt;
    }
    return parameters;
}

std::optional<Parameters> decodeFormOctets(std::string_view text) {
    Parameters parameters;
    while (!text.empty()) {
        size_t end = text.find('&');
        std::string_view pair = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (pair.empty()) continue;
        // "a=b=c" splits into "a" and "b=c". Without "=", the position is npos and the whole pair
        // becomes the name.
        size_t equals = pair.find('=');
        auto name = decodeComponent(pair.substr(0, equals));
        auto value = decodeComponent(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        if (!name || !value) return std::nullopt;
        parameters.push_back({std::move(*name), std::move(*value)});
    }
    return parameters;
}

}  // namespace oauth
