#pragma once

#include <memory>
#include <string>

#include "xml/Parser.h"
#include "xml/ParserDelegate.h"

// The common base of the readers of the older office lists: an event-driven parse
// that stops when its thread is cancelled, and the clean-up of opening-time texts.
class APOfficeParser : public xml::ParserDelegate, public std::enable_shared_from_this<APOfficeParser> {
public:
    // Parses the data with this object as delegate; true when the whole document parsed.
    bool boolByParsingData(const std::string& data);
    // Aborts the parse and answers false when the current thread has been cancelled.
    bool checkThreadStateWithParser(xml::Parser& parser);

    // ";" removed, "<br>" made a line break, cut at the first of the trailing notes
    // found, markup removed.
    static std::string parseOpenTimeFromText(const std::string& text);
    // "Bank <n>" with n from 1 to 21 gives the key "OpeningTime<n>"; other texts stay.
    static std::string getOpentimeFromString(const std::string& text);

    void didStartElement(xml::Parser& parser, const std::string& elementName, const std::string& namespaceURI,
                         const std::string& qualifiedName, const xml::Attributes& attributes) override;
    void didEndElement(xml::Parser& parser, const std::string& elementName, const std::string& namespaceURI,
                       const std::string& qualifiedName) override;
    void parseErrorOccurred(xml::Parser& parser, const xml::ParseError& error) override;

protected:
    // What the readers do at an element start and end, once the thread check passed.
    virtual void startElement(const std::string& /*name*/, const xml::Attributes& /*attributes*/) {}
    virtual void endElement(const std::string& /*name*/) {}

    std::string elementString_;
};
