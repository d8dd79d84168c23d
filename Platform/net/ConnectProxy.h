#pragma once

#include <memory>
#include <string>

#include "core/Result.h"

namespace net {

// A local HTTP proxy on 127.0.0.1 for clients that cannot follow ConnectToSettings
// themselves: it answers "CONNECT host:port" by opening a connection to
// ConnectToSettings::connectAddress of that host and port (the host itself when no entry
// maps it) and relays bytes both ways, so TLS stays between the client and the server.
// Every other request is refused with an HTTP error; a tunnel whose address does not answer
// is closed unanswered. Runs on its own threads while it lives.
class ConnectProxy {
public:
    static core::Result<std::unique_ptr<ConnectProxy>> start();
    ~ConnectProxy();
    ConnectProxy(const ConnectProxy&) = delete;
    ConnectProxy& operator=(const ConnectProxy&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>", as proxy settings take it.
    std::string url() const;

    struct Relays;

private:
    explicit ConnectProxy(std::unique_ptr<Relays> relays);

    std::unique_ptr<Relays> relays_;
};

}  // namespace net
