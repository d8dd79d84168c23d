/*
 * Runs a loopback proxy: start() opens the listener and a stop pipe, and an accepting thread gives
 * each client its own thread. That thread runs serveClient(), which reads the request head, maps
 * the target through ConnectToSettings, connects, and then leaves the copying to pipeBoth(). All
 * polls also watch the read end of the stop pipe. The destructor writes one byte there that nobody
 * reads, so the pipe stays readable for every thread, and then joins the accepting thread, which
 * in turn joins the client threads.
 */
#include "net/ConnectProxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <optional>
#include <thread>

#include "net/ConnectToSettings.h"
#include "net/URLError.h"

namespace net {

namespace {

constexpr std::size_t kMaxHead = 8192;
constexpr int kHeadMilliseconds = 10000;
constexpr int kConnectMilliseconds = 10000;

// A socket or pipe end closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    // The source is left at -1, so its destructor closes nothing. Two owners of one number would
    // close it twice, and the second close could hit a descriptor another thread has just been
    // given.
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~Descriptor() { reset(); }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a send to a closed peer into an error return; without it SIGPIPE
        // would by default end the process. A short send is normal, so the loop advances by what
        // was taken.
        ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

// Waits for `fd` (and the stop pipe); false when stopped, timed out or failed.
bool waitFor(int fd, short events, int stop, int milliseconds) {
    pollfd fds[2] = {{fd, events, 0}, {stop, POLLIN, 0}};
    for (;;) {
        int ready = ::poll(fds, 2, milliseconds);
        if (ready < 0 && errno == EINTR) continue;
        // A stop wins even when `fd` is ready too. Any event on `fd` counts, including an error or
        // hang-up, so the caller learns the real outcome from its next call on the socket.
        return ready > 0 && fds[1].revents == 0 && fds[0].revents != 0;
    }
}

// Each line in `extraHeaders` must end in CRLF itself, because the blank line that closes the head
// follows it directly. Content-Length counts the added newline: "CONNECT needs a host and port" is
// 29 bytes, so 30 are announced.
void refuse(int fd, int stop, const std::string& status, const std::string& reason, const std::string& extraHeaders = {}) {
    const std::string body = reason + "\n";
    const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    if (!sendAll(fd, reply.data(), reply.size())) return;
    // Closing with unread bytes would reset the connection and could lose the answer: the
    // rest of what the client sends is read first, for a moment.
    ::shutdown(fd, SHUT_WR);
    char rest[4096];
    // Ends at the client's end of stream, an error, a stop, or one second without data.
    while (waitFor(fd, POLLIN, stop, 1000) && ::recv(fd, rest, sizeof rest, 0) > 0) {
    }
}

// "CONNECT host:port HTTP/1.x" with the host bracketed when it holds colons.
std::optional<ConnectToSettings::Address> authorityOf(const std::string& target) {
    std::string host, port;
    if (!target.empty() && target.front() == '[') {
        auto close = target.find(']');
        // For "[::1]:443" the bracket closes at index 4 and a colon must follow at 5, which gives
        // host "::1" and port "443".
        if (close == std::string::npos || close + 1 >= target.size() || target[close + 1] != ':') return std::nullopt;
        host = target.substr(1, close - 1);
        port = target.substr(close + 2);
    } else {
        auto colon = target.find(':');
        // A second colon without brackets is refused, since "::1:443" does not say where the host
        // ends.
        if (colon == std::string::npos || target.find(':', colon + 1) != std::string::npos) return std::nullopt;
        host = target.substr(0, colon);
        port = target.substr(colon + 1);
    }
    if (host.empty() || host.find_first_of(" /@\\") != std::string::npos) return std::nullopt;
    // At most five digits reach std::stoi, so it can neither throw nor overflow; the range check
    // below then drops 0 and values such as 99999.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    int number = std::stoi(port);
    if (number < 1 || number > 65535) return std::nullopt;
    // Writing the number back drops leading zeros, "00443" becoming "443", which matters because
    // ConnectToSettings compares ports as text.
    return ConnectToSettings::Address{host, std::to_string(number)};
}

// A connection to the address, or none when every resolved address fails in time.
Descriptor connectTo(const ConnectToSettings::Address& address, int stop) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found) != 0) return Descriptor();
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, &::freeaddrinfo);
    for (addrinfo* each = found; each; each = each->ai_next) {
        // Non-blocking so that the connect can be waited for together with the stop pipe. The flag
        // is cleared again before the socket is returned, because sendAll() would take EAGAIN for
        // a failure. A `continue` closes the socket and goes on to the next address.
        Descriptor socket(::socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, each->ai_protocol));
        if (!socket) continue;
        if (::connect(socket.get(), each->ai_addr, each->ai_addrlen) != 0) {
            if (errno != EINPROGRESS || !waitFor(socket.get(), POLLOUT, stop, kConnectMilliseconds)) continue;
            // Writability only says that the attempt has ended, not how. SO_ERROR holds the
            // result, and a refused connection shows up here.
            int error = 0;
            socklen_t length = sizeof error;
            if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) continue;
        }
        ::fcntl(socket.get(), F_SETFL, ::fcntl(socket.get(), F_GETFL) & ~O_NONBLOCK);
        return socket;
    }
    return Descriptor();
}

// Copies bytes both ways until both sides have finished sending, or the proxy stops.
void pipeBoth(int client, int upstream, int stop) {
    // open[i] means that side i may still send. One side can finish while the other goes on, so
    // the loop runs until both are false.
    bool open[2] = {true, true};
    const int ends[2] = {client, upstream};
    char buffer[16384];
    while (open[0] || open[1]) {
        // poll() skips a negative descriptor. A side that has ended would otherwise stay readable
        // for good and make this loop spin.
        pollfd fds[3] = {{open[0] ? client : -1, POLLIN, 0}, {open[1] ? upstream : -1, POLLIN, 0}, {stop, POLLIN, 0}};
        int ready = ::poll(fds, 3, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || fds[2].revents) return;
        for (int side = 0; side < 2; ++side) {
            if (!open[side] || fds[side].revents == 0) continue;
            ssize_t got = ::recv(ends[side], buffer, sizeof buffer, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return;
            if (got == 0) {
                // This side is done sending: the other side hears the end and may still answer.
                open[side] = false;
                ::shutdown(ends[1 - side], SHUT_WR);
                continue;
            }
            // One buffer serves both directions because everything read is sent on before the next
            // read.
            if (!sendAll(ends[1 - side], buffer, std::size_t(got))) return;
        }
    }
}

// One client connection: its request, then the tunnel.
void serveClient(Descriptor client, int stop) {
    std::string head;
    char buffer[2048];
    // One deadline covers the whole head, so a client sending a byte at a time does not extend it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHeadMilliseconds);
    std::size_t end;
    // The second condition catches a terminator that arrives beyond the limit: with 9000 bytes
    // read and the blank line at 8500, the body of the loop runs once more and refuses the
    // request.
    while ((end = head.find("\r\n\r\n")) == std::string::npos || end > kMaxHead) {
        if (head.size() > kMaxHead) return refuse(client.get(), stop, "400 Bad Request", "the request head is too long");
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        // A negative timeout would make poll() wait without limit, hence the check before the
        // call.
        if (left <= 0 || !waitFor(client.get(), POLLIN, stop, left)) return;
        ssize_t got = ::recv(client.get(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        head.append(buffer, std::size_t(got));
    }
    // Bytes after the blank line already belong to the tunnel, as when a client sends its TLS
    // hello without waiting for the answer. They are kept for the upstream.
    const std::string early = head.substr(end + 4);
    const std::string line = head.substr(0, head.find("\r\n"));
    const auto firstSpace = line.find(' '), lastSpace = line.rfind(' ');
    // In "CONNECT h:443 HTTP/1.1" the spaces are at 7 and 13 and the size is 22, which is 13 + 9:
    // the last space plus eight version characters. Equal positions mean there was just one space.
    if (firstSpace == std::string::npos || firstSpace == lastSpace || line.compare(lastSpace + 1, 7, "HTTP/1.") != 0 ||
        line.size() != lastSpace + 9)
        return refuse(client.get(), stop, "400 Bad Request", "the request line is not an HTTP/1 request line");
    const std::string method = line.substr(0, firstSpace);
    const std::string target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    if (method != "CONNECT")
        return refuse(client.get(), stop, "405 Method Not Allowed", "this proxy only relays CONNECT requests", "Allow: CONNECT\r\n");
    auto authority = authorityOf(target);
    if (!authority) return refuse(client.get(), stop, "400 Bad Request", "CONNECT needs a host and port");
    Descriptor upstream = connectTo(ConnectToSettings::connectAddress(*authority), stop);
    // Closed without an answer: a client shows a proxy's error answer as the server's page.
    if (!upstream) return;
    // Sent only once the upstream is open. It carries no length, since everything after its blank
    // line is tunnel data.
    const std::string established = "HTTP/1.1 200 Connection established\r\n\r\n";
    if (!sendAll(client.get(), established.data(), established.size())) return;
    // The early bytes must go first, before pipeBoth() reads more from the client, to keep the
    // stream in order.
    if (!early.empty() && !sendAll(upstream.get(), early.data(), early.size())) return;
    pipeBoth(client.get(), upstream.get(), stop);
}

}  // namespace

// State shared by the proxy object and its threads. It must outlive them all, which the
// destructor's join ensures.
struct ConnectProxy::Relays {
    struct Relay {
        std::thread thread;
        // Set as the last step of the client's thread, so the accepting thread can join it without
        // waiting for a live tunnel.
        std::atomic<bool> done = false;
    };

    Descriptor listener;
    Descriptor stopRead, stopWrite;  // readable once the proxy stops: every thread sees it
    int port = 0;
    // A list keeps its elements in place, and each thread holds a reference to its own Relay while
    // others are added or removed.
    std::list<Relay> relays;  // touched by the accepting thread only
    std::thread accepting;

    void accept() {
        for (;;) {
            if (!waitFor(listener.get(), POLLIN, stopRead.get(), -1)) break;
            Descriptor client(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
            // Finished threads are collected whenever a connection comes in, so they stay in the
            // list until the next client or the stop.
            relays.remove_if([](Relay& relay) {
                if (!relay.done) return false;
                relay.thread.join();
                return true;
            });
            if (!client) continue;
            auto& relay = relays.emplace_back();
            relay.thread = std::thread([&relay, client = std::move(client), stop = stopRead.get()]() mutable {
                serveClient(std::move(client), stop);
                relay.done = true;
            });
        }
        // The same stop byte that ended the loop above also ends the waits in these threads.
        for (auto& relay : relays) relay.thread.join();
    }
};

core::Result<std::unique_ptr<ConnectProxy>> ConnectProxy::start() {
    // Reads errno, so it has to be called before anything else can change it. On an early return
    // the error is built before `relays` closes its descriptors.
    auto failed = [](const std::string& what) {
        return URLError::make(URLError::CannotConnectToHost, {}, "the local proxy could not " + what + ": " + std::strerror(errno));
    };
    auto relays = std::make_unique<Relays>();
    relays->listener = Descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!relays->listener) return failed("open a socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname() below writes the chosen one back
    // into `address`.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (::bind(relays->listener.get(), generic, length) != 0 || ::listen(relays->listener.get(), 16) != 0 ||
        ::getsockname(relays->listener.get(), generic, &length) != 0)
        return failed("listen on 127.0.0.1");
    relays->port = ntohs(address.sin_port);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return failed("make its stop pipe");
    relays->stopRead = Descriptor(ends[0]);
    relays->stopWrite = Descriptor(ends[1]);
    // The raw pointer stays valid because the Relays object keeps its address when its owner moves
    // into the ConnectProxy.
    relays->accepting = std::thread([raw = relays.get()] { raw->accept(); });
    return std::unique_ptr<ConnectProxy>(new ConnectProxy(std::move(relays)));
}

ConnectProxy::ConnectProxy(std::unique_ptr<Relays> relays) : relays_(std::move(relays)) {}

// The join must finish before relays_ is destroyed, since the threads still use its descriptors
// and list until then.
ConnectProxy::~ConnectProxy() {
    const char stop = 1;
    [[maybe_unused]] ssize_t written = ::write(relays_->stopWrite.get(), &stop, 1);
    relays_->accepting.join();
}

int ConnectProxy::port() const { return relays_->port; }

std::string ConnectProxy::url() const { return "http://127.0.0.1:" + std::to_string(relays_->port); }

}  // namespace net
