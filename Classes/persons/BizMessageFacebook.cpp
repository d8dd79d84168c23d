/*
 * Connects the app to Facebook: it restores and stores the sign-in, requests the friends list and
 * turns the answer into cached persons or one matching entry. Sign-in results arrive in the
 * sessionDid methods, which update the buttons, the delegate and the stored token. getFriends and
 * attributesForSyncingPerson send the same query, and doSync_ decides in requestDidLoad how the
 * answer is used, so it must be set before the request goes out. Instances have to come from make,
 * which connects the session to its delegate.
 */
#include "persons/BizMessageFacebook.h"

#include "VuzoRed/RozUviDuzure.h"
#include "core/Collation.h"
#include "core/Log.h"
#include "core/UserDefaults.h"
#include "persons/BizPersonCache.h"
#include "shell/BizSettings.h"

namespace {

constexpr const char* kKeychainAccount = "Facebook";

// The one place that holds the shared instance. It is returned by reference so that sharedInstance
// can fill it and setSharedInstance can replace or empty it.
std::shared_ptr<BizMessageFacebook>& sharedSlot() {
    static std::shared_ptr<BizMessageFacebook> instance;
    return instance;
}

// A text field of an entry; JSON null and other kinds count as missing.
std::optional<std::string> textField(const core::Value::Dictionary& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->second.asString()) return std::nullopt;
    return *it->second.asString();
}

// The number's own text is preferred, then a 64-bit integer written in decimal. Without either the
// person is still cached, but has no Facebook id.
std::optional<std::string> idText(const core::Value::Dictionary& entry) {
    auto it = entry.find("uid");
    if (it == entry.end()) return std::nullopt;
    if (const auto* number = it->second.numberText()) return *number;
    if (auto integer = it->second.asInt64()) return std::to_string(*integer);
    return std::nullopt;
}

// A missing or empty own name never matches, so two absent names do not earn a point in bestMatch.
bool sameName(const std::optional<std::string>& own, const std::optional<std::string>& theirs) {
    return own && !own->empty() && theirs && core::caseInsensitiveCompare(*own, *theirs) == 0;
}

// Pictures are fetched later; only a secure address of the service is kept.
std::optional<std::string> pictureAddress(const core::Value::Dictionary& entry) {
    auto text = textField(entry, "pic_square");
    // The literal text "<null>" is treated like a missing picture.
    if (!text || *text == "<null>") return std::nullopt;
    auto url = core::URL::parse(*text);
    if (!url || url->scheme() != "https" || url->host().empty()) return std::nullopt;
    return text;
}

// Only the domain and the code go into the log, not the error's message.
std::string describeForLog(const core::Error& error) {
    return error.domain() + " " + std::to_string(error.code());
}

}  // namespace

std::shared_ptr<BizMessageFacebook> BizMessageFacebook::sharedInstance() {
    auto& instance = sharedSlot();
    if (!instance) instance = make(security::Keychain::standard(), social::Session::openInDesktopBrowser);
    return instance;
}

std::shared_ptr<BizMessageFacebook> BizMessageFacebook::currentInstance() { return sharedSlot(); }

void BizMessageFacebook::setSharedInstance(std::shared_ptr<BizMessageFacebook> instance) {
    sharedSlot() = std::move(instance);
}

std::shared_ptr<BizMessageFacebook> BizMessageFacebook::make(std::shared_ptr<security::Keychain> keychain,
                                                             social::Session::BrowserOpener opener) {
    auto instance = std::make_shared<BizMessageFacebook>(std::move(keychain), std::move(opener));
    // The session's delegate is set here and not in the constructor, because no shared pointer to
    // the object exists until make_shared has returned.
    instance->facebook_->setDelegate(instance);
    return instance;
}

BizMessageFacebook::BizMessageFacebook(std::shared_ptr<security::Keychain> keychain,
                                       social::Session::BrowserOpener opener)
    : keychain_(std::move(keychain)),
      // The session keeps nothing itself: the token and expiry are kept here.
      facebook_(std::make_unique<social::Session>(sessionSettings(), nullptr, std::move(opener))) {
    // Runs in the body because it needs both the keychain and the session. The session has no
    // delegate yet, so restoring the token cannot reach the sessionDid methods.
    loadFacebookAccessToken();
}

social::SessionSettings BizMessageFacebook::sessionSettings() {
    const std::string appId = BizSettings::stringForKey("FacebookAppId");
    return {appId, BizSettings::stringForKey("FacebookDialogURL"), BizSettings::stringForKey("FacebookGraphURL"),
            "fb" + appId + "://authorize", "", ""};
}

bool BizMessageFacebook::isReturnURL(const core::URL& url) {
    const std::string appId = BizSettings::stringForKey("FacebookAppId");
    // Without the check for an empty id, a bare "fb" scheme would count as a return address. With
    // the id "123" the scheme must be "fb123", the one sessionSettings builds its return address
    // from.
    return !appId.empty() && url.scheme() == "fb" + appId;
}

bool BizMessageFacebook::handleOpenURL(const core::URL& url) { return facebook_->handleOpenURL(url); }

void BizMessageFacebook::authorize() {
    // A sign-in that cannot start is reported like one that failed, so the buttons and the
    // delegate still hear an outcome.
    if (!facebook_->authorize()) sessionDidNotLogin(false);
}

bool BizMessageFacebook::isConnected() const { return facebook_->isSessionValid(); }

// The stored token and expiry are removed in sessionDidLogout, not here.
void BizMessageFacebook::logout() { facebook_->logout(); }

void BizMessageFacebook::getFriends() {
    auto cache = BizPersonCache::sharedInstance();
    // While the cached friends are recent enough, nothing is sent and the delegate is not called.
    // Otherwise the old friends are cleared before the request, since cacheFriends only adds
    // persons.
    if (cache->shouldUpdateFacebookCache()) {
        cache->clearFacebookCache();
        sendRequest();
    }
}

void BizMessageFacebook::attributesForSyncingPerson(const std::shared_ptr<APPerson>& person) {
    if (!person) {
        if (auto waiting = delegate()) waiting->didFailFacebookRequestWithError(std::nullopt);
        return;
    }
    // Kept until the answer arrives, because requestDidLoad needs the person's names for
    // bestMatch.
    syncingPerson_ = person;
    sendRequest();
}

void BizMessageFacebook::sendRequest() {
    core::Value::Dictionary parameters{{"query", kFriendsQuery}, {"method", "facebook.fql.query"}};
    auto request = facebook_->requestWithParameters(parameters, weak_from_this());
    // The member holds the latest request; a new one takes its place. The request itself gets only
    // a weak pointer back to this object.
    request_ = request;
    if (auto waiting = delegate()) waiting->didStartFacebookRequest(*request);
}

void BizMessageFacebook::loadFacebookAccessToken() {
    auto defaults = core::UserDefaults::standard();
    std::string token;
    bool kept = keychain_ && keychain_->copyString(kAccessTokenKey, kKeychainAccount, token) ==
                                 security::KeychainStatus::Success;
    // An empty token in the keychain counts as none, so the defaults are still consulted.
    if (!kept || token.empty()) {
        // An older version kept the token in the defaults: move it into the keychain.
        if (auto legacy = defaults->stringForKey(kAccessTokenKey); legacy && !legacy->empty()) {
            token = *legacy;
            if (keychain_) keychain_->setString(kAccessTokenKey, kKeychainAccount, token);
        }
    }
    defaults->removeObjectForKey(kAccessTokenKey);
    // With no token found, the session is given an empty one together with whatever expiry date is
    // stored.
    facebook_->setAccessToken(token, defaults->dateForKey(kExpirationDateKey));
}

void BizMessageFacebook::saveFacebookAccessToken() {
    auto defaults = core::UserDefaults::standard();
    if (keychain_) {
        auto status = keychain_->setString(kAccessTokenKey, kKeychainAccount, facebook_->accessToken());
        if (status != security::KeychainStatus::Success)
            core::Log::error("BizMessageFacebook: the token could not be kept: " + security::describe(status));
    }
    // When the session has no expiry, the stored date is removed, so that a date from an earlier
    // sign-in is not paired with the new token.
    if (const auto& expiry = facebook_->expirationDate())
        defaults->setDate(*expiry, kExpirationDateKey);
    else
        defaults->removeObjectForKey(kExpirationDateKey);
    defaults->synchronize();
}

void BizMessageFacebook::clearFacebookAccessToken() {
    if (keychain_) keychain_->remove(kAccessTokenKey, kKeychainAccount);
    auto defaults = core::UserDefaults::standard();
    defaults->removeObjectForKey(kAccessTokenKey);
    defaults->removeObjectForKey(kExpirationDateKey);
    defaults->synchronize();
}

// The list holds weak pointers, so registering does not keep a button alive.
void BizMessageFacebook::registerButton(const std::shared_ptr<BizFacebookStatusListener>& button) {
    if (button) loginButtons_.push_back(button);
}

void BizMessageFacebook::unregisterButton(const BizFacebookStatusListener* button) {
    // Entries whose button is already gone are dropped in the same pass, whichever button was
    // asked for.
    std::erase_if(loginButtons_, [button](const auto& entry) {
        auto held = entry.lock();
        return !held || held.get() == button;
    });
}

void BizMessageFacebook::notifyButtons() {
    // A copy: a button may unregister while it is told.
    auto buttons = loginButtons_;
    for (const auto& entry : buttons)
        if (auto button = entry.lock()) button->connectedStatusWasChanged();
}

void BizMessageFacebook::track(const std::string& end) {
    RozUviDuzure::sharedInstance()->sendEventWithType(
        0, RozUviDuzure::webTrendPathMainPath("/Startside", "/Innstillinger", end), "Innstillinger", "Startside");
}

void BizMessageFacebook::sessionDidLogin() {
    notifyButtons();
    if (auto waiting = delegate()) waiting->didFinishFacebookLogin();
    track("/Facebook/LoggPaa/");
    // The token is read from the session, which already holds it, so the buttons and the delegate
    // can be told before it is stored.
    saveFacebookAccessToken();
}

// The cancelled flag is not used: a cancelled and a failed sign-in both reach the delegate without
// an error value.
void BizMessageFacebook::sessionDidNotLogin(bool) {
    notifyButtons();
    if (auto waiting = delegate()) waiting->didFailFacebookLoginWithError(std::nullopt);
}

void BizMessageFacebook::sessionDidLogout() {
    notifyButtons();
    track("/Facebook/LoggAv/");
    clearFacebookAccessToken();
}

std::optional<core::Value::Dictionary> BizMessageFacebook::bestMatch(const core::Value::Array& entries,
                                                                     const std::optional<std::string>& firstName,
                                                                     const std::optional<std::string>& lastName) {
    const core::Value::Dictionary* best = nullptr;
    int bestScore = 0;
    for (const auto& item : entries) {
        const auto* entry = item.asDictionary();
        if (!entry) continue;
        // One point for each matching name, ignoring case. For Kari Berg, an entry "kari Hansen"
        // scores 1 and a later "Kari Berg" scores 2 and replaces it.
        int score = (sameName(firstName, textField(*entry, "first_name")) ? 1 : 0) +
                    (sameName(lastName, textField(*entry, "last_name")) ? 1 : 0);
        // The strict comparison keeps the earlier entry on a tie, and the start value of 0 rules
        // out entries that match neither name.
        if (score > bestScore) {
            best = entry;
            bestScore = score;
        }
    }
    return best ? std::optional(*best) : std::nullopt;
}

std::vector<std::shared_ptr<APPerson>> BizMessageFacebook::cacheFriends(const core::Value::Array& entries) {
    auto cache = BizPersonCache::sharedInstance();
    std::vector<std::shared_ptr<APPerson>> persons;
    for (const auto& item : entries) {
        const auto* entry = item.asDictionary();
        if (!entry) continue;
        auto person = cache->person();
        // When the cache gives no person the loop ends, but the friends made so far are still
        // stamped, saved and returned.
        if (!person) break;
        person->setFirstName(textField(*entry, "first_name"));
        person->setLastName(textField(*entry, "last_name"));
        person->setFacebookId(idText(*entry));
        person->setProfileImageURL(pictureAddress(*entry));
        persons.push_back(person);
    }
    cache->setFBCacheTimestamp();
    cache->save();
    return persons;
}

void BizMessageFacebook::requestDidLoad(social::Request&, const core::Value& result) {
    static const core::Value::Array kNone;
    // A result that is not a list is handled as an empty one, so the delegate still gets an
    // answer, with no entry or no persons.
    const auto* entries = result.asArray() ? result.asArray() : &kNone;
    BizMessageFacebookResult answer;
    if (doSync_) {
        // The flag and the person are cleared before the delegate is told, so it can start another
        // request from its callback without the old state getting in the way.
        doSync_ = false;
        auto person = std::move(syncingPerson_);
        answer.entry = bestMatch(*entries, person ? person->firstName() : std::nullopt,
                                 person ? person->lastName() : std::nullopt);
    } else {
        answer.persons = cacheFriends(*entries);
    }
    if (auto waiting = delegate()) waiting->didFinishFacebookRequestWithObject(answer);
}

void BizMessageFacebook::requestDidFail(social::Request&, const core::Error& error) {
    // A failure also ends a pending sync; otherwise the next friends list would be taken for its
    // answer.
    doSync_ = false;
    syncingPerson_.reset();
    core::Log::write("BizMessageFacebook: request failed: " + describeForLog(error));
    if (auto waiting = delegate()) waiting->didFailFacebookRequestWithError(error);
}
