#pragma once

#include <optional>
#include <string>

#include "net/URLRequest.h"
#include "oauth/Parameter.h"

namespace oauth {

// HMAC-SHA1 signing of one HTTP request. The signed parameters are the request's
// query, its form body (when the content type is application/x-www-form-urlencoded
// and the body is written that way) and the given protocol parameters ("oauth_..."),
// without any "oauth_signature" and without the protocol "realm". Escapes are signed
// as the octets they encode, UTF-8 or not.
class RequestSigner {
public:
    // "METHOD&<encoded base URI>&<encoded sorted parameters>"; nullopt when the
    // request has no URL or its query holds a malformed escape.
    static std::optional<std::string> signatureBaseString(const net::URLRequest& request,
                                                          const Parameters& protocolParameters);

    // Base64 of HMAC-SHA1 over the base string, keyed "<consumer secret>&<token secret>".
    static std::string signature(const std::string& baseString, const std::string& consumerSecret,
                                 const std::string& tokenSecret);

    // Signs and sets the "Authorization: OAuth ..." header, replacing any earlier one.
    // The header lists the protocol parameters in their given order with
    // "oauth_signature" after "oauth_signature_method"; parameters with an empty value
    // are left out of the header and the signature. Answers false (request untouched)
    // when the base string cannot be made.
    static bool sign(net::URLRequest& request, const Parameters& protocolParameters,
                     const std::string& consumerSecret, const std::string& tokenSecret);

    // The pieces of the base string, for the provider side and tests.
    static std::string baseStringURI(const core::URL& url);
    static std::string normalizedParameters(Parameters parameters);
};

}  // namespace oauth
