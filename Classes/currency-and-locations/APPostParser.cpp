/*
 * Turns the elements of the outlet list into stored post offices as the base class delivers them.
 * A feature start makes an outlet and notes it for clean-up, the elements inside fill it, and the
 * feature end lets go of it. The base saves once the whole list has parsed.
 */
#include "APPostParser.h"

#include "BizOffice.h"

double APPostParser::fromUmtToCoord(const std::string& text) {
    // Shorter texts lack a full seconds part, and substr would throw for a start beyond the end.
    if (text.size() < 6) return 0;
    const double degrees = numberFromText(text.substr(0, 2));
    const double minutes = numberFromText(text.substr(2, 2));
    const double seconds = numberFromText(text.substr(4));
    // "595430" gives 59 + 54/60 + 30/3600, about 59.9083.
    return degrees + minutes / 60 + seconds / 3600;
}

void APPostParser::foundCharacters(xml::Parser&, std::string_view characters) { elementString_.append(characters); }

void APPostParser::startElement(const std::string& name, const xml::Attributes& attributes) {
    if (name == "F") {
        post_ = BizOffice::post();
        noteInsertedOffice(post_);
        return;
    }
    if (!post_) return;
    if (name == "A") {
        const std::string* fieldID = attributes.find("idref-to-at");
        const std::string* value = attributes.find("value");
        if (fieldID && value) setField(*fieldID, *value);
    } else if (name == "P") {
        auto singlePrecision = [](const std::string& text) {
            // Cut to two decimals, then narrowed to float: "59.9138" becomes "59.91" and is stored
            // as about 59.90999985.
            return static_cast<double>(static_cast<float>(numberFromText(keepingDecimals(text, 2))));
        };
        if (const std::string* y = attributes.find("y")) post_->setLatitude(singlePrecision(*y));
        if (const std::string* x = attributes.find("x")) post_->setLongitude(singlePrecision(*x));
    }
}

void APPostParser::endElement(const std::string& name) {
    elementString_.clear();
    if (name == "F") post_.reset();
}

void APPostParser::setField(const std::string& fieldID, const std::string& value) {
    if (setCommonField(*post_, fieldID, value)) return;
    if (fieldID == "x7") {
        post_->setUnitDescription(value);
    } else if (fieldID == "x8") {
        // "x8" and "x10" both set the opening time, so the later one in the feature wins. Only
        // "x8" is cleaned of markup and notes.
        post_->setOpenTime(parseOpenTimeFromText(value));
    } else if (fieldID == "x10") {
        post_->setOpenTime(value);
    }
}
