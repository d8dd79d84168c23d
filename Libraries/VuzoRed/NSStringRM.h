#pragma once

#include <string>

// Text clean-up for feeds and word-by-word localisation.
class NSStringRM {
public:
    // Character references replaced: the XML five, the HTML 4.01 names (with their ";", exact
    // case) and numeric ones ("&#65;", "&#x42;"). A numeric reference that names no character
    // gives U+FFFD; anything unrecognised stays as written.
    static std::string stringByDecodingXMLEntities(const std::string& text);
    // Every tag removed: <a>, <span>, <strong> and <em> without attributes (and their closing
    // tags) by nothing, every other tag by a space. White space is not collapsed.
    static std::string stringByStrippingTags(const std::string& text);
    // Each run of white space and line breaks made one space, none at the ends.
    static std::string stringByRemovingNewLinesAndWhitespace(const std::string& text);
    // Every word ([\w-]+) that the localization system knows replaced by its text, everywhere
    // it occurs.
    static std::string RMLocalizeWords(const std::string& text);
    // Every line feed replaced by "<br />".
    static std::string nl2br(const std::string& text);
};
