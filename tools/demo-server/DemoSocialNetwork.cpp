/*
 * Checks a sign-in request against the app's id and return address, both fixed at construction,
 * and answers with a page whose link carries a new token back to the app. Nothing is stored
 * between requests.
 */
#include "demo-server/DemoSocialNetwork.h"

#include "core/Digest.h"
#include "core/Random.h"
#include "demo-server/HtmlText.h"
#include "core/PercentEscaping.h"

namespace demo {

namespace {

// The body is taken as markup, so callers escape what they put in it.
loopback::Reply html(int status, const std::string& body) {
    loopback::Reply reply = loopback::Reply::text(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
        "<title>Logg inn</title><style>body{font-family:sans-serif;margin:2em;color:#1c1e21}"
        "a.button{display:inline-block;padding:.8em 1.4em;background:#3b5998;color:#fff;border-radius:6px;"
        "text-decoration:none;font-weight:bold}</style></head><body>" +
            body + "</body></html>\n",
        status);
    reply.contentType = "text/html; charset=utf-8";
    // A page with a token in its link must not be kept anywhere.
    reply.headers.push_back({"Cache-Control", "no-store"});
    return reply;
}

}  // namespace

DemoSocialNetwork::DemoSocialNetwork(const DemoSettings& settings)
    : appId_(settings.text(kAppIdSetting).value_or("")), returnURI_("fb" + appId_ + "://authorize") {}

std::string DemoSocialNetwork::returnAddress(const std::string& token, const std::string& state) const {
    // Escaping keeps an & or = in the state from splitting the parameters. expires_in is 5184000.
    return returnURI_ + "#access_token=" + core::addPercentEscapes(token, core::PercentEscapeSet::IllegalAndReserved) + "&expires_in=" + std::to_string(kTokenLifetime) +
           "&state=" + core::addPercentEscapes(state, core::PercentEscapeSet::IllegalAndReserved);
}

loopback::Reply DemoSocialNetwork::signInPage(const std::string& clientId, const std::string& redirectURI,
                                              const std::string& state) const {
    // The empty id is tested first, as an empty client_id would otherwise match it.
    if (appId_.empty() || clientId != appId_ || redirectURI != returnURI_ || state.empty())
        return html(400, "<h1>Ukjent app</h1><p>Innloggingen kom ikke fra appen.</p>");
    // 16 bytes give 32 hex digits.
    const std::string token = "demo-" + core::hexString(core::randomBytes(16));
    // The address holds & characters, which have to be escaped inside href.
    return html(200, "<h1>Logg inn</h1><p>Appen ber om navnene og bildene til vennene dine.</p>"
                     "<p>Du logges inn som <b>Demo Bruker</b>.</p><p><a class=\"button\" id=\"allow\" href=\"" +
                         escapedHTML(returnAddress(token, state)) + "\">Fortsett som Demo</a></p>");
}

}  // namespace demo
