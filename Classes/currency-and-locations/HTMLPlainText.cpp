/*
 * Wraps the text in a small page, parses it as HTML and returns the text of the body; a text that
 * cannot be parsed comes back unchanged.
 */
#include "HTMLPlainText.h"

#include "xml/Document.h"

std::string HTMLPlainText::fromHTML(std::string_view html) {
    // Without "<" or "&" there can be no tag or entity, so parsing is skipped.
    if (html.find_first_of("<&") == std::string_view::npos) return std::string(html);
    std::string page = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head><body>";
    page.append(html);
    page.append("</body></html>");
    auto parsed = xml::Document::parseHTML(page);
    if (!parsed.document) return std::string(html);
    auto body = parsed.document->first("/html/body");
    return body ? body->text() : std::string();
}
