#pragma once

#include <string>

#include "core/Error.h"

namespace social {

// Errors of requests and sign-in. Descriptions never hold the token, request
// addresses or parameters.
struct SocialError {
    static constexpr const char* kDomain = "social.Error";

    enum Code : long {
        NotSignedIn = 1,   // a request without a valid session
        NotJSON = 2,       // the reply did not parse
        ServiceError = 3,  // the service answered with an error object or an error status
        BadRequest = 4,    // the request could not be built (a bad address in the settings)
    };

    static core::Error make(Code code, const std::string& detail = {});
};

}  // namespace social
