/*
 * Parses the reply and sorts it into fault, error or result by XPath queries. The fault query runs
 * first, so a fault wins over any result.
 */
#include "soap/ReplyReader.h"

#include "soap/Envelope.h"
#include "soap/SoapError.h"
#include "xml/Document.h"

namespace soap {

namespace {

constexpr const char* kPrefix = "soapenv";

std::string childText(const xml::Node& fault, const char* localName) {
    // Matches by local name, so the child is found with or without a namespace. A missing child
    // gives an empty string.
    auto child = fault.first(std::string("*[local-name()='") + localName + "']");
    return child ? child->text() : std::string();
}

}  // namespace

Reply ReplyReader::read(std::string_view bytes) {
    if (bytes.empty()) return Reply::withError(SoapError::make(SoapError::NotXML, "empty body"));
    auto parsed = xml::Document::parse(bytes);
    if (!parsed.document) {
        std::string detail = parsed.error ? "line " + std::to_string(parsed.error->line) : std::string();
        return Reply::withError(SoapError::make(SoapError::NotXML, detail));
    }
    auto& document = *parsed.document;
    // The prefix exists only for the queries below, which spell it out and must change together
    // with kPrefix.
    document.registerNamespace(kPrefix, Envelope::kEnvelopeNamespace);

    if (auto fault = document.first("//soapenv:Fault"))
        return Reply::withFault({childText(*fault, "faultcode"), childText(*fault, "faultstring")});

    auto body = document.first("/soapenv:Envelope/soapenv:Body");
    if (!body) return Reply::withError(SoapError::make(SoapError::NotSOAP));
    auto responses = body->children();
    // An empty body is a valid reply without a result, not an error.
    if (responses.empty()) return Reply::withResult(std::nullopt);
    auto results = responses.front().children();
    if (results.empty()) return Reply::withResult(std::nullopt);
    // Further result elements are ignored.
    return Reply::withResult(results.front());
}

}  // namespace soap
