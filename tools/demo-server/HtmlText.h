#pragma once

#include <string>

namespace demo {

// The text with the characters that mean markup in HTML written as entities, for element
// content and quoted attribute values.
inline std::string escapedHTML(const std::string& text) {
    std::string html;
    for (char c : text) {
        switch (c) {
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '&': html += "&amp;"; break;
        case '"': html += "&quot;"; break;
        case '\'': html += "&#39;"; break;
        default: html += c;
        }
    }
    return html;
}

}  // namespace demo
