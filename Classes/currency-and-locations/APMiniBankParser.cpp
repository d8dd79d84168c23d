/*
 * Turns the elements of the cash-machine list into stored offices as the base class delivers them.
 * A feature start makes a machine and notes it for clean-up, the elements inside fill it, and the
 * feature end drops a machine marked as a duplicate. Saving is left to the base, after the whole
 * list has parsed.
 */
#include "APMiniBankParser.h"

#include "BizOffice.h"

// Defined here because the header only forward-declares BizOffice, and unique_ptr needs the full
// type to destroy it.
APMiniBankParser::APMiniBankParser() = default;

APMiniBankParser::~APMiniBankParser() = default;

bool APMiniBankParser::checkIfExistsAsBank() {
    if (!bizOffice_) bizOffice_ = std::make_unique<BizOffice>();
    return false;
}

void APMiniBankParser::startElement(const std::string& name, const xml::Attributes& attributes) {
    if (name == "F") {
        miniBank_ = BizOffice::miniBank();
        markedForRemoval_ = false;
        noteInsertedOffice(miniBank_);
        return;
    }
    if (!miniBank_) return;
    if (name == "A") {
        const std::string* fieldID = attributes.find("idref-to-at");
        const std::string* value = attributes.find("value");
        if (fieldID && value) setField(*fieldID, *value);
    } else if (name == "P") {
        // Cut, not rounded: "59.91387" becomes 59.913. The duplicate check below compares these
        // cut values.
        if (const std::string* y = attributes.find("y")) miniBank_->setLatitude(numberFromText(keepingDecimals(*y, 3)));
        if (const std::string* x = attributes.find("x")) {
            miniBank_->setLongitude(numberFromText(keepingDecimals(*x, 3)));
        }
        // The machine itself is one of them.
        markedForRemoval_ = BizOffice::officesWithMatchingCoordsAs(*miniBank_).size() >= 2;
    }
}

void APMiniBankParser::endElement(const std::string& name) {
    if (name != "F") return;
    // Removal waits for the feature's end, so values that follow the point still have a machine to
    // go to.
    if (markedForRemoval_) removeInsertedOffice(miniBank_);
    miniBank_.reset();
    markedForRemoval_ = false;
}

void APMiniBankParser::setField(const std::string& fieldID, const std::string& value) {
    if (setCommonField(*miniBank_, fieldID, value)) return;
    if (fieldID == "x6") {
        miniBank_->setRegion(value);
    } else if (fieldID == "x7") {
        miniBank_->setOfficeKey(value);
    } else if (fieldID == "x8") {
        miniBank_->setValutaString(value);
    } else if (fieldID == "x9") {
        miniBank_->setOpenTime(getOpentimeFromString(value));
    }
}
