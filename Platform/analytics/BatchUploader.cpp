/*
 * Posts one JSON batch and turns the connection's callbacks into a single accepted-or-not answer.
 * upload builds the request and starts the connection with a Receiver, which remembers the status
 * and calls finish. connection_ doubles as the busy flag, and finish clears it before running the
 * completion, so the completion may start the next upload.
 */
#include "analytics/BatchUploader.h"

#include "core/JSON.h"
#include "core/RunLoop.h"

namespace analytics {

// Hears the connection and hands the outcome back to the uploader, if it still lives.
class BatchUploader::Receiver : public net::URLConnectionDelegate {
public:
    explicit Receiver(BatchUploader* owner) : owner_(owner) {}
    void detach() { owner_ = nullptr; }

    void connectionDidReceiveResponse(net::URLConnection&, const net::URLResponse& response) override {
        status_ = response.statusCode();
    }
    void connectionDidFinishLoading(net::URLConnection&) override {
        // Without a response status_ is still 0, which counts as refused. A 204 is accepted; a 302
        // or 404 is not.
        if (owner_) owner_->finish(status_ >= 200 && status_ < 300);
    }
    void connectionDidFailWithError(net::URLConnection&, const core::Error&) override {
        if (owner_) owner_->finish(false);
    }

private:
    BatchUploader* owner_;
    int status_ = 0;
};

BatchUploader::~BatchUploader() { cancel(); }

bool BatchUploader::upload(const core::URL& endpoint, const std::string& account, const core::Value::Array& records,
                           Completion completion) {
    if (connection_) return false;
    auto body = core::JSON::write(core::Value(core::Value::Dictionary{{"account", account}, {"records", records}}));
    // Nothing has been stored yet, so a failure here leaves the uploader free for another batch.
    if (!body) return false;
    net::URLRequest request(endpoint, kTimeout);
    request.setMethod(net::HTTPMethod::Post);
    request.setValueForHTTPHeaderField("application/json", "Content-Type");
    request.setShouldHandleCookies(false);
    // Batches are seconds apart; holding the connection open between them gains nothing.
    request.setValueForHTTPHeaderField("close", "Connection");
    request.setBody(core::Data(body->begin(), body->end()));
    completion_ = std::move(completion);
    receiver_ = std::make_shared<Receiver>(this);
    connection_ = net::URLConnection::start(std::move(request), receiver_);
    return true;
}

void BatchUploader::cancel() {
    // Detaching comes first, so that a callback arriving during or after the cancel finds no owner
    // and the dropped completion is not run.
    if (receiver_) receiver_->detach();
    if (connection_) connection_->cancel();
    connection_.reset();
    receiver_.reset();
    completion_ = nullptr;
}

void BatchUploader::finish(bool accepted) {
    // Taken into a local because the completion may call upload, which assigns completion_ while
    // this one is still running.
    Completion completion = std::move(completion_);
    receiver_->detach();
    // The connection is still reporting; let it go on a later turn.
    core::RunLoop::main().post([connection = std::move(connection_), receiver = std::move(receiver_)] {});
    if (completion) completion(accepted);
}

}  // namespace analytics
