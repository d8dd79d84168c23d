#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace testsupport {

// A listener on 127.0.0.1 that reads each request and then resets the connection
// (TCP RST) without answering.
class ResetServer {
public:
    ResetServer();
    ~ResetServer();
    ResetServer(const ResetServer&) = delete;
    ResetServer& operator=(const ResetServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    int connections() const { return connections_; }

private:
    void serve();

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

}  // namespace testsupport
