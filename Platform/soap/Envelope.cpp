/*
 * Builds the request text by joining strings, without an XML library. Well-formed output therefore
 * rests on checked element names, escaped text, and callers passing sound XML for Element
 * parameters.
 */
#include "soap/Envelope.h"

#include "core/Assert.h"
#include "soap/XMLText.h"

namespace soap {

namespace {

std::string parameterElement(const Parameter& parameter) {
    SOLVRA_ASSERT(isElementName(parameter.name), "not an element name");
    switch (parameter.kind) {
    case Parameter::Kind::Text: return textElement(parameter.name, parameter.value);
    case Parameter::Kind::Nil: return "<" + parameter.name + " xsi:nil=\"true\"/>";
    // The value goes in unescaped, because it is already markup; escaping it would turn the child
    // elements into plain text.
    case Parameter::Kind::Element: return "<" + parameter.name + ">" + parameter.value + "</" + parameter.name + ">";
    }
    return {};
}

}  // namespace

std::string Envelope::make(const std::string& serviceNamespace, const std::string& operation,
                           const Parameters& parameters) {
    SOLVRA_ASSERT(isElementName(operation), "not an operation name");
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    // The service namespace is escaped because it lands inside a double-quoted attribute, where a
    // quote or ampersand would break the envelope.
    body += std::string("<soap:Envelope xmlns:xsi=\"") + kSchemaInstanceNamespace + "\" xmlns:xsd=\"" +
            kSchemaNamespace + "\" xmlns:soap=\"" + kEnvelopeNamespace + "\" xmlns=\"" +
            escapeText(serviceNamespace) + "\">";
    body += "<soap:Body><" + operation + ">";
    for (const auto& parameter : parameters) body += parameterElement(parameter);
    body += "</" + operation + "></soap:Body></soap:Envelope>";
    return body;
}

}  // namespace soap
