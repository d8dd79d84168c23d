/*
 * Builds the errors of sign-in and requests from a fixed sentence for each code.
 */
#include "social/SocialError.h"

namespace social {

core::Error SocialError::make(Code code, const std::string& detail) {
    std::string text;
    switch (code) {
    case NotSignedIn: text = "Not signed in"; break;
    case NotJSON: text = "The reply is not JSON"; break;
    case ServiceError: text = "The service reported an error"; break;
    case BadRequest: text = "The request could not be made"; break;
    }
    // ServiceError with detail "busy" reads "The service reported an error: busy".
    if (!detail.empty()) text += ": " + detail;
    return core::Error(kDomain, code, {{core::Error::kLocalizedDescriptionKey, text}});
}

}  // namespace social
