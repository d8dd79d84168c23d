/*
 * Runs one SOAP request from start to delivery. The transport reports to a small delegate, which
 * gathers the status and body in the Call. At the end finishLoading turns them into a Reply, while
 * a transport failure skips that step; both ways end in finish, which runs the receiver.
 * Cancelling goes around finish by dropping the receiver.
 */
#include "soap/Call.h"

#include "core/Log.h"
#include "soap/ReplyReader.h"
#include "soap/SoapError.h"

namespace soap {

// Holds the call weakly, so a running connection does not keep it alive and dropping the last
// handle still cancels. The pointer locked in a callback keeps the call alive until that callback
// returns, even if the receiver lets go of its handle.
class Call::ConnectionDelegate : public net::URLConnectionDelegate {
public:
    explicit ConnectionDelegate(std::weak_ptr<Call> call) : call_(std::move(call)) {}

    void connectionDidReceiveResponse(net::URLConnection&, const net::URLResponse& response) override {
        if (auto call = call_.lock()) call->statusCode_ = response.statusCode();
    }
    void connectionDidReceiveData(net::URLConnection&, const core::Data& data) override {
        // The body may come in several pieces, so each is appended.
        if (auto call = call_.lock()) call->body_.insert(call->body_.end(), data.begin(), data.end());
    }
    void connectionDidFinishLoading(net::URLConnection&) override {
        if (auto call = call_.lock()) call->finishLoading();
    }
    void connectionDidFailWithError(net::URLConnection&, const core::Error& error) override {
        if (auto call = call_.lock()) call->finish(Reply::withError(error));
    }

private:
    std::weak_ptr<Call> call_;
};

std::shared_ptr<Call> Call::start(net::URLRequest request, Receiver receiver, bool logging) {
    std::shared_ptr<Call> call(new Call(std::move(receiver), logging));
    if (logging && request.url()) {
        const auto& url = *request.url();
        std::string port = url.port() ? ":" + std::to_string(*url.port()) : std::string();
        // Scheme, host and path only: no user information or query in the log.
        core::Log::write("Loading: " + url.scheme() + "://" + url.host() + port + url.percentEncodedPath());
    }
    call->connection_ = net::URLConnection::start(std::move(request), std::make_shared<ConnectionDelegate>(call));
    return call;
}

Call::~Call() { cancel(); }

// The receiver goes first, so nothing that happens while the connection is cancelled can reach it.
// Moving the connection out leaves the member empty, and a second cancel, such as the one from the
// destructor, finds nothing to do.
void Call::cancel() {
    receiver_.drop();
    if (auto connection = std::move(connection_)) connection->cancel();
}

void Call::finishLoading() {
    if (logging_)
        core::Log::write("Response: status " + std::to_string(statusCode_) + ", " + std::to_string(body_.size()) +
                         " bytes");
    // Tested before the body is read, so these two statuses give AuthenticationRequired even when
    // the body holds a fault.
    if (statusCode_ == 401 || statusCode_ == 407)
        return finish(Reply::withError(SoapError::make(SoapError::AuthenticationRequired)));
    Reply reply = ReplyReader::read(std::string_view(reinterpret_cast<const char*>(body_.data()), body_.size()));
    // SOAP 1.1 sends faults with status 500; any other error status without a fault
    // is an HTTP error, whatever its body.
    bool success = statusCode_ >= 200 && statusCode_ < 300;
    // For example, status 503 with an HTML page becomes HTTPStatus, while status 500 with a fault
    // keeps the fault.
    if (!success && reply.kind != Reply::Kind::Fault) {
        core::Error error = SoapError::make(SoapError::HTTPStatus, "status " + std::to_string(statusCode_));
        // SoapError::make sets only the description, so the error is rebuilt with the numeric
        // status beside it.
        reply = Reply::withError(core::Error(error.domain(), error.code(),
                                             {{core::Error::kLocalizedDescriptionKey, error.localizedDescription()},
                                              {SoapError::kStatusCodeKey, statusCode_}}));
    }
    finish(reply);
}

void Call::finish(const Reply& reply) {
    // State is cleared before the receiver runs, so isRunning() is already false inside it.
    connection_.reset();
    body_.clear();
    Receiver receiver = std::move(receiver_);
    if (logging_) {
        if (reply.kind == Reply::Kind::Fault) core::Log::write("Fault: " + reply.fault.string);
        if (reply.kind == Reply::Kind::Error) core::Log::write("Error: " + reply.error.localizedDescription());
    }
    if (receiver) receiver(reply);
}

}  // namespace soap
