/*
 * Runs one load and hands its outcome to a single completion. start() opens a connection whose
 * delegate gathers status and body into the fetcher, and both endings, finished or failed, go
 * through finish(). The delegate holds the fetcher weakly, so it does not keep the fetcher alive,
 * and callbacks after the fetcher is gone do nothing.
 */
#include "oauth/Fetcher.h"

namespace oauth {

// Forwards the connection's results to the fetcher while it lives.
class Fetcher::ConnectionDelegate : public net::URLConnectionDelegate {
public:
    explicit ConnectionDelegate(std::weak_ptr<Fetcher> fetcher) : fetcher_(std::move(fetcher)) {}

    void connectionDidReceiveResponse(net::URLConnection&, const net::URLResponse& response) override {
        if (auto fetcher = fetcher_.lock()) {
            fetcher->statusCode_ = response.statusCode();
            fetcher->body_.clear();
        }
    }
    void connectionDidReceiveData(net::URLConnection&, const core::Data& data) override {
        if (auto fetcher = fetcher_.lock()) fetcher->body_.insert(fetcher->body_.end(), data.begin(), data.end());
    }
    void connectionDidFinishLoading(net::URLConnection&) override {
        if (auto fetcher = fetcher_.lock()) {
            std::optional<core::Error> error;
            // Tested at the end of the load and not when the response arrives, so the body of an
            // error reply is collected too.
            if (fetcher->statusCode_ >= 300)
                error = core::Error(kStatusErrorDomain, fetcher->statusCode_,
                                    {{core::Error::kLocalizedDescriptionKey,
                                      "The server answered with status " + std::to_string(fetcher->statusCode_)}});
            fetcher->finish(error);
        }
    }
    void connectionDidFailWithError(net::URLConnection&, const core::Error& error) override {
        if (auto fetcher = fetcher_.lock()) fetcher->finish(error);
    }

private:
    std::weak_ptr<Fetcher> fetcher_;
};

std::shared_ptr<Fetcher> Fetcher::make(net::URLRequest request) {
    return std::shared_ptr<Fetcher>(new Fetcher(std::move(request)));
}

Fetcher::~Fetcher() { stop(); }

bool Fetcher::start(Completion completion) {
    if (started_ || !request_.url()) {
        completion.drop();
        return false;
    }
    // Stays set after stop() or a finished load, so each further fetch needs a new fetcher.
    started_ = true;
    completion_ = std::move(completion);
    // weak_from_this() works only on an object owned by a shared_ptr, which make() provides.
    connection_ = net::URLConnection::start(request_, std::make_shared<ConnectionDelegate>(weak_from_this()));
    return true;
}

void Fetcher::stop() {
    // Dropped before the cancel, so a callback during cancel() would find no completion to run.
    completion_.drop();
    if (auto connection = std::move(connection_)) connection->cancel();
}

void Fetcher::finish(const std::optional<core::Error>& error) {
    connection_.reset();
    // Connection and completion leave the members before the call, so the callback sees
    // isFetching() as false and cannot be run twice.
    Completion completion = std::move(completion_);
    if (completion) completion(*this, body_, error);
}

}  // namespace oauth
