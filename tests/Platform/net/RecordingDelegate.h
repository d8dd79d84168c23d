/*
 * Gives the network tests a delegate that writes down what a connection reports, and load
 * functions that run a request to its end and hand back that record. The callbacks arrive while
 * load runs the main loop, so it must be called from the thread that owns that loop. Tests then
 * compare events, body and error.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "net/URLConnection.h"

namespace nettest {

// Records a connection's callbacks in order.
class RecordingDelegate : public net::URLConnectionDelegate {
public:
    std::vector<std::string> events;  // "response", "data", "finished", "failed"
    std::optional<net::URLResponse> response;
    std::string body;
    std::optional<core::Error> error;
    int dataPieces = 0;
    std::function<void(net::URLConnection&, const std::string& event)> onEvent;

    void connectionDidReceiveResponse(net::URLConnection& connection, const net::URLResponse& received) override {
        response = received;
        note(connection, "response");
    }
    void connectionDidReceiveData(net::URLConnection& connection, const core::Data& data) override {
        body.append(data.begin(), data.end());
        ++dataPieces;
        // Neighbouring pieces become one "data" entry, so expected sequences don't depend on how
        // the body was split. The hook below still runs for each piece.
        if (events.empty() || events.back() != "data") events.push_back("data");
        if (onEvent) onEvent(connection, "data");
    }
    void connectionDidFinishLoading(net::URLConnection& connection) override { note(connection, "finished"); }
    void connectionDidFailWithError(net::URLConnection& connection, const core::Error& failure) override {
        error = failure;
        note(connection, "failed");
    }

    bool ended() const { return !events.empty() && (events.back() == "finished" || events.back() == "failed"); }
    long errorCode() const { return error ? error->code() : 0; }

private:
    void note(net::URLConnection& connection, const char* event) {
        // The event is recorded before the hook runs, so the hook already sees it in events.
        events.push_back(event);
        if (onEvent) onEvent(connection, event);
    }
};

// Starts a load and runs the main loop until it ends (or 20 real seconds pass).
inline std::shared_ptr<RecordingDelegate> load(const net::URLRequest& request) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto connection = net::URLConnection::start(request, delegate);
    // After 20 seconds the delegate is returned even if the load hasn't ended, so callers should
    // check how it ended.
    core::RunLoop::main().runUntil([&] { return delegate->ended(); }, 20);
    return delegate;
}

inline std::shared_ptr<RecordingDelegate> load(const std::string& url) {
    // The request's timeout of 10 is shorter than the loop's 20, so a silent server shows up as
    // "failed".
    return load(net::URLRequest::withURLString(url, 10));
}

}  // namespace nettest
