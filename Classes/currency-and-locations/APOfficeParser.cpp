#include "APOfficeParser.h"

#include <cctype>

#include "VuzoRed/NSStringExtension.h"
#include "core/Log.h"
#include "core/Scanner.h"
#include "core/Substrings.h"
#include "core/Thread.h"

namespace {

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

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

bool APOfficeParser::boolByParsingData(const std::string& data) {
    xml::Parser parser(data);
    parser.setDelegate(weak_from_this());
    return parser.parse();
}

bool APOfficeParser::checkThreadStateWithParser(xml::Parser& parser) {
    if (!core::Thread::current()->isCancelled()) return true;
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

std::string APOfficeParser::parseOpenTimeFromText(const std::string& text) {
    std::string cleaned = core::replaceAll(text, ";", "");
    cleaned = replacingIgnoringCase(cleaned, "<br> ", "\n");
    cleaned = replacingIgnoringCase(cleaned, "<br>", "\n");
    for (const char* note : {"Sommertid", "\xC3\x98nsker", "Vil du"}) {
        std::size_t at = cleaned.find(note);
        if (at == std::string::npos) continue;
        cleaned.erase(at);
        break;
    }
    return NSStringExtension::stringByRemovingMarkup(cleaned);
}

std::string APOfficeParser::getOpentimeFromString(const std::string& text) {
    if (!core::hasPrefix(text, "Bank ")) return text;
    core::Scanner scanner(text.substr(5));
    scanner.setSkipsWhitespace(false);
    auto number = scanner.scanInt();
    if (!number || *number < 1 || *number > 21) return text;
    return "OpeningTime" + std::to_string(*number);
}
