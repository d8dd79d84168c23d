#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Error.h"
#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "core/URL.h"
#include "net/URLRequest.h"
#include "oauth/Client.h"
#include "oauth/Fetcher.h"
#include "quick-balance/ZerkOAuthSignInDelegate.h"

// The three legs of an OAuth 1.0a sign-in: the request token, the authorize page (shown by
// the delegate, watched here for the callback address) and the access token. Holds its
// delegate until the one result is reported or the sign-in is cancelled. Main thread only.
class ZerkOAuthSignIn : public std::enable_shared_from_this<ZerkOAuthSignIn> {
public:
    static constexpr const char* kErrorDomain = "ZerkOAuthSignIn";
    static constexpr long kWindowClosedCode = -1000;
    static constexpr long kNoAccessTokenCode = -1001;
    static constexpr long kCallbackTokenMismatchCode = -1002;
    static constexpr const char* kPageNotFoundDomain = "Page not found";
    static constexpr long kPageNotFoundCode = 404;
    static constexpr std::size_t kRequestTokenBodyLimit = 1024;
    static constexpr double kRequestTokenTimeout = 30.0;
    static constexpr const char* kFetchTypeKey = "FetchType";
    static constexpr const char* kFetchTypeRequest = "request";
    static constexpr const char* kFetchTypeAccess = "access";

    static constexpr const char* kUserWillSignInNotification = "ZerkOAuthUserWillSignIn";
    static constexpr const char* kUserHasSignedInNotification = "ZerkOAuthUserHasSignedIn";
    static constexpr const char* kNetworkLostNotification = "ZerkOAuthNetworkLost";
    static constexpr const char* kNetworkFoundNotification = "ZerkOAuthNetworkFound";
    static constexpr const char* kFetchStartedNotification = "ZerkOAuthFetchStarted";
    static constexpr const char* kFetchStoppedNotification = "ZerkOAuthFetchStopped";

    ZerkOAuthSignIn(std::shared_ptr<oauth::Client> auth, core::URL requestURL, core::URL authorizeURL,
                    core::URL accessURL, std::shared_ptr<ZerkOAuthSignInDelegate> delegate);
    ~ZerkOAuthSignIn();
    ZerkOAuthSignIn(const ZerkOAuthSignIn&) = delete;
    ZerkOAuthSignIn& operator=(const ZerkOAuthSignIn&) = delete;

    const std::shared_ptr<oauth::Client>& authentication() const { return auth_; }
    double networkLossTimeoutInterval() const { return networkLossTimeoutInterval_; }
    void setNetworkLossTimeoutInterval(double seconds) { networkLossTimeoutInterval_ = seconds; }
    bool hasNotifiedNetworkLoss() const { return hasNotifiedNetworkLoss_; }
    // The kind of the running fetch, empty when none runs.
    std::string pendingFetchType() const;

    // Leg 1; answers whether its fetch started.
    bool startSigningIn();
    // True when the request is the callback address: then leg 3 starts (or the sign-in ends
    // with an error when the callback names another request token).
    bool requestRedirectedToRequest(const net::URLRequest& request);
    // The screen went away without the sign-in closing it: ends with kWindowClosedCode.
    void windowWasClosed();
    // Ends without a result.
    void cancelSigningIn();
    void closeTheWindow();

    void requestFetcherFinished(const core::Data& data, const std::optional<core::Error>& error);
    void accessFetcherFinished(const core::Data& data, const std::optional<core::Error>& error);
    void invokeFinalCallbackWithError(const std::optional<core::Error>& error);

    void startReachabilityCheck();
    void stopReachabilityCheck();
    void reachabilityChanged(bool reachable);
    void reachabilityTimerFired();

private:
    void startWebRequest();
    bool startFetch(net::URLRequest request, const char* type, const std::string& comment);
    void setPendingFetcher(std::shared_ptr<oauth::Fetcher> fetcher, const std::string& type);
    void destroyUnreachabilityTimer();
    bool isCallback(const core::URL& url) const;

    std::shared_ptr<oauth::Client> auth_;
    core::URL requestURL_;
    core::URL authorizeURL_;
    core::URL accessURL_;
    std::shared_ptr<ZerkOAuthSignInDelegate> delegate_;
    std::shared_ptr<oauth::Fetcher> pendingFetcher_;
    std::string requestToken_;
    core::ObserverToken reachabilityObserver_;
    std::string watchedHost_;
    std::shared_ptr<core::Timer> networkLossTimer_;
    double networkLossTimeoutInterval_ = 30.0;
    bool hasNotifiedNetworkLoss_ = false;
};
