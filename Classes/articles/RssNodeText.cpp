/*
 * Keeps a missing node (nullopt) apart from a node whose text is empty.
 */
#include "articles/RssNodeText.h"

std::optional<std::string> rssLastText(const xml::Node& node, std::string_view xpath) {
    auto found = node.last(xpath);
    if (!found) return std::nullopt;
    return found->text();
}
