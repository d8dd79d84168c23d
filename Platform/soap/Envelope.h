#pragma once

#include <string>

#include "soap/Parameter.h"

namespace soap {

// The request body of a SOAP 1.1 call: the XML declaration, soap:Envelope declaring
// the xsi, xsd and soap prefixes and the service's default namespace, soap:Body and
// the operation element with the parameters in their given order. No white space is
// added between elements.
class Envelope {
public:
    static constexpr const char* kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
    static constexpr const char* kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
    static constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

    static std::string make(const std::string& serviceNamespace, const std::string& operation,
                            const Parameters& parameters);
};

}  // namespace soap
