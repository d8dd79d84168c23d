/*
 * Answers whether a host accepts a TCP connection, and repeats the question for watched hosts. A
 * check splits the text into host and port, passes them through ConnectToSettings, resolves the
 * name and tries the addresses in turn until one connects, all under one deadline. Watching runs
 * such checks in global tasks started by a main-loop timer, then brings each answer back to the
 * main thread, where only a changed one is posted. The mutex guards the watched hosts and their
 * last answers.
 */
#include "net/SystemReachability.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <thread>
#include <vector>

#include "net/ConnectToSettings.h"

namespace net {

namespace {

using Clock = std::chrono::steady_clock;

struct Endpoint {
    std::string host;
    std::string port = "80";
};

// "example.com:8080" gives port 8080, and "[::1]:443" gives host ::1 and port 443. A bare "::1"
// has more than one colon, so it stays whole as the host with port 80.
Endpoint splitHostAndPort(const std::string& text) {
    Endpoint endpoint{text};
    if (!text.empty() && text.front() == '[') {  // [v6]:port
        auto close = text.find(']');
        if (close == std::string::npos) return endpoint;
        endpoint.host = text.substr(1, close - 1);
        if (close + 1 < text.size() && text[close + 1] == ':') endpoint.port = text.substr(close + 2);
        return endpoint;
    }
    auto colon = text.rfind(':');
    if (colon != std::string::npos && text.find(':') == colon) {
        endpoint.host = text.substr(0, colon);
        endpoint.port = text.substr(colon + 1);
    }
    return endpoint;
}

struct Address {
    int family, socketType, protocol;
    sockaddr_storage storage;
    socklen_t length;
};

// Resolves on a helper thread so that a stalled resolver cannot hold the caller
// past the deadline; the helper finishes on its own.
std::vector<Address> resolve(const Endpoint& endpoint, Clock::time_point deadline) {
    struct Lookup {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::vector<Address> addresses;
    };
    // Shared with the detached thread, which may outlive this call and so must hold no reference
    // to the caller's locals.
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, endpoint] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        std::vector<Address> addresses;
        if (getaddrinfo(endpoint.host.c_str(), endpoint.port.c_str(), &hints, &found) == 0) {
            for (addrinfo* entry = found; entry; entry = entry->ai_next) {
                Address address{entry->ai_family, entry->ai_socktype, entry->ai_protocol, {}, entry->ai_addrlen};
                std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
                addresses.push_back(address);
            }
            freeaddrinfo(found);
        }
        // Runs after a failed lookup too, with an empty list, so the caller wakes at once instead
        // of waiting out the deadline.
        std::lock_guard lock(lookup->mutex);
        lookup->addresses = std::move(addresses);
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    if (!lookup->done.wait_until(lock, deadline, [&] { return lookup->finished; })) return {};
    return lookup->addresses;
}

bool connects(const Address& address, Clock::time_point deadline) {
    // Non-blocking, so connect can return EINPROGRESS and poll can bound the wait.
    int socket = ::socket(address.family, address.socketType | SOCK_NONBLOCK | SOCK_CLOEXEC, address.protocol);
    if (socket < 0) return false;
    bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0;
    if (!connected && errno == EINPROGRESS) {
        auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd watch{socket, POLLOUT, 0};
        // A negative poll time-out would wait without end, hence the check; less than one
        // millisecond left truncates to 0 and counts as no connection.
        if (remaining > 0 && ::poll(&watch, 1, static_cast<int>(remaining)) == 1) {
            int error = 0;
            socklen_t length = sizeof error;
            // A refused connection also ends the poll, so SO_ERROR has to tell success from
            // failure.
            connected = ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    ::close(socket);
    return connected;
}

}  // namespace

SystemReachability::SystemReachability(core::TimeInterval bound, core::TimeInterval interval)
    : bound_(bound), interval_(interval) {}

SystemReachability::~SystemReachability() {
    if (timer_) timer_->cancel();
}

bool SystemReachability::isReachable(const std::string& host) {
    // One deadline covers lookup and connects: with a bound of 1.5 s, a lookup of 1.0 s leaves 0.5
    // s for all addresses together.
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bound_));
    Endpoint endpoint = splitHostAndPort(host);
    if (endpoint.host.empty()) return false;
    auto mapped = ConnectToSettings::connectAddress({endpoint.host, endpoint.port});
    endpoint = {mapped.host, mapped.port};
    for (const auto& address : resolve(endpoint, deadline)) {
        if (Clock::now() >= deadline) break;
        if (connects(address, deadline)) return true;
    }
    return false;
}

void SystemReachability::startWatching(const std::string& host) {
    {
        std::lock_guard lock(mutex_);
        // emplace keeps an existing entry, so repeated starts are not counted and one stop ends
        // the watch. An empty answer differs from both true and false, so the first check's answer
        // is posted.
        watched_.emplace(host, std::nullopt);
    }
    if (!timer_) {
        // Weak, because this object owns the timer and a strong capture would keep both alive.
        timer_ = core::RunLoop::main().scheduleRepeating(interval_, [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->checkWatchedHosts();
        });
    }
    checkWatchedHosts();
}

void SystemReachability::stopWatching(const std::string& host) {
    std::lock_guard lock(mutex_);
    watched_.erase(host);
    if (watched_.empty() && timer_) {
        timer_->cancel();
        timer_.reset();
    }
}

void SystemReachability::checkWatchedHosts() {
    std::vector<std::string> hosts;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [host, answer] : watched_) hosts.push_back(host);
    }
    for (const auto& host : hosts) {
        core::dispatchGlobal([weak = weak_from_this(), host] {
            auto self = weak.lock();
            if (!self) return;
            bool reachable = self->isReachable(host);
            core::dispatchMain([weak, host, reachable] {
                if (auto alive = weak.lock()) alive->recordAnswer(host, reachable);
            });
        });
    }
}

void SystemReachability::recordAnswer(const std::string& host, bool reachable) {
    {
        std::lock_guard lock(mutex_);
        auto it = watched_.find(host);
        // The host may have been stopped while its check ran; that late answer is dropped.
        if (it == watched_.end() || it->second == reachable) return;
        it->second = reachable;
    }
    // Outside the lock, so an observer can start or stop watching without deadlocking on the
    // mutex.
    postChange(host, reachable);
}

}  // namespace net
