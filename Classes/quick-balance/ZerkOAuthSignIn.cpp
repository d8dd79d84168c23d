/*
 * Runs a three-step OAuth sign-in: fetch a request token, let the person approve it on a web page,
 * then trade the approved token for an access token. startSigningIn begins it, the owner of the
 * web view passes redirects to requestRedirectedToRequest, and the outcome goes to the delegate
 * through invokeFinalCallbackWithError. auth_ carries the keys from step to step, while
 * pendingFetcher_ holds the running fetch. While the page is open, the authorize host can be
 * watched for a lasting loss of network.
 */
#include "quick-balance/ZerkOAuthSignIn.h"

#include "core/MainThread.h"
#include "net/Reachability.h"

ZerkOAuthSignIn::ZerkOAuthSignIn(std::shared_ptr<oauth::Client> auth, core::URL requestURL, core::URL authorizeURL,
                                 core::URL accessURL, std::shared_ptr<ZerkOAuthSignInDelegate> delegate)
    : auth_(std::move(auth)),
      requestURL_(std::move(requestURL)),
      authorizeURL_(std::move(authorizeURL)),
      accessURL_(std::move(accessURL)),
      delegate_(std::move(delegate)) {}

// A fetch still running is stopped without the stop notification that setPendingFetcher would
// post.
ZerkOAuthSignIn::~ZerkOAuthSignIn() {
    stopReachabilityCheck();
    if (pendingFetcher_) pendingFetcher_->stop();
}

std::string ZerkOAuthSignIn::pendingFetchType() const {
    if (!pendingFetcher_) return {};
    const auto& properties = pendingFetcher_->properties();
    auto it = properties.find(kFetchTypeKey);
    const std::string* type = it == properties.end() ? nullptr : it->second.asString();
    return type ? *type : std::string();
}

bool ZerkOAuthSignIn::startSigningIn() {
    SOLVRA_ASSERT_MAIN_THREAD();
    // Both clears belong to a fresh attempt: the old token must not go into the new request, and a
    // callback arriving before the new token is refused because requestToken_ is empty.
    auth_->clearToken();
    requestToken_.clear();
    net::URLRequest request(requestURL_, kRequestTokenTimeout);
    auth_->addRequestTokenHeaderToRequest(request);
    return startFetch(std::move(request), kFetchTypeRequest, "request token for " + requestURL_.host());
}

bool ZerkOAuthSignIn::startFetch(net::URLRequest request, const char* type, const std::string& comment) {
    auto fetcher = oauth::Fetcher::make(std::move(request));
    fetcher->setComment(comment);
    fetcher->properties()[kFetchTypeKey] = core::Value(type);
    // The callback holds only a weak reference, so a fetch does not prolong the sign-in's life.
    // The object must be owned by a shared_ptr, otherwise this reference is empty and the result
    // is dropped.
    std::weak_ptr<ZerkOAuthSignIn> weak = weak_from_this();
    bool access = std::string(type) == kFetchTypeAccess;
    bool started = fetcher->start([weak, access](oauth::Fetcher&, const core::Data& data,
                                                 const std::optional<core::Error>& error) {
        auto self = weak.lock();
        if (!self) return;
        if (access) self->accessFetcherFinished(data, error);
        else self->requestFetcherFinished(data, error);
    });
    // Only a fetch that really started becomes pending. On false no callback is to be awaited, and
    // the caller must deal with it.
    if (started) setPendingFetcher(std::move(fetcher), type);
    return started;
}

void ZerkOAuthSignIn::setPendingFetcher(std::shared_ptr<oauth::Fetcher> fetcher, const std::string& type) {
    auto& center = core::NotificationCenter::defaultCenter();
    if (pendingFetcher_) {
        // Posted before the replacement, because the type is read from the old fetcher's
        // properties. Swapping the fetcher does not stop it; callers that want that call stop
        // first.
        center.post(kFetchStoppedNotification, this, {{kFetchTypeKey, core::Value(pendingFetchType())}});
    }
    pendingFetcher_ = std::move(fetcher);
    if (pendingFetcher_) center.post(kFetchStartedNotification, this, {{kFetchTypeKey, core::Value(type)}});
}

void ZerkOAuthSignIn::requestFetcherFinished(const core::Data& data, const std::optional<core::Error>& error) {
    // Held because the delegate may drop its last reference to this object during the final
    // callback.
    auto keepAlive = shared_from_this();
    setPendingFetcher(nullptr, {});
    if (error) return invokeFinalCallbackWithError(error);
    // A body over the limit is taken for a web page rather than a token reply and reported as page
    // not found.
    if (data.size() > kRequestTokenBodyLimit) {
        return invokeFinalCallbackWithError(core::Error(kPageNotFoundDomain, kPageNotFoundCode));
    }
    auth_->setKeysForResponseString(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    // Kept apart from auth_, whose keys the callback query will overwrite, so that the callback
    // can be compared with what was issued.
    requestToken_ = auth_->token();
    core::NotificationCenter::defaultCenter().post(kUserWillSignInNotification, this);
    startWebRequest();
}

void ZerkOAuthSignIn::startWebRequest() {
    if (auth_->token().empty()) return;
    auto address = auth_->authorizeURL(authorizeURL_);
    if (!address) return;
    if (delegate_) delegate_->signInDisplayRequest(*this, net::URLRequest(*address));
    startReachabilityCheck();
}

// The query is left out of the comparison because it differs per attempt and carries the token. A
// callback address that cannot be parsed matches nothing.
bool ZerkOAuthSignIn::isCallback(const core::URL& url) const {
    auto callback = core::URL::parse(auth_->callback());
    return callback && url.scheme() == callback->scheme() && url.host() == callback->host() &&
           url.path() == callback->path();
}

// Returns false for an ordinary page, which the web view should go on loading, and true once the
// redirect was handled here, even if it ended in an error.
bool ZerkOAuthSignIn::requestRedirectedToRequest(const net::URLRequest& request) {
    if (!request.url() || !isCallback(*request.url())) return false;
    auto keepAlive = shared_from_this();
    // The window closes before the token is checked, so it is gone whether the callback is
    // accepted or refused.
    closeTheWindow();
    core::NotificationCenter::defaultCenter().post(kUserHasSignedInNotification, this);
    std::string callbackToken;
    for (const auto& item : request.url()->queryItems()) {
        if (item.name == "oauth_token") callbackToken = item.value.value_or("");
    }
    // Ties the callback to this attempt. The test for empty is needed because a callback without a
    // token would otherwise equal a requestToken_ that was not set.
    if (requestToken_.empty() || callbackToken != requestToken_) {
        invokeFinalCallbackWithError(core::Error(kErrorDomain, kCallbackTokenMismatchCode));
        return true;
    }
    auth_->setKeysForResponseString(request.url()->query().value_or(""));
    net::URLRequest access(accessURL_);
    auth_->addAccessTokenHeaderToRequest(access);
    if (!startFetch(std::move(access), kFetchTypeAccess, "access token for " + accessURL_.host())) {
        invokeFinalCallbackWithError(core::Error(kErrorDomain, kNoAccessTokenCode));
    }
    return true;
}

void ZerkOAuthSignIn::accessFetcherFinished(const core::Data& data, const std::optional<core::Error>& error) {
    auto keepAlive = shared_from_this();
    setPendingFetcher(nullptr, {});
    if (error) return invokeFinalCallbackWithError(error);
    // Only a reply that brings a token and its secret signs the person in.
    auth_->clearToken();
    // Until the clear above, auth_ still held the request token; left there, it could stand in for
    // keys that this reply did not bring.
    auth_->setKeysForResponseString(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    auth_->setHasAccessToken(true);
    if (!auth_->canSign()) {
        // Removes whatever part of the keys the reply did set, so a failed sign-in leaves no
        // half-filled token behind.
        auth_->clearToken();
        return invokeFinalCallbackWithError(core::Error(kErrorDomain, kNoAccessTokenCode));
    }
    invokeFinalCallbackWithError(std::nullopt);
}

void ZerkOAuthSignIn::invokeFinalCallbackWithError(const std::optional<core::Error>& error) {
    auto keepAlive = shared_from_this();
    stopReachabilityCheck();
    // Moving the delegate out lets it hear one outcome at most and releases it; a later call finds
    // none and reports nothing.
    auto delegate = std::move(delegate_);
    if (delegate) delegate->signInFinishedWithAuthError(*this, auth_, error);
}

// For a window the person closed: unlike cancelSigningIn it reports an error to the delegate, and
// it does not ask for the window to be closed again.
void ZerkOAuthSignIn::windowWasClosed() {
    auto keepAlive = shared_from_this();
    stopReachabilityCheck();
    if (pendingFetcher_) {
        pendingFetcher_->stop();
        setPendingFetcher(nullptr, {});
    }
    invokeFinalCallbackWithError(core::Error(kErrorDomain, kWindowClosedCode));
}

void ZerkOAuthSignIn::cancelSigningIn() {
    auto keepAlive = shared_from_this();
    if (pendingFetcher_) {
        pendingFetcher_->stop();
        setPendingFetcher(nullptr, {});
    }
    // Has to precede the reset, since the request to close goes through the delegate. After the
    // reset no final outcome is reported.
    closeTheWindow();
    delegate_.reset();
}

void ZerkOAuthSignIn::closeTheWindow() {
    stopReachabilityCheck();
    if (auto delegate = delegate_) delegate->signInDisplayRequest(*this, std::nullopt);
}

void ZerkOAuthSignIn::startReachabilityCheck() {
    // An interval of zero or less switches the watch off, and an existing observer means it is
    // already running.
    if (networkLossTimeoutInterval_ <= 0 || reachabilityObserver_) return;
    watchedHost_ = authorizeURL_.host();
    auto reachability = net::Reachability::shared();
    if (!reachability) return;
    std::weak_ptr<ZerkOAuthSignIn> weak = weak_from_this();
    // The observer is in place before watching starts, so the first report is not missed. Notes
    // about other hosts are ignored, and one without a reachable flag counts as a loss.
    reachabilityObserver_ = core::NotificationCenter::defaultCenter().addObserver(
        net::Reachability::kChangedNotification, nullptr, [weak](const core::Notification& note) {
            auto self = weak.lock();
            if (!self) return;
            auto host = note.userInfo.find(net::Reachability::kHostKey);
            const std::string* name = host == note.userInfo.end() ? nullptr : host->second.asString();
            if (!name || *name != self->watchedHost_) return;
            auto reachable = note.userInfo.find(net::Reachability::kReachableKey);
            self->reachabilityChanged(reachable != note.userInfo.end() && reachable->second.asBool().value_or(false));
        });
    reachability->startWatching(watchedHost_);
}

void ZerkOAuthSignIn::stopReachabilityCheck() {
    // The observer token also records that startWatching was called, so stopWatching is paired
    // with it and repeated calls do no harm.
    if (reachabilityObserver_) {
        reachabilityObserver_ = core::ObserverToken();
        if (auto reachability = net::Reachability::shared()) reachability->stopWatching(watchedHost_);
    }
    destroyUnreachabilityTimer();
}

// Only a lasting loss is announced. With an interval of 30 seconds, a gap of 10 cancels the timer
// and posts nothing, while a gap of 40 posts the loss at 30 and the recovery when the host is
// back. Repeated loss reports do not restart the timer.
void ZerkOAuthSignIn::reachabilityChanged(bool reachable) {
    if (reachable) {
        destroyUnreachabilityTimer();
        if (hasNotifiedNetworkLoss_) {
            core::NotificationCenter::defaultCenter().post(kNetworkFoundNotification, this);
            hasNotifiedNetworkLoss_ = false;
        }
        return;
    }
    if (networkLossTimer_ || hasNotifiedNetworkLoss_) return;
    std::weak_ptr<ZerkOAuthSignIn> weak = weak_from_this();
    networkLossTimer_ = core::dispatchMainAfter(networkLossTimeoutInterval_, [weak] {
        if (auto self = weak.lock()) self->reachabilityTimerFired();
    });
}

void ZerkOAuthSignIn::reachabilityTimerFired() {
    // The spent timer is let go so that a later loss can start a new one.
    networkLossTimer_.reset();
    if (hasNotifiedNetworkLoss_) return;
    hasNotifiedNetworkLoss_ = true;
    core::NotificationCenter::defaultCenter().post(kNetworkLostNotification, this);
}

void ZerkOAuthSignIn::destroyUnreachabilityTimer() {
    if (networkLossTimer_) networkLossTimer_->cancel();
    networkLossTimer_.reset();
}
