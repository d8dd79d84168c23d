#pragma once

#include <string>
#include <string_view>

#include "xml/Attributes.h"
#include "xml/ParseError.h"

namespace xml {

class Parser;

// Receives a Parser's events. Every operation is optional. Names arrive as
// written in the document, prefix included ("media:content"); qualifiedName is
// the same text, and namespaceURI is the URI bound to the prefix, or empty.
// Views passed to characters and CDATA are valid only during the call.
class ParserDelegate {
public:
    virtual ~ParserDelegate() = default;

    virtual void didStartDocument(Parser&) {}
    // Only after a document parsed without error or abort.
    virtual void didEndDocument(Parser&) {}
    virtual void didStartElement(Parser&, const std::string& /*elementName*/, const std::string& /*namespaceURI*/,
                                 const std::string& /*qualifiedName*/, const Attributes& /*attributes*/) {}
    virtual void didEndElement(Parser&, const std::string& /*elementName*/, const std::string& /*namespaceURI*/,
                               const std::string& /*qualifiedName*/) {}
    // Text of one element may come in several pieces; entities are decoded.
    virtual void foundCharacters(Parser&, std::string_view /*characters*/) {}
    // By default a CDATA section's text is handed on as characters.
    virtual void foundCDATA(Parser& parser, std::string_view block) { foundCharacters(parser, block); }
    // The first fatal error; nothing is delivered after it.
    virtual void parseErrorOccurred(Parser&, const ParseError& /*error*/) {}
};

}  // namespace xml
