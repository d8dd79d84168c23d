/*
 * Plays a bank's balance service behind an OAuth 1.0 login, with fixed accounts and transactions.
 * A client gets a request token, the user logs in on a web page, which ties a verifier to that
 * token, and the client trades both for an access token that opens the service paths. answer() is
 * the entry for all of this: it takes the lock, checks the signature where one is due and hands
 * over to the step's method. The tokens, used nonces and refusal reasons are shared state, which
 * the private methods touch without locking themselves.
 */
#include "demo-server/DemoQuickBalance.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <optional>

#include "core/Digest.h"
#include "core/Random.h"
#include "demo-server/HtmlText.h"
#include "demo-server/OAuthProviderText.h"

namespace demo {

namespace {

using namespace oauthtext;

// Twelve random bytes give 24 hex digits after the prefix; the prefix tells the kinds of token,
// secret and verifier apart.
std::string fresh(const char* prefix) { return prefix + core::hexString(core::randomBytes(12)); }

// Expects finished JSON text and does not escape or check it.
loopback::Reply json(const std::string& body) {
    loopback::Reply reply = loopback::Reply::text(body);
    reply.contentType = "application/json";
    reply.headers.push_back({"Cache-Control", "no-store"});
    return reply;
}

// The body goes into the page as it is, so callers must escape what came from a request.
loopback::Reply html(int status, const std::string& body) {
    loopback::Reply reply = loopback::Reply::text(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
        "<title>Hurtigsaldo</title><style>body{font-family:sans-serif;margin:1.5em;color:#222}"
        "input{display:block;width:90%;font-size:1.1em;margin:.3em 0 1em;padding:.4em}"
        "button{font-size:1.1em;padding:.6em 1.4em;background:#e46918;color:#fff;border:0;border-radius:6px}"
        "</style></head><body>" +
            body + "</body></html>\n",
        status);
    reply.contentType = "text/html; charset=utf-8";
    reply.headers.push_back({"Cache-Control", "no-store"});
    return reply;
}

// The amounts are texts that service() copies into the JSON without quotes, so each must be a
// valid JSON number; this keeps decimals such as "150200.00" exactly as written.
struct DemoAccount {
    const char* id;
    const char* name;
    const char* currency;
    bool owner;
    const char* balance;
    const char* balanceNOK;
    const char* credit;
    const char* debet;
};

const DemoAccount kAccounts[] = {
    {"12345678903", "Brukskonto", "NOK", true, "24531.75", "24531.75", "32150.00", "18712.40"},
    {"12345678911", "Sparekonto", "NOK", true, "150200.00", "150200.00", "5000.00", "0"},
    {"12345678938", "Felleskonto", "NOK", false, "8340.10", "8340.10", "12000.00", "9876.55"},
    {"12345678946", "Valutakonto", "EUR", true, "1250.40", "14380.96", "0", "120.00"},
};

struct DemoTransaction {
    const char* text;
    // Counted back from the time given to answer(), so the list looks recent whenever the demo
    // runs.
    int daysAgo;
    const char* amount;
};

// Newest first, and the same list for every known account, since service() does not filter it.
const DemoTransaction kTransactions[] = {
    {"Rema 1000 Grünerløkka", 0, "-312.40"}, {"Vipps Kari Nordmann", 1, "250.00"},
    {"Ruter billett", 1, "-39.00"},          {"Lønn", 3, "32150.00"},
    {"Husleie", 4, "-9800.00"},              {"Kiwi Majorstuen", 5, "-187.90"},
    {"Strøm", 8, "-1123.55"},                {"Apotek 1", 10, "-89.00"},
    {"Overføring sparekonto", 12, "-5000.00"}, {"Narvesen", 14, "-54.00"},
};

// Points into the fixed table, so the result stays valid; null for an unknown number.
const DemoAccount* accountWithID(const std::string& id) {
    for (const auto& account : kAccounts)
        if (id == account.id) return &account;
    return nullptr;
}

}  // namespace

DemoQuickBalance::DemoQuickBalance(std::string consumerKey, std::string consumerSecret)
    : consumerKey_(std::move(consumerKey)), consumerSecret_(std::move(consumerSecret)) {}

bool DemoQuickBalance::handles(const std::string& path) {
    return path.rfind(kOAuthPrefix, 0) == 0 || path.rfind(kServicePrefix, 0) == 0;
}

// Returns a copy made under the lock, so the caller can read it while other requests add reasons.
std::vector<std::string> DemoQuickBalance::rejections() const {
    std::lock_guard lock(mutex_);
    return rejections_;
}

// Needs the lock that answer() holds, since it changes the list. The reason is kept for
// rejections() and may differ from the body the client sees.
loopback::Reply DemoQuickBalance::refuse(int status, const std::string& body, const std::string& reason) {
    rejections_.push_back(reason);
    return loopback::Reply::text(body, status);
}

// Checks the signature by computing it again from the request. On success protocol holds the
// header's parameters and tokenSecret the secret of the token used; on failure reason says which
// check stopped it. The cheap checks come first, and the token must be looked up before the
// signature, because its secret is part of the signing key.
bool DemoQuickBalance::verify(const httplib::Request& request, const std::string& host,
                              std::map<std::string, std::string>& protocol, std::string& tokenSecret,
                              std::string& reason) {
    auto headerPairs = parseAuthorization(request.get_header_value("Authorization"));
    // The comma operator sets the reason and then yields false; the refusals below use the same
    // form.
    if (!headerPairs) return reason = "missing_or_malformed_header", false;
    Pairs parameters;
    if (std::size_t question = request.target.find('?'); question != std::string::npos) {
        auto query = decodeForm(request.target.substr(question + 1));
        if (!query) return reason = "malformed_query", false;
        parameters = *query;
    }
    std::string signature;
    for (const auto& [name, value] : *headerPairs) {
        // A repeated name is refused, as the map could hold only one of the two values while both
        // would count in the signature.
        if (protocol.count(name)) return reason = "repeated_parameter_" + name, false;
        protocol[name] = value;
        if (name == "oauth_signature") signature = value;
        else if (name != "realm") parameters.emplace_back(name, value);
    }
    if (consumerSecret_.empty()) return reason = "no_consumer_secret_set", false;
    if (protocol["oauth_consumer_key"] != consumerKey_) return reason = "consumer_key_unknown", false;
    if (protocol["oauth_signature_method"] != "HMAC-SHA1") return reason = "signature_method_rejected", false;
    const std::string& nonce = protocol["oauth_nonce"];
    const std::string& timestamp = protocol["oauth_timestamp"];
    // all_of is true for an empty text, hence the separate test.
    if (timestamp.empty() || !std::all_of(timestamp.begin(), timestamp.end(), ::isdigit))
        return reason = "timestamp_refused", false;
    // insert both tests and records the pair. It is used up here, before the signature check, so a
    // retry after a later refusal needs a new nonce or timestamp.
    if (nonce.empty() || !seenNonces_.insert(timestamp + ":" + nonce).second) return reason = "nonce_used", false;
    tokenSecret.clear();
    // count comes before the lookup with [], which would add an empty token to a request that has
    // none. Without a token the secret stays empty, as when asking for a request token.
    if (protocol.count("oauth_token")) {
        const std::string& token = protocol["oauth_token"];
        // Both kinds of token are accepted here, so each caller has to check that it got the kind
        // it needs.
        if (auto it = requestTokens_.find(token); it != requestTokens_.end()) tokenSecret = it->second.secret;
        else if (auto access = accessTokens_.find(token); access != accessTokens_.end()) tokenSecret = access->second;
        else return reason = "token_rejected", false;
    }
    std::string lowerHost = host;
    std::transform(lowerHost.begin(), lowerHost.end(), lowerHost.begin(), ::tolower);
    std::string hostHeader = request.get_header_value("Host");
    std::transform(hostHeader.begin(), hostHeader.end(), hostHeader.begin(), ::tolower);
    // The client signed the address it called, so its Host header wins over the host passed in.
    std::string authority = hostHeader.empty() ? lowerHost : hostHeader;
    // OAuth leaves the default port out of the signed address: "localhost:443" becomes
    // "localhost", while "localhost:8443" keeps its port.
    if (authority.size() > 4 && authority.ends_with(":443")) authority.resize(authority.size() - 4);
    // The path stands without its query, whose parameters are already in the list.
    std::string uri = "https://" + authority + request.path;
    // The full name is needed because the local variable signature hides the function.
    std::string expected = demo::oauthtext::signature(baseString(request.method, uri, parameters), consumerSecret_, tokenSecret);
    if (signature != expected) return reason = "signature_invalid", false;
    return true;
}

loopback::Reply DemoQuickBalance::answer(const httplib::Request& request, const std::string& host, long long now) {
    std::lock_guard lock(mutex_);
    const std::string& path = request.path;
    // Handled before verify(), as a browser showing or sending the login form brings no OAuth
    // header.
    if (path == std::string(kOAuthPrefix) + "getAuthenticatedVerifier") {
        return request.method == "POST" ? logIn(request) : authorizePage(request);
    }
    std::map<std::string, std::string> protocol;
    std::string tokenSecret, reason;
    // Runs once for all remaining paths, since a second call would find the nonce already used.
    // The result is judged per path, because the refusals differ in status and body.
    bool signedWell = verify(request, host, protocol, tokenSecret, reason);
    if (path == std::string(kOAuthPrefix) + "getRequestToken") {
        if (!signedWell) return refuse(401, "oauth_problem=" + reason, reason);
        return requestToken(protocol);
    }
    if (path == std::string(kOAuthPrefix) + "getAccessToken") {
        if (!signedWell) return refuse(401, "oauth_problem=" + reason, reason);
        return accessToken(protocol);
    }
    if (path.rfind(kServicePrefix, 0) == 0) {
        if (!signedWell) {
            // An unknown token gives 403, other signature failures 401.
            if (reason == "token_rejected") return refuse(403, "Error 403: Forbidden/8", reason);
            return refuse(401, "{\"status\": 401}", reason);
        }
        // A request token can sign correctly too, but it opens no account data. A request without
        // a token ends here as well, since [] gives an empty name.
        if (!accessTokens_.count(protocol["oauth_token"])) return refuse(403, "Error 403: Forbidden/8", "not_an_access_token");
        return service(path, now);
    }
    return loopback::Reply::text("Not in the demo: " + path + "\n", 404);
}

// First step of the login. The verifier starts empty, which marks a token that nobody has logged
// in with yet.
loopback::Reply DemoQuickBalance::requestToken(const std::map<std::string, std::string>& protocol) {
    auto callback = protocol.find("oauth_callback");
    if (callback == protocol.end() || callback->second.empty())
        return refuse(401, "oauth_problem=parameter_absent_oauth_callback", "no_callback");
    if (protocol.count("oauth_token")) return refuse(401, "oauth_problem=token_not_expected", "token_not_expected");
    std::string token = fresh("rt-");
    std::string secret = fresh("rs-");
    requestTokens_[token] = RequestToken{secret, callback->second, ""};
    loopback::Reply reply = loopback::Reply::text(
        encodeForm({{"oauth_token", token}, {"oauth_token_secret", secret}, {"oauth_callback_confirmed", "true"}}));
    reply.contentType = "application/x-www-form-urlencoded";
    return reply;
}

// The token travels through the form as a hidden field, so that logIn() can find the same entry.
// The device name and token come from the query and are therefore escaped.
loopback::Reply DemoQuickBalance::authorizePage(const httplib::Request& request) {
    std::string token = request.get_param_value("oauth_token");
    if (!requestTokens_.count(token))
        return html(400, "<h1>Ukjent innlogging</h1><p>Start aktiveringen av hurtigsaldo i appen på nytt.</p>");
    std::string device = request.get_param_value("friendlyname");
    return html(200, "<h1>Aktiver hurtigsaldo</h1><p>Logg inn for å se saldoen på <b>" + escapedHTML(device) +
                         "</b> uten å åpne nettbanken.</p>"
                         "<form method=\"post\" action=\"" + std::string(kOAuthPrefix) + "getAuthenticatedVerifier\">"
                         "<input type=\"hidden\" name=\"oauth_token\" value=\"" + escapedHTML(token) + "\">"
                         "<label for=\"userid\">Brukernavn</label><input id=\"userid\" name=\"userid\" autocomplete=\"off\">"
                         "<label for=\"password\">Passord</label><input id=\"password\" name=\"password\" type=\"password\">"
                         "<button id=\"login\" type=\"submit\">Logg inn</button></form>"
                         "<p>Demo: brukernavn <b>demo</b>, et hvilket som helst passord.</p>");
}

loopback::Reply DemoQuickBalance::logIn(const httplib::Request& request) {
    // A body that cannot be decoded counts as an empty form, which ends in the page for an unknown
    // login. If a field is repeated, the last one wins.
    auto fields = decodeForm(request.body).value_or(Pairs{});
    std::string token, user, password;
    for (const auto& [name, value] : fields) {
        if (name == "oauth_token") token = value;
        if (name == "userid") user = value;
        if (name == "password") password = value;
    }
    auto it = requestTokens_.find(token);
    if (it == requestTokens_.end())
        return html(400, "<h1>Ukjent innlogging</h1><p>Start aktiveringen av hurtigsaldo i appen på nytt.</p>");
    // The request token is kept after a wrong login, so the link can open the form again with it.
    if (user != kDemoUser || password.empty())
        return html(401, "<h1>Feil brukernavn eller passord</h1><p><a href=\"" + std::string(kOAuthPrefix) +
                             "getAuthenticatedVerifier?oauth_token=" + encode(token) + "\">Prøv igjen</a></p>");
    // Logging in again with the same token replaces the verifier, and the former one no longer
    // works.
    it->second.verifier = fresh("v-");
    const std::string& callback = it->second.callback;
    // A callback with a query of its own is extended: "app:done" gets "?oauth_token=...", but
    // "app:done?x=1" gets "&oauth_token=...".
    char separator = callback.find('?') == std::string::npos ? '?' : '&';
    const std::string back =
        callback + separator + encodeForm({{"oauth_token", token}, {"oauth_verifier", it->second.verifier}});
    // Back to the app's callback, as an OAuth provider hands over.
    loopback::Reply reply = loopback::Reply::redirect(back, 302);
    reply.headers.push_back({"Cache-Control", "no-store"});
    return reply;
}

loopback::Reply DemoQuickBalance::accessToken(const std::map<std::string, std::string>& protocol) {
    auto it = requestTokens_.find(protocol.at("oauth_token"));
    if (it == requestTokens_.end()) return refuse(401, "oauth_problem=token_rejected", "token_rejected");
    auto verifier = protocol.find("oauth_verifier");
    // The empty test matters: without it, an empty oauth_verifier would match a token before the
    // user has logged in.
    if (it->second.verifier.empty() || verifier == protocol.end() || verifier->second != it->second.verifier)
        return refuse(401, "oauth_problem=verifier_invalid", "verifier_invalid");
    // A request token can be traded only once. It is erased after the last use of the iterator,
    // and verify() then rejects it as unknown.
    requestTokens_.erase(it);
    std::string token = fresh("at-");
    std::string secret = fresh("as-");
    accessTokens_[token] = secret;
    loopback::Reply reply = loopback::Reply::text(encodeForm({{"oauth_token", token}, {"oauth_token_secret", secret}}));
    reply.contentType = "application/x-www-form-urlencoded";
    return reply;
}

// Relies on answer() having checked the prefix and the access token. Unknown accounts and paths
// are reported by a status inside the JSON, not by the reply's own status.
loopback::Reply DemoQuickBalance::service(const std::string& path, long long now) const {
    const std::string rest = path.substr(std::string(kServicePrefix).size());
    if (rest == "accounts") {
        std::string list;
        for (const auto& account : kAccounts) {
            if (!list.empty()) list += ",";
            list += std::string("{\"id\":\"") + account.id + "\",\"name\":\"" + account.name + "\",\"currency\":\"" +
                    account.currency + "\",\"accountOwner\":" + (account.owner ? "1" : "0") + "}";
        }
        return json("{\"accountList\":[" + list + "]}");
    }
    if (rest == "einvoicecounter") return json("{\"value\":2}");
    const std::string sums = "transactionsumbalance/";
    if (rest.rfind(sums, 0) == 0) {
        // Takes the number up to the next slash: in "transactionsumbalance/12345678903/x" it
        // starts at 22 and the slash is at 33, so 11 characters. Without a slash the length
        // becomes huge and substr takes the rest.
        const DemoAccount* account = accountWithID(rest.substr(sums.size(), rest.find('/', sums.size()) - sums.size()));
        if (!account) return json("{\"status\":404}");
        return json(std::string("{\"transactionSum\":{\"credit\":") + account->credit + ",\"debet\":" + account->debet +
                    "},\"balance\":{\"balance\":" + account->balance + ",\"balanceNOK\":" + account->balanceNOK + "}}");
    }
    const std::string transactions = "transactions/";
    if (rest.rfind(transactions, 0) == 0) {
        // Unlike above, the whole rest must be the account number, so a further path part makes it
        // unknown.
        if (!accountWithID(rest.substr(transactions.size()))) return json("{\"status\":404}");
        std::string list;
        for (const auto& entry : kTransactions) {
            if (!list.empty()) list += ",";
            // From seconds to milliseconds: with now at 1700000000, an entry one day old gives
            // 1699913600000.
            long long millis = (now - entry.daysAgo * 86400LL) * 1000LL;
            list += std::string("{\"shortDescription\":\"") + entry.text + "\",\"accountingDate\":" +
                    std::to_string(millis) + ",\"amount\":" + entry.amount + "}";
        }
        return json("{\"transactionList\":[" + list + "]}");
    }
    return json("{\"status\":404}");
}

}  // namespace demo
