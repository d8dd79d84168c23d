/*
 * Turns branch-list XML into stored offices as the elements stream in. An F element opens a
 * branch, the A and P elements inside it fill that branch, and the closing F lets go of it.
 */
#include "APBankParser.h"

#include "BizOffice.h"

namespace {

constexpr const char* kMoreInformation = "Klikk her for mer informasjon";
// The bytes C3 A5 are the UTF-8 form of "å". The hex escape ends there because the following "p"
// is no hex digit.
constexpr const char* kCallCustomerService = "Ring kundeservice for \xC3\xA5pningstider.";

}  // namespace

void APBankParser::startElement(const std::string& name, const xml::Attributes& attributes) {
    if (name == "F") {
        bank_ = BizOffice::bank();
        noteInsertedOffice(bank_);
        return;
    }
    // Fields and positions outside an F element have no branch to go to and are skipped.
    if (!bank_) return;
    if (name == "A") {
        const std::string* fieldID = attributes.find("idref-to-at");
        const std::string* value = attributes.find("value");
        if (fieldID && value) setField(*fieldID, *value);
    } else if (name == "P") {
        if (const std::string* y = attributes.find("y")) bank_->setLatitude(numberFromText(keepingDecimals(*y, 3)));
        if (const std::string* x = attributes.find("x")) bank_->setLongitude(numberFromText(keepingDecimals(*x, 3)));
    }
}

void APBankParser::endElement(const std::string& name) {
    if (name == "F") bank_.reset();
}

void APBankParser::setField(const std::string& fieldID, const std::string& value) {
    // Fields shared with other office lists are handled first; only what remains is matched here.
    if (setCommonField(*bank_, fieldID, value)) return;
    if (fieldID == "x6") {
        bank_->setTelephone(value);
    } else if (fieldID == "x7") {
        bank_->setRegion(value);
    } else if (fieldID == "x8") {
        std::string openTime = parseOpenTimeFromText(value);
        bank_->setOpenTime(openTime == kMoreInformation ? kCallCustomerService : openTime);
    } else if (fieldID == "x9") {
        bank_->setOfficeKey(value);
    }
}
