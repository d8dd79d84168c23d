/*
 * Runs one request and reports its outcome to a weakly held delegate. Connection callbacks gather
 * status and body, then finishLoading reads the body as JSON and chooses between requestDidLoad
 * and fail. Ending or cancelling clears the connection, the loading flag and the delegate, so a
 * late failure is not reported.
 */
#include "social/Request.h"

#include "core/JSON.h"
#include "core/RunLoop.h"
#include "social/SocialError.h"

namespace social {

namespace {

// The service's own error, from {"error": {"message": ..}} or {"error_code": .., "error_msg": ..}.
std::optional<core::Error> serviceError(const core::Value& value) {
    // An answer that is not a dictionary, such as a list, carries no service error.
    if (!value.asDictionary()) return std::nullopt;
    // The key alone marks a failure; if its value is not a dictionary, the message is empty. This
    // form is tried before "error_code".
    if (const auto* error = value.find("error")) {
        std::string message = error->asDictionary() ? error->stringOr("message") : std::string();
        return SocialError::make(SocialError::ServiceError, message);
    }
    if (value.find("error_code")) return SocialError::make(SocialError::ServiceError, value.stringOr("error_msg"));
    return std::nullopt;
}

}  // namespace

// The weak pointer lets the owner end the request by dropping it, and the lock keeps it alive
// during a callback.
class Request::ConnectionDelegate : public net::URLConnectionDelegate {
public:
    explicit ConnectionDelegate(std::weak_ptr<Request> request) : request_(std::move(request)) {}

    void connectionDidReceiveResponse(net::URLConnection&, const net::URLResponse& response) override {
        if (auto request = request_.lock()) request->statusCode_ = response.statusCode();
    }
    void connectionDidReceiveData(net::URLConnection&, const core::Data& data) override {
        if (auto request = request_.lock()) request->body_.insert(request->body_.end(), data.begin(), data.end());
    }
    void connectionDidFinishLoading(net::URLConnection&) override {
        if (auto request = request_.lock()) request->finishLoading();
    }
    void connectionDidFailWithError(net::URLConnection&, const core::Error& error) override {
        // The transport's error names the failing address; keep only domain and code.
        if (auto request = request_.lock()) request->fail(core::Error(error.domain(), error.code()));
    }

private:
    std::weak_ptr<Request> request_;
};

std::shared_ptr<Request> Request::start(net::URLRequest urlRequest, std::weak_ptr<RequestDelegate> delegate) {
    std::shared_ptr<Request> request(new Request(std::move(delegate)));
    request->connection_ =
        net::URLConnection::start(std::move(urlRequest), std::make_shared<ConnectionDelegate>(request));
    return request;
}

std::shared_ptr<Request> Request::failing(core::Error error, std::weak_ptr<RequestDelegate> delegate) {
    std::shared_ptr<Request> request(new Request(std::move(delegate)));
    // Delivery is posted to the main loop instead of made here, so the caller can receive the
    // handle first. The weak pointer means that a request dropped before then reports nothing.
    core::dispatchMain([weak = std::weak_ptr<Request>(request), error] {
        if (auto alive = weak.lock()) alive->fail(error);
    });
    return request;
}

Request::~Request() { cancel(); }

void Request::cancel() {
    loading_ = false;
    // The delegate is let go before the connection is cancelled, so it hears nothing from the
    // cancelling.
    delegate_.reset();
    if (auto connection = std::move(connection_)) connection->cancel();
}

void Request::finishLoading() {
    std::string_view text(reinterpret_cast<const char*>(body_.data()), body_.size());
    auto value = core::JSON::read(text);
    if (!value) {
        // An unreadable body is blamed on the service only for an error status: 502 with an HTML
        // page gives ServiceError with "status 502", while 200 with the same page gives NotJSON.
        bool failed = statusCode_ >= 400;
        return fail(SocialError::make(failed ? SocialError::ServiceError : SocialError::NotJSON,
                                      failed ? "status " + std::to_string(statusCode_) : std::string()));
    }
    // Comes before the status test, so the service's own message is preferred to a bare status,
    // and an error sent with status 200 is still noticed.
    if (auto error = serviceError(*value)) return fail(*error);
    if (statusCode_ >= 400) return fail(SocialError::make(SocialError::ServiceError, "status " + std::to_string(statusCode_)));
    connection_.reset();
    loading_ = false;
    // The delegate is locked into a local before the member is cleared, which keeps it alive
    // through the call. By then the request is already marked as ended.
    auto delegate = delegate_.lock();
    delegate_.reset();
    if (delegate) delegate->requestDidLoad(*this, *value);
}

void Request::fail(const core::Error& error) {
    // Stops a failure that arrives after the request was cancelled or has ended, such as one
    // posted by failing() before a cancel.
    if (!loading_) return;
    connection_.reset();
    loading_ = false;
    auto delegate = delegate_.lock();
    delegate_.reset();
    if (delegate) delegate->requestDidFail(*this, error);
}

}  // namespace social
