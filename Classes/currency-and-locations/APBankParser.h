#pragma once

#include <memory>

#include "APBank.h"
#include "APOfficeParser.h"

// Reads the older branch list into APBank offices.
class APBankParser : public APOfficeParser {
public:
    static constexpr const char* kListName = "Solvra-Bankkontorer-20100827";

    // Reads and parses the bundle's branch list.
    bool boolByParsing() { return boolByParsingResource(kListName); }

protected:
    void startElement(const std::string& name, const xml::Attributes& attributes) override;
    void endElement(const std::string& name) override;

private:
    void setField(const std::string& fieldID, const std::string& value);

    std::shared_ptr<APBank> bank_;
};
