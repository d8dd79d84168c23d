#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace loopback {

// An HTTP or HTTPS server on 127.0.0.1, on its own threads while it lives, that hands every
// request (any method) to one handler. Replies that wait (slow or hung ones) wait through
// pause() and hang(), which end when the server stops.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Plain HTTP. Port 0 takes a free one.
    explicit LoopbackServer(Handler handler, int port = 0);
    // HTTPS with the certificate and key (both kept by the server).
    LoopbackServer(Handler handler, X509* certificate, EVP_PKEY* key, int port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    bool isSecure() const { return secure_; }

    // Waits up to `ms` real milliseconds; false when the server is stopping.
    bool pause(int ms);
    // Waits until the server stops or hung replies are released.
    void hang();
    void releaseHungReplies();

private:
    void start(Handler handler, int port);

    bool secure_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool releaseHung_ = false;
};

}  // namespace loopback
