#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/CompletionHandler.h"
#include "core/Error.h"
#include "core/Value.h"
#include "net/URLConnection.h"
#include "net/URLRequest.h"

namespace oauth {

// Fetches one request's whole body on the main run loop. The completion runs once,
// on a later turn of the main loop, with the body and an error or none; a status of
// 300 or more is an error of kStatusErrorDomain whose code is the status (the body is
// still handed over). After stop() nothing is reported. Dropping the fetcher stops it.
class Fetcher : public std::enable_shared_from_this<Fetcher> {
public:
    using Completion = core::CompletionHandler<void(Fetcher&, const core::Data&, const std::optional<core::Error>&)>;

    static constexpr const char* kStatusErrorDomain = "oauth.HTTPStatus";

    static std::shared_ptr<Fetcher> make(net::URLRequest request);

    const net::URLRequest& request() const { return request_; }
    const std::string& comment() const { return comment_; }
    void setComment(std::string comment) { comment_ = std::move(comment); }
    // A bag of the caller's own values (such as the kind of fetch).
    core::Value::Dictionary& properties() { return properties_; }
    const core::Value::Dictionary& properties() const { return properties_; }

    // Answers whether the fetch started: false (and the completion is dropped uncalled) when
    // it already ran or the request has no URL.
    bool start(Completion completion);
    void stop();
    bool isFetching() const { return connection_ != nullptr; }
    // The response's status once it arrived, else 0.
    int statusCode() const { return statusCode_; }

    ~Fetcher();
    Fetcher(const Fetcher&) = delete;
    Fetcher& operator=(const Fetcher&) = delete;

private:
    class ConnectionDelegate;
    explicit Fetcher(net::URLRequest request) : request_(std::move(request)) {}
    void finish(const std::optional<core::Error>& error);

    net::URLRequest request_;
    std::string comment_;
    core::Value::Dictionary properties_;
    Completion completion_;
    std::shared_ptr<net::URLConnection> connection_;
    core::Data body_;
    int statusCode_ = 0;
    bool started_ = false;
};

}  // namespace oauth
