#pragma once

#include <string>

#include "core/Error.h"

namespace soap {

// Errors of the runtime itself; transport failures keep the URL loading errors.
struct SoapError {
    static constexpr const char* kDomain = "soap.Error";
    // User-info key: the HTTP status, for HTTPStatus.
    static constexpr const char* kStatusCodeKey = "StatusCode";

    enum Code : long {
        NotXML = 1,                  // the reply is not well-formed XML
        NotSOAP = 2,                 // well formed, but no SOAP 1.1 envelope with a body
        AuthenticationRequired = 3,  // the server answered 401 or 407
        HTTPStatus = 4,              // another status outside 2xx, without a fault
    };

    static core::Error make(Code code, const std::string& detail = {});
};

}  // namespace soap
