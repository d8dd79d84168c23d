#pragma once

#include <memory>

#include "core/CompletionHandler.h"
#include "core/Value.h"
#include "net/URLConnection.h"
#include "soap/Reply.h"

namespace soap {

// One running SOAP request. Its reply reaches the receiver exactly once, on the main
// thread, unless the call is cancelled first; after cancel() nothing is delivered.
// The caller holds the call while it runs: dropping the last handle cancels it.
class Call : public std::enable_shared_from_this<Call> {
public:
    using Receiver = core::CompletionHandler<void(const Reply&)>;

    static std::shared_ptr<Call> start(net::URLRequest request, Receiver receiver, bool logging);

    void cancel();
    bool isRunning() const { return connection_ != nullptr; }

    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    class ConnectionDelegate;
    Call(Receiver receiver, bool logging) : receiver_(std::move(receiver)), logging_(logging) {}
    void finish(const Reply& reply);
    void finishLoading();

    Receiver receiver_;
    bool logging_;
    std::shared_ptr<net::URLConnection> connection_;
    int statusCode_ = 0;
    core::Data body_;
};

}  // namespace soap
