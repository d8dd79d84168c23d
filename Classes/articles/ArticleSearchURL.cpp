#include "articles/ArticleSearchURL.h"

#include "core/PercentEscaping.h"

std::optional<std::string> articleSearchURL(const std::string& searchTemplate, const std::string& typedText) {
    const auto marker = searchTemplate.find("%@");
    if (marker == std::string::npos) return std::nullopt;
    // Replaced literally: a "%" elsewhere in the template is no format directive.
    return core::addPercentEscapes(searchTemplate.substr(0, marker)) +
           core::addPercentEscapes(typedText, core::PercentEscapeSet::IllegalAndReserved) +
           core::addPercentEscapes(searchTemplate.substr(marker + 2));
}
