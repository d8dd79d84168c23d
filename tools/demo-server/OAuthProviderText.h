#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace demo {

// The texts of OAuth 1.0a as a provider reads and writes them, kept apart from the app's
// client so that a provider checks the client's signatures with code of its own.
namespace oauthtext {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Percent-encoding of everything but the unreserved characters (RFC 3986).
std::string encode(const std::string& text);
std::optional<std::string> decode(const std::string& text, bool plusIsSpace);
// "a=1&b=2" (a query, a form body, a token reply); nullopt for a malformed escape.
std::optional<Pairs> decodeForm(const std::string& text);
std::string encodeForm(const Pairs& pairs);
// `OAuth a="1", b="2"`: the parameters, values decoded; nullopt for any other form.
std::optional<Pairs> parseAuthorization(const std::string& header);
// "METHOD&<encoded URI>&<encoded sorted parameters>".
std::string baseString(const std::string& method, const std::string& uri, Pairs parameters);
// Base64 of HMAC-SHA1 over the base string with "<consumer secret>&<token secret>".
std::string signature(const std::string& baseString, const std::string& consumerSecret,
                      const std::string& tokenSecret);

}  // namespace oauthtext
}  // namespace demo
