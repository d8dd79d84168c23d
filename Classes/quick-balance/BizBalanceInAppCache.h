#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "VuzoRed/APURLConnection.h"
#include "VuzoRed/APURLConnectionDelegate.h"
#include "core/Date.h"
#include "core/Error.h"
#include "core/Value.h"
#include "net/URLRequest.h"
#include "oauth/Client.h"
#include "ui/AlertViewDelegate.h"

// One signed quick-balance GET: keeps the last good reply and serves it while it is young
// enough, runs one download at a time and judges replies by their bodies. Main thread only.
// A running download keeps the object alive and reports to the blocks it was started with.
class BizBalanceInAppCache : public std::enable_shared_from_this<BizBalanceInAppCache> {
public:
    using FinishBlock = std::function<void(const core::Value& reply)>;
    using ErrorBlock = std::function<void(const std::optional<core::Error>& error)>;

    static constexpr const char* kTokenErrorPrefix = "Error 403: Forbidden/";
    static constexpr std::size_t kTokenErrorMaxBytes = 24;
    static constexpr int kExpiredTokenCode = 5;
    static constexpr int kNoSuchTokenCode = 8;

    static std::shared_ptr<BizBalanceInAppCache> initWithRequest(net::URLRequest request, int type,
                                                                std::shared_ptr<oauth::Client> auth);

    // Serves the kept reply while it is younger than `timeOut` seconds, else signs and
    // starts the request; a start while a download runs is dropped.
    void startDownload(FinishBlock finish, ErrorBlock onError, long long timeOut);

    void didFinishDownloadingData(const core::Data& data);
    void didFailDownloadingWithError(const std::optional<core::Error>& error);

    void trackDownloadSucceeded() const;
    void trackDownloadFailed() const;

    int theRequestType() const { return theRequestType_; }
    void setTheRequestType(int type) { theRequestType_ = type; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isDoingStuff() const { return isDoingStuff_; }
    const std::optional<core::Value>& theData() const { return theData_; }
    const net::URLRequest& theRequest() const { return theRequest_; }

    // Who answers the token alert.
    void setAlertDelegate(std::weak_ptr<ui::AlertViewDelegate> delegate) { alertDelegate_ = std::move(delegate); }

    BizBalanceInAppCache(net::URLRequest request, int type, std::shared_ptr<oauth::Client> auth);

private:
    class Download;

    // The token-error code of a short "Error 403: Forbidden/<code>" body.
    static std::optional<int> tokenErrorCode(const core::Data& data);
    void showTokenAlert(int code) const;
    void fail(const std::optional<core::Error>& error, bool track);

    net::URLRequest theRequest_;
    std::shared_ptr<oauth::Client> theAuth_;
    int theRequestType_ = 0;
    int tag_ = 0;
    std::shared_ptr<APURLConnection> connection_;
    std::optional<core::Value> theData_;
    std::optional<core::TimeInterval> lastUpdated_;
    FinishBlock finishBlock_;
    ErrorBlock errorBlock_;
    bool isDoingStuff_ = false;
    std::weak_ptr<ui::AlertViewDelegate> alertDelegate_;
};
