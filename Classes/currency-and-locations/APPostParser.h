#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "APOfficeParser.h"
#include "APPost.h"

// Reads the older post-office outlet list into APPost offices.
class APPostParser : public APOfficeParser {
public:
    static constexpr const char* kListName = "Solvra-Postkontorer";

    // Reads and parses the bundle's outlet list.
    bool boolByParsing() { return boolByParsingResource(kListName); }

    // Degrees from a packed text "DDMMSS[.s]": two digits of degrees, two of minutes, then
    // seconds; 0 for a text shorter than six characters.
    static double fromUmtToCoord(const std::string& text);

    void foundCharacters(xml::Parser& parser, std::string_view characters) override;

protected:
    void startElement(const std::string& name, const xml::Attributes& attributes) override;
    void endElement(const std::string& name) override;

private:
    void setField(const std::string& fieldID, const std::string& value);

    std::shared_ptr<APPost> post_;
};
