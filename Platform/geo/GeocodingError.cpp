/*
 * Builds the message from a sentence for the code plus any detail in brackets, as in "The
 * geocoding service could not be reached. (status 503)".
 */
#include "geo/GeocodingError.h"

namespace geo {

core::Error GeocodingError::make(Code code, const std::string& detail) {
    std::string text;
    switch (code) {
    case Unavailable: text = "No geocoding service is set."; break;
    case Network: text = "The geocoding service could not be reached."; break;
    case NoResult: text = "No address was found for the coordinate."; break;
    case BadReply: text = "The geocoding service gave a reply that could not be read."; break;
    }
    if (!detail.empty()) text += " (" + detail + ")";
    return core::Error::make(kDomain, code, text);
}

}  // namespace geo
