/*
 * Runs the shared part of reading an office list: it feeds the data to the XML parser, passes
 * element events on to the subclass hooks, and saves or undoes the result. Subclasses report each
 * new office through noteInsertedOffice, and that list is what a failed parse deletes.
 * Cancellation is checked at each element start and end. The static helpers clean the field texts
 * for the subclasses.
 */
#include "APOfficeParser.h"

#include <algorithm>
#include <cctype>

#include "APOffice.h"
#include "LocationRecordValue.h"
#include "VuzoRed/APCoreData.h"
#include "VuzoRed/NSStringExtension.h"
#include "core/Bundle.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/Scanner.h"
#include "core/Substrings.h"
#include "core/Thread.h"

namespace {

// Works byte by byte and keeps the length, so a position in the lowered text is also valid in the
// source text. The cast to unsigned char is needed because tolower is undefined for negative
// values.
std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Searches in lowered copies but copies from the given text, so the parts that stay keep their
// case: "Man<BR>Tir" with "<br>" as target gives "Man", the replacement, "Tir". The target must
// not be empty, or the search would never advance.
std::string replacingIgnoringCase(const std::string& text, const std::string& target, const std::string& with) {
    const std::string lowerText = lowered(text);
    const std::string lowerTarget = lowered(target);
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = lowerText.find(lowerTarget); at != std::string::npos;
         at = lowerText.find(lowerTarget, from)) {
        result.append(text, from, at - from);
        result += with;
        from = at + target.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

}  // namespace

bool APOfficeParser::boolByParsingData(const core::Data& data) {
    insertedOffices_.clear();
    xml::Parser parser(std::string(data.begin(), data.end()));
    // weak_from_this gives a usable pointer only while a shared_ptr owns this object, so the
    // parsers must be created through one.
    parser.setDelegate(weak_from_this());
    const bool parsed = parser.parse();
    // Moved out so that this object does not keep the offices alive after the call. The clear
    // gives the moved-from vector a defined, empty state.
    auto offices = std::move(insertedOffices_);
    insertedOffices_.clear();
    if (!parsed) {
        // Nothing has been saved at this point, so deleting the noted offices takes the half-read
        // list out of the context again.
        for (const auto& office : offices) {
            if (auto context = office->managedObjectContext()) context->deleteObject(office);
        }
        return false;
    }
    APCoreData::sharedInstance()->saveDataContext();
    return true;
}

bool APOfficeParser::boolByParsingResource(const std::string& name) {
    auto path = core::Bundle::main()->pathForResource(name, "xml");
    if (!path) return false;
    auto data = core::FileManager::read(*path);
    return data && boolByParsingData(*data);
}

bool APOfficeParser::checkThreadStateWithParser(xml::Parser& parser) {
    if (!core::Thread::current()->isCancelled()) return true;
    // The aborted parse ends without success, which leads boolByParsingData into its clean-up
    // branch.
    parser.abort();
    return false;
}

void APOfficeParser::didStartElement(xml::Parser& parser, const std::string& elementName, const std::string&,
                                     const std::string&, const xml::Attributes& attributes) {
    if (checkThreadStateWithParser(parser)) startElement(elementName, attributes);
}

void APOfficeParser::didEndElement(xml::Parser& parser, const std::string& elementName, const std::string&,
                                   const std::string&) {
    if (checkThreadStateWithParser(parser)) endElement(elementName);
}

void APOfficeParser::parseErrorOccurred(xml::Parser&, const xml::ParseError& error) {
    core::Log::error("APOfficeParser: Unable to parse data. (Error code " + std::to_string(error.code) +
                     " ), Line: " + std::to_string(error.line));
}

void APOfficeParser::noteInsertedOffice(const std::shared_ptr<APOffice>& office) {
    // Null is left out because the clean-up loop dereferences each entry without a check.
    if (office) insertedOffices_.push_back(office);
}

void APOfficeParser::removeInsertedOffice(const std::shared_ptr<APOffice>& office) {
    if (!office) return;
    // Taken off the list first, so that a parse failing later does not delete the same office a
    // second time.
    std::erase(insertedOffices_, office);
    if (auto context = office->managedObjectContext()) context->deleteObject(office);
}

bool APOfficeParser::setCommonField(APOffice& office, const std::string& fieldID, const std::string& value) {
    if (fieldID == "x2") {
        office.setName(value);
    } else if (fieldID == "x3") {
        office.setAddress(value);
    } else if (fieldID == "x4") {
        core::Scanner scanner(value);
        // Stored as a number, so leading zeros are lost: "0150" becomes 150. A text that does not
        // start with a number gives 0.
        office.setZipcode(scanner.scanInt().value_or(0));
    } else if (fieldID == "x5") {
        office.setPostArea(value);
    } else {
        return false;
    }
    return true;
}

std::string APOfficeParser::keepingDecimals(std::string_view text, std::size_t digits) {
    std::size_t point = text.find('.');
    if (point == std::string_view::npos) return std::string(text);
    // With three digits and "59.91387" the point is at 2, so 2 + 1 + 3 = 6 characters stay:
    // "59.913". Shorter texts stay whole.
    return std::string(text.substr(0, std::min(text.size(), point + 1 + digits)));
}

double APOfficeParser::numberFromText(const std::string& text) { return LocationRecordValue::doubleFromText(text); }

std::string APOfficeParser::parseOpenTimeFromText(const std::string& text) {
    std::string cleaned = core::replaceAll(text, ";", "");
    // The form with a trailing blank goes first; otherwise that blank would be left at the start
    // of the new line.
    cleaned = replacingIgnoringCase(cleaned, "<br> ", "\n");
    cleaned = replacingIgnoringCase(cleaned, "<br>", "\n");
    // The notes are tried in this order, with case respected, and the first one found ends the
    // loop after a single cut. The order counts when a text holds more than one of them.
    for (const char* note : {"Sommertid", "\xC3\x98nsker", "Vil du"}) {
        std::size_t at = cleaned.find(note);
        if (at == std::string::npos) continue;
        cleaned.erase(at);
        break;
    }
    // Markup goes last, because the line breaks above are made from tags that this step would
    // remove.
    return NSStringExtension::stringByRemovingMarkup(cleaned);
}

std::string APOfficeParser::getOpentimeFromString(const std::string& text) {
    if (!core::hasPrefix(text, "Bank ")) return text;
    core::Scanner scanner(text.substr(5));
    // The number must follow the single blank directly: "Bank 7" gives "OpeningTime7", while a
    // second blank leaves the text as it is.
    scanner.setSkipsWhitespace(false);
    auto number = scanner.scanInt();
    // The range is inclusive, so "Bank 21" becomes a key and "Bank 22" is returned unchanged.
    if (!number || *number < 1 || *number > 21) return text;
    return "OpeningTime" + std::to_string(*number);
}
