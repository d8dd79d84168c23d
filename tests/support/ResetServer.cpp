/*
 * Gives tests a server that breaks each connection it accepts. The constructor listens and starts
 * a thread running serve(), which takes one connection at a time; the destructor stops it through
 * the atomic flag.
 */
#include "support/ResetServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

ResetServer::ResetServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the system picks a free one; getsockname() then reads it back for
    // url().
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("reset server could not listen");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

ResetServer::~ResetServer() {
    stopping_ = true;
    // Joined before the close, so serve() never polls a closed descriptor. The wait is short when
    // idle, but can last about two seconds with a silent client.
    thread_.join();
    ::close(listener_);
}

std::string ResetServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void ResetServer::serve() {
    while (!stopping_) {
        pollfd listening{listener_, POLLIN, 0};
        if (::poll(&listening, 1, 20) <= 0) continue;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        ++connections_;
        pollfd reading{connection, POLLIN, 0};
        if (::poll(&reading, 1, 2000) > 0) {
            char buffer[4096];
            [[maybe_unused]] auto ignored = ::recv(connection, buffer, sizeof buffer, 0);
        }
        // Lingering for zero seconds makes close() send RST instead of the usual FIN.
        linger reset{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(connection);
    }
}

}  // namespace testsupport
