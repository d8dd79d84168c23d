/*
 * Fetches one signed request and sorts its outcome into a finish or an error call. startDownload
 * either answers at once from theData_ or stores the two blocks and starts a connection, whose
 * Download delegate passes the end back to the cache. The body decides success: a short
 * token-error text, a dictionary with "status" or anything that is no dictionary goes to fail.
 * isDoingStuff_ spans the time from start to end and turns away further starts.
 */
#include "quick-balance/BizBalanceInAppCache.h"

#include <charconv>
#include <string>
#include <string_view>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/UsageTracker.h"
#include "core/Clock.h"
#include "core/JSON.h"
#include "core/Log.h"
#include "core/LoggableText.h"
#include "core/MainThread.h"
#include "quick-balance/BizBalanceInAppDownloadType.h"
#include "ui/AlertView.h"

// Hears one download and holds the cache alive until it ended.
class BizBalanceInAppCache::Download : public APURLConnectionDelegate {
public:
    // The Download shares ownership of the cache, so dropping the last outside reference does not
    // end a running request.
    explicit Download(std::shared_ptr<BizBalanceInAppCache> owner) : owner_(std::move(owner)) {}
    void didFinishDownloadingData(const core::Data& data) override {
        // Moving owner_ into a local releases the Download's hold yet keeps the cache alive for
        // the length of the call. A second report finds owner_ empty and does nothing.
        if (auto owner = std::move(owner_)) owner->didFinishDownloadingData(data);
    }
    void didFailDownloadingWithError(const std::optional<core::Error>& error) override {
        if (auto owner = std::move(owner_)) owner->didFailDownloadingWithError(error);
    }

private:
    std::shared_ptr<BizBalanceInAppCache> owner_;
};

namespace {

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
}

}  // namespace

BizBalanceInAppCache::BizBalanceInAppCache(net::URLRequest request, int type, std::shared_ptr<oauth::Client> auth)
    : theRequest_(std::move(request)), theAuth_(std::move(auth)), theRequestType_(type) {}

// The object has to live in a shared_ptr, because startDownload calls shared_from_this, which
// throws without one.
std::shared_ptr<BizBalanceInAppCache> BizBalanceInAppCache::initWithRequest(net::URLRequest request, int type,
                                                                           std::shared_ptr<oauth::Client> auth) {
    return std::make_shared<BizBalanceInAppCache>(std::move(request), type, std::move(auth));
}

void BizBalanceInAppCache::startDownload(FinishBlock finish, ErrorBlock onError, long long timeOut) {
    SOLVRA_ASSERT_MAIN_THREAD();
    // Neither block of a dropped start is called, so a caller cannot count on an answer to every
    // start.
    if (isDoingStuff_) return;
    std::string address = theRequest_.url() ? theRequest_.url()->absoluteString() : std::string();
    // The comparison is strict: with a timeOut of 60 a reply aged 59 seconds is served and one
    // aged 60 is fetched again. The finish block then runs before startDownload returns, and the
    // stored blocks stay as they were.
    if (lastUpdated_ && theData_ && core::Clock::shared()->now() - *lastUpdated_ < static_cast<double>(timeOut)) {
        core::Log::write("Using cache for " + core::loggableURL(address));
        if (finish) finish(*theData_);
        return;
    }
    finishBlock_ = std::move(finish);
    errorBlock_ = std::move(onError);
    // A request without an address is reported to the error block at once, with no error object,
    // and tracked as a failure.
    if (!theRequest_.url()) {
        fail(std::nullopt, true);
        return;
    }
    // Set before the connection starts, so that an end reported from within the start call would
    // still clear it last.
    isDoingStuff_ = true;
    if (connection_) {
        // Detached before it is stopped, so that stopping the old connection cannot report into
        // the new download.
        connection_->setConnectionDelegate(nullptr);
        connection_->stopDownload();
    }
    connection_ = std::make_shared<APURLConnection>();
    connection_->setConnectionDelegate(std::make_shared<Download>(shared_from_this()));
    if (theAuth_) theAuth_->authorizeRequest(theRequest_);
    connection_->startDownloadingForRequest(theRequest_);
}

// The prefix has 21 characters, so the limit of 24 bytes leaves room for three more: "Error 403:
// Forbidden/8" gives 8. A prefix with no digits behind it gives 0, which still counts as a token
// error.
std::optional<int> BizBalanceInAppCache::tokenErrorCode(const core::Data& data) {
    if (data.size() > kTokenErrorMaxBytes) return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    std::string_view prefix(kTokenErrorPrefix);
    if (!text.starts_with(prefix)) return std::nullopt;
    text.remove_prefix(prefix.size());
    int code = 0;
    std::from_chars(text.data(), text.data() + text.size(), code);
    return code;
}

void BizBalanceInAppCache::didFinishDownloadingData(const core::Data& data) {
    isDoingStuff_ = false;
    lastUpdated_ = core::Clock::shared()->now();
    // Checked before the JSON is read, because this body is plain text. It ends in the error block
    // like other failures but is not tracked as one.
    if (auto code = tokenErrorCode(data)) {
        showTokenAlert(*code);
        fail(std::nullopt, false);
        return;
    }
    core::Log::write("Download succeeded");
    auto reply = core::JSON::read(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (reply && reply->asDictionary()) {
        // A dictionary with a "status" entry is an error reply. It is logged, leaves theData_
        // untouched and falls through to the fail call at the end.
        if (const core::Value* status = reply->find("status")) {
            core::Log::write("Http Status: " + core::loggableText(status->asString() ? *status->asString()
                                                                                       : status->description()));
        } else {
            theData_ = std::move(reply).take();
            // Called through a copy, because the block may start a new download, which would
            // replace finishBlock_ while it is running.
            auto finish = finishBlock_;
            if (finish) finish(*theData_);
            trackDownloadSucceeded();
            return;
        }
    }
    fail(std::nullopt, true);
}

void BizBalanceInAppCache::didFailDownloadingWithError(const std::optional<core::Error>& error) {
    isDoingStuff_ = false;
    fail(error, true);
}

// The flag is cleared and the block copied before the call, so an error block can start the next
// download itself. The error is empty when the reply or the request was judged here and the
// connection reported nothing.
void BizBalanceInAppCache::fail(const std::optional<core::Error>& error, bool track) {
    isDoingStuff_ = false;
    auto onError = errorBlock_;
    if (onError) onError(error);
    if (track) trackDownloadFailed();
}

void BizBalanceInAppCache::showTokenAlert(int code) const {
    std::string messageKey;
    if (code == kNoSuchTokenCode) messageKey = "OAuthNoSuchTokenKey";
    if (code == kExpiredTokenCode) messageKey = "ExpiredOAuthTokenKey";
    if (messageKey.empty()) return;
    std::string message = localized(messageKey);
    // A text equal to its key means there is no translation, and then no alert is shown rather
    // than one with a raw key.
    if (message.empty() || message == messageKey) return;
    auto alert = std::make_shared<ui::AlertView>(localized("OAuthErrorKey"), message, alertDelegate_,
                                                 localized("CancelOAuthKey"),
                                                 std::vector<std::string>{localized("LoginOAuthKey")});
    alert->show();
}

// The kind is read when the download ends, so setTheRequestType during a download changes what is
// counted. Kinds outside the enum are not counted.
void BizBalanceInAppCache::trackDownloadSucceeded() const {
    auto tracker = UsageTracker::sharedInstance();
    switch (theRequestType_) {
        case eBalanceInAppDownloadTypeAccounts: tracker->receivedAccountList(); break;
        case eBalanceInAppDownloadTypeSumBalance: tracker->receivedBalance(); break;
        case eBalanceInAppDownloadTypeTransactions: tracker->receivedTransactionList(); break;
        case eBalanceInAppDownloadTypeEInvoice: tracker->receivedEInvoiceCount(); break;
        default: break;
    }
}

void BizBalanceInAppCache::trackDownloadFailed() const {
    auto tracker = UsageTracker::sharedInstance();
    switch (theRequestType_) {
        case eBalanceInAppDownloadTypeAccounts: tracker->receivedAccountListError(); break;
        case eBalanceInAppDownloadTypeSumBalance: tracker->receivedBalanceError(); break;
        case eBalanceInAppDownloadTypeTransactions: tracker->receivedTransactionListError(); break;
        case eBalanceInAppDownloadTypeEInvoice: tracker->receivedEInvoiceCountError(); break;
        default: break;
    }
}
