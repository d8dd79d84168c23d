/*
 * Talks to a CONNECT proxy over plain sockets and checks the raw bytes that come back. The fixture
 * starts a test server and the proxy, then maps peer.example:443 to that server through an
 * environment variable. A client first asks for a tunnel and waits for the proxy's answer, and
 * after that the same socket speaks HTTP with the server behind it. The remaining tests cover
 * requests that the proxy refuses and what connected clients see when it is destroyed.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "net/ConnectProxy.h"
#include "support/ClosedPort.h"
#include "support/TestServer.h"

using testsupport::TestReply;
using testsupport::TestServer;

namespace {

// A plain socket to a port on 127.0.0.1, closed when it goes.
class Client {
public:
    // The outcome of connect() is stored and not asserted, because the fatal gtest assertions
    // return from their function and cannot be used in a constructor. Address and port go into the
    // structure in network byte order.
    explicit Client(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(std::uint16_t(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { ::close(fd_); }
    bool connected() const { return connected_; }
    // MSG_NOSIGNAL turns a write to a closed peer into an error return, where a SIGPIPE would end
    // the whole test program. A partial send fails the assertion too.
    void send(const std::string& bytes) { ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size())); }
    // What arrives until `until` has arrived or the peer closes (10 s at most).
    std::string receive(const std::string& until = {}) {
        std::string got;
        char buffer[4096];
        pollfd fds{fd_, POLLIN, 0};
        // The 10 s limit applies to each wait and starts again when bytes arrive. With an empty
        // `until` there is no marker to find, so reading goes on until the peer closes or falls
        // silent.
        while ((until.empty() || got.find(until) == std::string::npos) && ::poll(&fds, 1, 10000) > 0) {
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            // 0 means that the peer has closed and a negative value is an error; either way the
            // bytes received so far are returned.
            if (n <= 0) break;
            // Bytes that arrive in the same read after the marker are kept, so the result can be
            // longer than the part up to `until`.
            got.append(buffer, std::size_t(n));
        }
        return got;
    }

private:
    int fd_;
    bool connected_ = false;
};

class ConnectProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.route("/hello", TestReply::text("hello through the tunnel"));
        auto started = net::ConnectProxy::start();
        ASSERT_TRUE(started.ok()) << started.error().description();
        proxy = std::move(started).value();
        // Set after the proxy has started, so the mapping has to be read later than start() for
        // the tunnel tests to pass.
        setenv("SOLVRA_CONNECT_TO", ("peer.example:443:127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    }
    void TearDown() override { unsetenv("SOLVRA_CONNECT_TO"); }

    // Opens a tunnel to `authority` and asks for /hello through it.
    std::string getThrough(const std::string& authority, const std::string& host) {
        // EXPECT is used because this function returns a string, which ASSERT does not allow.
        Client client(proxy->port());
        EXPECT_TRUE(client.connected());
        client.send("CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n");
        // The GET must wait for the whole reply header, since before that there is no tunnel to
        // carry it. Any other answer is returned as it is, so the caller's failure message shows
        // it.
        const std::string established = client.receive("\r\n\r\n");
        if (established != "HTTP/1.1 200 Connection established\r\n\r\n") return established;
        // "Connection: close" makes the server end the connection after its reply, and that is
        // what lets the receive() without a marker return promptly.
        client.send("GET /hello HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
        return client.receive();
    }

    TestServer server;
    // Declared after the server and therefore destroyed before it, so the proxy's tunnels are gone
    // when the server stops.
    std::unique_ptr<net::ConnectProxy> proxy;
};

}  // namespace

TEST_F(ConnectProxyTest, ATunnelGoesToTheMappedAddressOrToTheHostItself) {
    EXPECT_EQ(proxy->url(), "http://127.0.0.1:" + std::to_string(proxy->port()));
    auto mapped = getThrough("peer.example:443", "peer.example");
    EXPECT_NE(mapped.find("hello through the tunnel"), std::string::npos) << mapped;
    // The mapping changes where the tunnel connects, not what is said inside it: the server still
    // sees the host name from the request.
    EXPECT_EQ(server.lastRequest("/hello").header("host"), "peer.example");

    // No entry maps the server's own address: the tunnel goes there as asked.
    const std::string self = "127.0.0.1:" + std::to_string(server.port());
    auto direct = getThrough(self, self);
    EXPECT_NE(direct.find("hello through the tunnel"), std::string::npos) << direct;
    // One hit through the mapped name and one through the direct address, so both tunnels ended at
    // the same server.
    EXPECT_EQ(server.hits("/hello"), 2);
}

TEST_F(ConnectProxyTest, EverythingButAWellFormedConnectIsRefusedWithAnHTTPError) {
    struct Case {
        std::string request;
        std::string status;
    };
    // Other methods get 405, even with a well-formed target. The 400 cases include a missing port,
    // ports outside 1 to 65535 (0 and 99999), an empty host, an extra colon, an unclosed bracket,
    // a missing or foreign protocol version, and a header with a value of 9000 characters.
    const Case cases[] = {
        {"GET http://peer.example/hello HTTP/1.1\r\nHost: peer.example\r\n\r\n", "405 Method Not Allowed"},
        {"DELETE peer.example:443 HTTP/1.1\r\n\r\n", "405 Method Not Allowed"},
        {"CONNECT peer.example HTTP/1.1\r\n\r\n", "400 Bad Request"},
        {"CONNECT peer.example:0 HTTP/1.1\r\n\r\n", "400 Bad Request"},
        {"CONNECT peer.example:99999 HTTP/1.1\r\n\r\n", "400 Bad Request"},
        {"CONNECT :443 HTTP/1.1\r\n\r\n", "400 Bad Request"},
        {"CONNECT a:1:2 HTTP/1.1\r\n\r\n", "400 Bad Request"},
        {"CONNECT [::1 HTTP/1.1\r\n\r\n", "400 Bad Request"},
        {"CONNECT peer.example:443\r\n\r\n", "400 Bad Request"},
        {"CONNECT peer.example:443 SPDY/3\r\n\r\n", "400 Bad Request"},
        {"\x16\x03\x01\x02\x05\r\n\r\n", "400 Bad Request"},
        {"CONNECT peer.example:443 HTTP/1.1\r\nX: " + std::string(9000, 'x') + "\r\n\r\n", "400 Bad Request"},
    };
    for (const auto& c : cases) {
        // Each case needs its own connection, because the proxy closes it after refusing;
        // receive() relies on that close to return.
        Client client(proxy->port());
        ASSERT_TRUE(client.connected());
        client.send(c.request);
        auto reply = client.receive();
        EXPECT_EQ(reply.rfind("HTTP/1.1 " + c.status + "\r\n", 0), 0u) << c.request.substr(0, 60) << " -> " << reply;
        EXPECT_NE(reply.find("Connection: close"), std::string::npos);
    }
    // The GET in the table names /hello, so a count of 0 shows that the proxy did not pass it on.
    EXPECT_EQ(server.hits("/hello"), 0);

    // An address nobody answers on closes the connection unanswered, as the server would.
    Client client(proxy->port());
    client.send("CONNECT 127.0.0.1:" + std::to_string(testsupport::closedPort()) + " HTTP/1.1\r\n\r\n");
    EXPECT_EQ(client.receive(), "");
}

TEST_F(ConnectProxyTest, StoppingEndsOpenTunnelsAndWaitingClients) {
    Client tunnel(proxy->port());
    tunnel.send("CONNECT peer.example:443 HTTP/1.1\r\n\r\n");
    // Waiting for the reply makes sure that the tunnel is open before the proxy is stopped.
    ASSERT_EQ(tunnel.receive("\r\n\r\n"), "HTTP/1.1 200 Connection established\r\n\r\n");
    Client silent(proxy->port());
    // An unfinished request without the closing empty line, so the proxy is still waiting for the
    // rest of it when it is stopped.
    silent.send("CONNECT peer");
    // Destroys the proxy while both clients are connected. Neither gets any more bytes, not even
    // an error reply for the half-sent request.
    proxy.reset();
    EXPECT_EQ(tunnel.receive(), "");
    EXPECT_EQ(silent.receive(), "");
}
