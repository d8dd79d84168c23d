#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/URL.h"
#include "core/Value.h"
#include "persons/APPerson.h"
#include "persons/BizFacebookStatusListener.h"
#include "persons/BizMessageFacebookDelegate.h"
#include "security/Keychain.h"
#include "social/RequestDelegate.h"
#include "social/Session.h"
#include "social/SessionDelegate.h"

// The app's one connection to Facebook: sign-in and sign-out (tracked), the access token
// kept between launches (the token in the keychain item "kFBAccessToken", its expiry in the
// user defaults), the friends list loaded into the person cache, the entry that matches a
// person, and the login buttons kept in step with the sign-in state. Main thread only.
class BizMessageFacebook : public social::SessionDelegate,
                           public social::RequestDelegate,
                           public std::enable_shared_from_this<BizMessageFacebook> {
public:
    static constexpr const char* kAccessTokenKey = "kFBAccessToken";
    static constexpr const char* kExpirationDateKey = "kFBExpirationDate";
    static constexpr const char* kFriendsQuery =
        "SELECT uid, first_name, last_name, pic_square, pic FROM user WHERE (uid IN (SELECT uid2 FROM friend "
        "WHERE uid1 = me()) OR uid = me())";

    static std::shared_ptr<BizMessageFacebook> sharedInstance();
    // Makes the shared instance over another keychain and browser (tests, the demo); none
    // drops it so that the next use makes the standard one.
    static void setSharedInstance(std::shared_ptr<BizMessageFacebook> instance);
    // The shared instance when one was made; never makes one.
    static std::shared_ptr<BizMessageFacebook> currentInstance();
    static std::shared_ptr<BizMessageFacebook> make(std::shared_ptr<security::Keychain> keychain,
                                                    social::Session::BrowserOpener opener);

    // The session's settings from the app's settings ("fb" + FacebookAppId is the return scheme).
    static social::SessionSettings sessionSettings();
    // Whether the address is a sign-in return of this app.
    static bool isReturnURL(const core::URL& url);
    // Hands a sign-in return to the session; answers whether it was taken.
    bool handleOpenURL(const core::URL& url);

    void authorize();
    bool isConnected() const;
    void logout();
    void getFriends();
    // The caller sets doSync first.
    void attributesForSyncingPerson(const std::shared_ptr<APPerson>& person);

    void loadFacebookAccessToken();
    void saveFacebookAccessToken();
    void clearFacebookAccessToken();

    // A button registered twice is notified twice; unregistering removes every occurrence.
    void registerButton(const std::shared_ptr<BizFacebookStatusListener>& button);
    void unregisterButton(const BizFacebookStatusListener* button);

    std::shared_ptr<BizMessageFacebookDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BizMessageFacebookDelegate> delegate) { delegate_ = std::move(delegate); }
    bool doSync() const { return doSync_; }
    void setDoSync(bool value) { doSync_ = value; }
    social::Session& facebook() const { return *facebook_; }

    // The entry that scores best against the names (first wins on equal scores); none below one point.
    static std::optional<core::Value::Dictionary> bestMatch(const core::Value::Array& entries,
                                                            const std::optional<std::string>& firstName,
                                                            const std::optional<std::string>& lastName);
    // The friends list into the person cache, replacing the earlier Facebook persons' places.
    static std::vector<std::shared_ptr<APPerson>> cacheFriends(const core::Value::Array& entries);

    void sessionDidLogin() override;
    void sessionDidNotLogin(bool cancelled) override;
    void sessionDidLogout() override;
    void requestDidLoad(social::Request& request, const core::Value& result) override;
    void requestDidFail(social::Request& request, const core::Error& error) override;

    BizMessageFacebook(std::shared_ptr<security::Keychain> keychain, social::Session::BrowserOpener opener);

private:
    void sendRequest();
    void notifyButtons();
    void track(const std::string& end);

    std::shared_ptr<security::Keychain> keychain_;
    std::unique_ptr<social::Session> facebook_;
    std::weak_ptr<BizMessageFacebookDelegate> delegate_;
    bool doSync_ = false;
    std::shared_ptr<APPerson> syncingPerson_;
    std::shared_ptr<social::Request> request_;
    std::vector<std::weak_ptr<BizFacebookStatusListener>> loginButtons_;
};
