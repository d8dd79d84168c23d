#pragma once

#include <memory>

#include "APMiniBank.h"
#include "APOfficeParser.h"

class BizOffice;

// Reads the older cash-machine list into APMiniBank offices, leaving out a machine that
// stands at exactly the position of an office already read.
class APMiniBankParser : public APOfficeParser {
public:
    static constexpr const char* kListName = "Solvra-Minibanker";

    APMiniBankParser();
    ~APMiniBankParser() override;

    // Reads and parses the bundle's cash-machine list.
    bool boolByParsing() { return boolByParsingResource(kListName); }
    // Always false.
    bool checkIfExistsAsBank();

protected:
    void startElement(const std::string& name, const xml::Attributes& attributes) override;
    void endElement(const std::string& name) override;

private:
    void setField(const std::string& fieldID, const std::string& value);

    std::shared_ptr<APMiniBank> miniBank_;
    bool markedForRemoval_ = false;
    std::unique_ptr<BizOffice> bizOffice_;
};
