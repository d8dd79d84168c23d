/*
 * Turns a request into an OAuth Authorization header. sign() gets the canonical text from
 * signatureBaseString(), which joins the method, the bare URI and the sorted parameters of query,
 * form body and protocol list. signature() runs a keyed hash over that text, and the header is
 * written from the same filtered protocol list. The server rebuilds the text from what it
 * receives, so URL, method, content type and form body must be final before sign() is called.
 */
#include "oauth/RequestSigner.h"

#include <algorithm>
#include <cctype>

#include "core/Base64.h"
#include "core/Digest.h"
#include "oauth/FormEncoding.h"

namespace oauth {

namespace {

std::string lowercase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isFormBody(const net::URLRequest& request) {
    auto type = request.valueForHTTPHeaderField("Content-Type");
    if (!type) return false;
    // Cuts off anything after ";", so "application/x-www-form-urlencoded; charset=utf-8" still
    // counts as a form.
    std::string mediaType = lowercase(type->substr(0, type->find(';')));
    mediaType.erase(std::remove(mediaType.begin(), mediaType.end(), ' '), mediaType.end());
    return mediaType == "application/x-www-form-urlencoded";
}

// Form encoding writes a blank as "+" and every other byte outside visible ASCII as "%XX".
bool isVisibleASCII(std::string_view text) {
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or not below
    // 0x7F.
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// Filters the protocol parameters for both the base string and the header, so the two agree on
// what was signed. Query and body parameters do not pass through it, so an empty "a=" in the query
// is signed.
bool isSigned(const Parameter& parameter) {
    return parameter.name != "oauth_signature" && parameter.name != "realm" && !parameter.value.empty();
}

Parameters signedProtocolParameters(const Parameters& protocolParameters) {
    Parameters kept;
    std::copy_if(protocolParameters.begin(), protocolParameters.end(), std::back_inserter(kept), isSigned);
    return kept;
}

// A body that is not properly form-encoded is not made of parameters and is not signed.
std::optional<Parameters> bodyParameters(const net::URLRequest& request) {
    if (!isFormBody(request)) return std::nullopt;
    const auto& body = request.body();
    std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    if (!isVisibleASCII(text)) return std::nullopt;
    return decodeFormOctets(text);
}

// Query and form body parameters as the octets they encode; an "oauth_signature" among
// them is never signed. nullopt when the query cannot be decoded.
std::optional<Parameters> requestParameters(const net::URLRequest& request) {
    Parameters parameters;
    // The URL is read unchecked here; signatureBaseString() has already made sure there is one.
    if (auto query = request.url()->query()) {
        auto decoded = decodeFormOctets(*query);
        if (!decoded) return std::nullopt;
        parameters = std::move(*decoded);
    }
    if (auto body = bodyParameters(request)) parameters.insert(parameters.end(), body->begin(), body->end());
    std::erase_if(parameters, [](const Parameter& p) { return p.name == "oauth_signature"; });
    return parameters;
}

}  // namespace

std::string RequestSigner::baseStringURI(const core::URL& url) {
    std::string scheme = url.scheme();
    std::string uri = scheme + "://" + lowercase(url.host());
    if (auto port = url.port()) {
        // "https" on port 443 gives no port in the text, while "https" on 8080 gives ":8080" and
        // "http" on 443 gives ":443".
        bool standard = (scheme == "http" && *port == 80) || (scheme == "https" && *port == 443);
        if (!standard) uri += ":" + std::to_string(*port);
    }
    std::string path = url.percentEncodedPath();
    return uri + (path.empty() ? "/" : path);
}

std::string RequestSigner::normalizedParameters(Parameters parameters) {
    // Encoding comes before sorting because the order is that of the encoded text: "[" sorts after
    // "A", but its encoded form "%5B" sorts before it.
    for (auto& parameter : parameters) {
        parameter.name = percentEncode(parameter.name);
        parameter.value = percentEncode(parameter.value);
    }
    std::sort(parameters.begin(), parameters.end(), [](const Parameter& a, const Parameter& b) {
        // Equal names are ordered by value, so "a=2" and "a=1" come out as "a=1&a=2" however they
        // were sent.
        return a.name != b.name ? a.name < b.name : a.value < b.value;
    });
    std::string text;
    for (const auto& parameter : parameters) {
        if (!text.empty()) text += '&';
        text += parameter.name + '=' + parameter.value;
    }
    return text;
}

std::optional<std::string> RequestSigner::signatureBaseString(const net::URLRequest& request,
                                                              const Parameters& protocolParameters) {
    if (!request.url()) return std::nullopt;
    auto parameters = requestParameters(request);
    if (!parameters) return std::nullopt;
    Parameters protocol = signedProtocolParameters(protocolParameters);
    parameters->insert(parameters->end(), protocol.begin(), protocol.end());
    // The parameters are encoded a second time as one block: a blank in a value is "%20" by now
    // and becomes "%2520", and each "&" between pairs becomes "%26", distinct from the two that
    // divide the parts.
    return request.methodName() + '&' + percentEncode(baseStringURI(*request.url())) + '&' +
           percentEncode(normalizedParameters(std::move(*parameters)));
}

std::string RequestSigner::signature(const std::string& baseString, const std::string& consumerSecret,
                                     const std::string& tokenSecret) {
    // The "&" stays even when the token secret is empty, so in leg 1 a consumer secret "cs" gives
    // the key "cs&".
    std::string key = percentEncode(consumerSecret) + '&' + percentEncode(tokenSecret);
    return core::base64Encode(core::hmacSHA1(key, baseString));
}

bool RequestSigner::sign(net::URLRequest& request, const Parameters& protocolParameters,
                         const std::string& consumerSecret, const std::string& tokenSecret) {
    auto baseString = signatureBaseString(request, protocolParameters);
    if (!baseString) return false;
    std::string signatureText = signature(*baseString, consumerSecret, tokenSecret);

    Parameters headerParameters = signedProtocolParameters(protocolParameters);
    auto method = std::find_if(headerParameters.begin(), headerParameters.end(),
                               [](const Parameter& p) { return p.name == "oauth_signature_method"; });
    // The signature joins the list only now, since the base string cannot contain it. Without a
    // method parameter it goes last, as the end iterator must not be advanced.
    headerParameters.insert(method == headerParameters.end() ? method : method + 1,
                            {"oauth_signature", signatureText});
    std::string header = "OAuth ";
    for (size_t i = 0; i < headerParameters.size(); ++i) {
        if (i > 0) header += ", ";
        // Base64 text can hold "+", "/" and "=", so the signature is encoded like the other values
        // and a final "=" is sent as "%3D".
        header += percentEncode(headerParameters[i].name) + "=\"" + percentEncode(headerParameters[i].value) + '"';
    }
    request.setValueForHTTPHeaderField(header, "Authorization");
    return true;
}

}  // namespace oauth
