/*
 * Runs an httplib server on a background thread for the object's lifetime. Both constructors end
 * in start(), which registers the handler, binds, and returns once the listen loop is running.
 * Handlers that wait share one mutex and condition variable with the destructor, which ends their
 * waits before it joins the thread.
 */
#include "loopback-server/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace loopback {

LoopbackServer::LoopbackServer(Handler handler, int port)
    : secure_(false), server_(std::make_unique<httplib::Server>()) {
    start(std::move(handler), port);
}

LoopbackServer::LoopbackServer(Handler handler, X509* certificate, EVP_PKEY* key, int port)
    : secure_(true), server_(std::make_unique<httplib::SSLServer>(certificate, key)) {
    if (!server_->is_valid()) throw std::runtime_error("loopback server: the certificate or key is not usable");
    start(std::move(handler), port);
}

void LoopbackServer::start(Handler handler, int port) {
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    server_->Patch(".*", handler);
    server_->Options(".*", handler);
    // One request per connection: no idle connection holds up the server's shutdown.
    server_->set_keep_alive_max_count(1);
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else if (server_->bind_to_port("127.0.0.1", port)) {
        port_ = port;
    }
    // A failed fixed-port bind leaves port_ at 0 and a failed free-port bind gives -1, so one test
    // covers both. It throws before the thread exists.
    if (port_ <= 0) throw std::runtime_error("loopback server could not bind to 127.0.0.1:" + std::to_string(port));
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // stop() before the loop runs would be lost and the destructor would wait for ever.
    while (!server_->is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Waiting handlers must wake first, because the listen thread finishes only after its running
    // requests do.
    wake_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

bool LoopbackServer::pause(int ms) {
    std::unique_lock lock(mutex_);
    // wait_for returns the predicate's value, so a full wait gives true.
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void LoopbackServer::hang() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || releaseHung_; });
}

void LoopbackServer::releaseHungReplies() {
    {
        std::lock_guard lock(mutex_);
        // Never reset, so later hang() calls return at once.
        releaseHung_ = true;
    }
    wake_.notify_all();
}

}  // namespace loopback
