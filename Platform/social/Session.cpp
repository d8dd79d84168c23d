/*
 * Signs a user in through a browser dialog, keeps the resulting token in memory and in one
 * keychain item, and sends queries that carry it. authorize() remembers a random state and opens
 * the dialog; handleOpenURL() later checks the returned address against that state and passes the
 * token to acceptToken(), which sets and saves it. Both request builders end in send(), which
 * checks the session and adds the token before the request starts. The constructor restores a kept
 * token, so a session can be valid without authorize() having run.
 */
#include "social/Session.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "core/MainThread.h"
#include "core/Digest.h"
#include "core/JSON.h"
#include "core/Log.h"
#include "core/Random.h"
#include "oauth/FormEncoding.h"
#include "social/SocialError.h"

// POSIX leaves this declaration to the program; openInDesktopBrowser() passes it on so the child
// inherits the environment.
extern char** environ;

namespace social {

namespace {

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    // The comma depends on the text so far, so {"a", "b"} gives "a,b" and a leading empty item
    // leaves no stray comma.
    for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}

// Equal texts, compared in time that does not depend on where they differ.
bool sameSecret(const std::string& a, const std::string& b) {
    // The loop reads both texts at the same indices, so the lengths must match first.
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // Differing bytes leave bits set that later equal bytes cannot clear, so the loop needs no
    // early exit.
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::string parameterText(const core::Value& value) {
    if (const auto* text = value.asString()) return *text;
    if (const auto* number = value.numberText()) return *number;
    if (auto integer = value.asInt64()) return std::to_string(*integer);
    if (auto flag = value.asBool()) return *flag ? "true" : "false";
    // A value with no plain form, such as an array or dictionary, is sent as JSON text, or as
    // empty text if writing fails.
    return core::JSON::write(value).valueOr("");
}

oauth::Parameters formParameters(const core::Value::Dictionary& parameters) {
    oauth::Parameters form;
    for (const auto& [name, value] : parameters) form.push_back({name, parameterText(value)});
    return form;
}

std::string withTrailingSlash(std::string text) {
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

}  // namespace

Session::Session(SessionSettings settings, std::shared_ptr<security::Keychain> keychain, BrowserOpener opener)
    : settings_(std::move(settings)), keychain_(std::move(keychain)), opener_(std::move(opener)) {
    loadFromKeychain();
}

// Changes memory only. acceptToken() and logout() update the keychain themselves; a token set
// directly from outside is not saved.
void Session::setAccessToken(std::string token, std::optional<core::Date> expirationDate) {
    accessToken_ = std::move(token);
    expirationDate_ = expirationDate;
}

bool Session::isSessionValid() const {
    // A token whose expiry equals the current time already counts as expired.
    return !accessToken_.empty() && (!expirationDate_ || *expirationDate_ > core::Date::now());
}

bool Session::authorize(const std::vector<std::string>& permissions) {
    SOLVRA_ASSERT_MAIN_THREAD();
    std::string state = core::hexString(core::randomBytes(16));
    oauth::Parameters query = {{"client_id", settings_.appId},
                               {"redirect_uri", settings_.returnURL},
                               {"response_type", "token"},
                               {"state", state}};
    if (!permissions.empty()) query.push_back({"scope", joined(permissions)});
    std::string base = settings_.authorizeURL;
    auto dialog = core::URL::parse(base + (base.find('?') == std::string::npos ? "?" : "&") + oauth::encodeForm(query));
    if (!dialog || !opener_ || !opener_(*dialog)) {
        // This also drops an earlier sign-in that was still pending.
        pendingState_.reset();
        return false;
    }
    // Stored only once the opener has succeeded, so an opener must not deliver the return address
    // before it comes back. A second authorize() replaces the state, and the first dialog's answer
    // is then refused.
    pendingState_ = state;
    return true;
}

// Query and fragment are left out of the comparison because they hold the answer. A return address
// that does not parse matches nothing.
bool Session::isReturnAddress(const core::URL& url) const {
    auto expected = core::URL::parse(settings_.returnURL);
    return expected && url.scheme() == expected->scheme() && url.host() == expected->host() &&
           url.percentEncodedPath() == expected->percentEncodedPath();
}

bool Session::handleOpenURL(const core::URL& url) {
    SOLVRA_ASSERT_MAIN_THREAD();
    if (!pendingState_ || !isReturnAddress(url)) return false;
    // The dialog answers in the fragment (a token) or in the query (an error).
    oauth::Parameters answer;
    for (const auto& part : {url.query(), url.fragment()}) {
        if (!part) continue;
        auto decoded = oauth::decodeForm(*part);
        // The pending state survives each refusal, so the real return can still be taken
        // afterwards.
        if (!decoded) return false;
        answer.insert(answer.end(), decoded->begin(), decoded->end());
    }
    // The first match wins and the query was added first, so a name present in both parts takes
    // the query's value. A missing name reads as empty text.
    auto value = [&answer](const std::string& name) {
        for (const auto& parameter : answer)
            if (parameter.name == name) return parameter.value;
        return std::string();
    };
    if (!sameSecret(value("state"), *pendingState_)) {
        core::Log::warning("Social sign-in: refused a return with the wrong state");
        return false;
    }
    // Cleared before the delegate is called, so the state works once and a delegate that calls
    // authorize() again keeps its new one.
    pendingState_.reset();
    auto delegate = delegate_.lock();
    if (!value("access_token").empty()) {
        acceptToken(value("access_token"), value("expires_in"));
        if (delegate) delegate->sessionDidLogin();
    } else {
        // Either parameter marks a refusal by the user; other failures are reported as not
        // cancelled. The result is still true, because the address was taken even though nobody
        // was signed in.
        bool cancelled = value("error") == "access_denied" || value("error_reason") == "user_denied";
        if (delegate) delegate->sessionDidNotLogin(cancelled);
    }
    return true;
}

void Session::acceptToken(const std::string& token, const std::string& expiresIn) {
    char* end = nullptr;
    long long seconds = std::strtoll(expiresIn.c_str(), &end, 10);
    // The whole text must parse as a positive number: "3600" expires in an hour, while "", "0" and
    // "12x" give a token without expiry.
    bool expires = !expiresIn.empty() && end && *end == '\0' && seconds > 0;
    setAccessToken(token, expires ? std::optional(core::Date::now().addingTimeInterval(static_cast<double>(seconds)))
                                  : std::nullopt);
    // Must follow setAccessToken(), because the saved item is built from the members.
    saveToKeychain();
}

void Session::logout() {
    SOLVRA_ASSERT_MAIN_THREAD();
    // A dialog still open in the browser can no longer sign the user in after this.
    pendingState_.reset();
    setAccessToken({}, std::nullopt);
    clearKeychain();
    if (auto delegate = delegate_.lock()) delegate->sessionDidLogout();
}

std::shared_ptr<Request> Session::send(net::URLRequest request, std::weak_ptr<RequestDelegate> delegate) const {
    SOLVRA_ASSERT_MAIN_THREAD();
    // Callers get a request handle even on failure, so errors arrive through the delegate as for a
    // real query. This check comes first: a signed-out session reports NotSignedIn even when the
    // address is bad too.
    if (!isSessionValid()) return Request::failing(SocialError::make(SocialError::NotSignedIn), std::move(delegate));
    if (!request.url()) return Request::failing(SocialError::make(SocialError::BadRequest), std::move(delegate));
    // The token travels in a header only, never in an address that errors or logs might show.
    request.setValueForHTTPHeaderField("Bearer " + accessToken_, "Authorization");
    return Request::start(std::move(request), std::move(delegate));
}

std::shared_ptr<Request> Session::requestWithParameters(const core::Value::Dictionary& parameters,
                                                        std::weak_ptr<RequestDelegate> delegate) const {
    core::Value::Dictionary rest = parameters;
    std::string method;
    // The method name moves into the path, so it is taken out of the copy that becomes the form.
    if (auto it = rest.find("method"); it != rest.end()) {
        method = parameterText(it->second);
        rest.erase(it);
    }
    // Overwrites any "format" the caller passed.
    rest["format"] = "json";
    auto request = net::URLRequest::withURLString(withTrailingSlash(settings_.apiURL) + "method/" +
                                                  oauth::percentEncode(method));
    // Without a method the address would still be well formed, so it is removed to make send()
    // answer BadRequest.
    if (method.empty()) request.setURL(std::nullopt);
    request.setMethod(net::HTTPMethod::Post);
    request.setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
    std::string form = oauth::encodeForm(formParameters(rest));
    request.setBody(core::Data(form.begin(), form.end()));
    return send(std::move(request), std::move(delegate));
}

std::shared_ptr<Request> Session::requestWithGraphPath(const std::string& path,
                                                       const core::Value::Dictionary& parameters,
                                                       std::weak_ptr<RequestDelegate> delegate) const {
    // One leading slash is dropped, so "me" and "/me" give the same address. Only the parameters
    // are encoded here, not the path.
    std::string address = withTrailingSlash(settings_.apiURL) + (path.rfind('/', 0) == 0 ? path.substr(1) : path);
    if (!parameters.empty()) address += "?" + oauth::encodeForm(formParameters(parameters));
    return send(net::URLRequest::withURLString(address), std::move(delegate));
}

// Any failed step leaves the session without a token and reports nothing. An expired token is
// still loaded; isSessionValid() turns it down later.
void Session::loadFromKeychain() {
    if (!keychain_ || settings_.keychainService.empty()) return;
    std::string text;
    if (keychain_->copyString(settings_.keychainService, settings_.keychainAccount, text) !=
        security::KeychainStatus::Success)
        return;
    auto value = core::JSON::read(text);
    if (!value || !value->asDictionary()) return;
    std::optional<core::Date> expiry;
    if (const auto* seconds = value->find("expirationDate"); seconds && seconds->asDouble())
        expiry = core::Date(*seconds->asDouble());
    setAccessToken(value->stringOr("accessToken"), expiry);
}

void Session::saveToKeychain() {
    if (!keychain_ || settings_.keychainService.empty()) return;
    core::Value::Dictionary item{{"accessToken", accessToken_}};
    // Left out for a token without expiry; loadFromKeychain() reads the missing key back as none.
    if (expirationDate_) item["expirationDate"] = expirationDate_->timeIntervalSince1970();
    auto text = core::JSON::write(core::Value(item));
    auto status = keychain_->setString(settings_.keychainService, settings_.keychainAccount, text.valueOr(""));
    // A failed save is only logged, and the session goes on with the token in memory.
    if (status != security::KeychainStatus::Success)
        core::Log::error("Social sign-in: the token could not be kept: " + security::describe(status));
}

void Session::clearKeychain() {
    if (!keychain_ || settings_.keychainService.empty()) return;
    keychain_->remove(settings_.keychainService, settings_.keychainAccount);
}

bool Session::openInDesktopBrowser(const core::URL& url) {
    std::string address = url.absoluteString();
    char program[] = "xdg-open";
    // The address is a separate argument and no shell is involved, so characters such as "&" need
    // no quoting.
    char* argv[] = {program, address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open hands the address over and exits; reap it so no zombie is left.
    int status = 0;
    // Blocks until the program exits; only exit status 0 counts as opened.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace social
