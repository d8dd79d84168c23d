#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "VuzoRed/APParserDelegate.h"
#include "xml/Parser.h"
#include "xml/ParserDelegate.h"

class APOffice;

// The common base of the readers of the older office lists: an event-driven parse that
// stops when its thread is cancelled, the fields every list shares, and the clean-up of
// opening-time texts. A list is a series of features "F" holding field values "A"
// ("idref-to-at" names the field, "value" holds it) and a point "P" ("x", "y").
class APOfficeParser : public APParserDelegate,
                       public xml::ParserDelegate,
                       public std::enable_shared_from_this<APOfficeParser> {
public:
    // Parses the data with this object as delegate. The offices of a list that parsed to
    // its end are saved through the calling thread's context; after an error or a
    // cancellation they are taken out again. Answers whether the whole document parsed.
    bool boolByParsingData(const core::Data& data) override;
    bool implementsBoolByParsingData() const override { return true; }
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
    // Reads the bundle list "<name>.xml" and parses it; false when there is none.
    bool boolByParsingResource(const std::string& name);

    // What the readers do at an element start and end, once the thread check passed.
    virtual void startElement(const std::string& /*name*/, const xml::Attributes& /*attributes*/) {}
    virtual void endElement(const std::string& /*name*/) {}

    // An office made by this parse, taken out again if the parse fails.
    void noteInsertedOffice(const std::shared_ptr<APOffice>& office);
    // Deletes an office of this parse from its context at once.
    void removeInsertedOffice(const std::shared_ptr<APOffice>& office);

    // Sets the fields all lists share ("x2" name, "x3" address, "x4" zipcode as a whole
    // number, "x5" post area); false for any other field id.
    static bool setCommonField(APOffice& office, const std::string& fieldID, const std::string& value);
    // The text with at most `digits` digits after its decimal point.
    static std::string keepingDecimals(std::string_view text, std::size_t digits);
    // The number at the front of a text; 0 when there is none.
    static double numberFromText(const std::string& text);

    std::string elementString_;

private:
    std::vector<std::shared_ptr<APOffice>> insertedOffices_;
};
