/*
 * Builds the errors of URL loading: a code picks the sentence, and make() packs it with the
 * optional detail and failing URL into a core::Error.
 */
#include "net/URLError.h"

namespace net {

std::string URLError::describe(Code code) {
    switch (code) {
    case Cancelled: return "The request was cancelled.";
    case BadURL: return "The URL is not valid.";
    case TimedOut: return "The request timed out.";
    case UnsupportedURL: return "The URL's scheme is not supported.";
    case CannotFindHost: return "A server with the specified host name could not be found.";
    case CannotConnectToHost: return "Could not connect to the server.";
    case NetworkConnectionLost: return "The network connection was lost.";
    case TooManyRedirects: return "Too many redirects.";
    case BadServerResponse: return "The server's response could not be read.";
    case CannotDecodeContentData: return "The response's content encoding could not be decoded.";
    case SecureConnectionFailed: return "A secure connection to the server could not be made.";
    // Leaves the switch for the general sentence below, which a value outside the enum also gets.
    case Unknown: break;
    }
    return "The request failed.";
}

core::Error URLError::make(Code code, const std::string& failingURL, const std::string& detail) {
    std::string description = describe(code);
    // The detail follows the sentence in brackets: TimedOut with "30 s" reads "The request timed
    // out. (30 s)".
    if (!detail.empty()) description += " (" + detail + ")";
    core::Value::Dictionary userInfo{{core::Error::kLocalizedDescriptionKey, core::Value(description)}};
    // Without a URL the key is left out, so readers must expect it to be absent.
    if (!failingURL.empty()) userInfo.emplace(kFailingURLKey, core::Value(failingURL));
    return core::Error(kDomain, code, std::move(userInfo));
}

}  // namespace net
