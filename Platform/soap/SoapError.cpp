/*
 * Builds runtime errors whose description joins a fixed sentence for the code with an optional
 * detail.
 */
#include "soap/SoapError.h"

namespace soap {

core::Error SoapError::make(Code code, const std::string& detail) {
    std::string text;
    switch (code) {
    case NotXML: text = "The reply is not XML"; break;
    case NotSOAP: text = "The reply is not a SOAP envelope"; break;
    case AuthenticationRequired: text = "The service asked for authentication"; break;
    case HTTPStatus: text = "The service answered with an HTTP error"; break;
    }
    if (!detail.empty()) text += " (" + detail + ")";
    return core::Error(kDomain, code, {{core::Error::kLocalizedDescriptionKey, text}});
}

}  // namespace soap
