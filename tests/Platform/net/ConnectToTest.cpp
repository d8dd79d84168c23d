/*
 * Checks how connect-to entries from an environment variable redirect connections while requests
 * keep their original host name. An entry has four fields, host:port:connect host:connect port,
 * and tables of values test how entries are split, validated and matched. Other tests send real
 * requests to a local server under names that do not resolve, so a reply proves that the mapping
 * was used. The variable is set anew between cases and lookups follow it at once, so a test must
 * set it before the call it is meant to affect.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "net/ConnectToSettings.h"
#include "net/SystemReachability.h"
#include "net/TLSSettings.h"
#include "net/URLConnection.h"
#include "net/URLError.h"
#include "support/TestServer.h"

using testsupport::TestReply;
using testsupport::TestServer;

namespace {

class ConnectTo : public ::testing::Test {
protected:
    ConnectTo() { server.route("/page", TestReply::text("mapped")); }
    // The variable and the additional CA file are process-wide. Undoing them in the destructor
    // also covers tests that an ASSERT ends early.
    ~ConnectTo() override {
        unsetenv("SOLVRA_CONNECT_TO");
        net::TLSSettings::setAdditionalCAFile("");
    }
    static net::URLLoadResult get(const std::string& url) {
        return net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString(url, 10));
    }
    std::string to(const std::string& host, int port) const {
        return host + ":" + std::to_string(port) + ":127.0.0.1:" + std::to_string(server.port());
    }
    TestServer server;
};

}  // namespace

TEST_F(ConnectTo, EntriesAreSplitAtCommasAndWhiteSpace) {
    struct Case {
        const char* value;
        std::vector<std::string> entries;
    };
    // Runs of separators count as one and leave no empty entries, so the fourth value gives two
    // entries despite its stray blanks and commas. The colons of an IPv6 address do not split
    // anything.
    const Case cases[] = {
        {"", {}},
        {"a.test:80:127.0.0.1:1", {"a.test:80:127.0.0.1:1"}},
        {"a:1:b:2,c:3:d:4", {"a:1:b:2", "c:3:d:4"}},
        {" a:1:b:2 \n\tc:3:d:4 ,, ", {"a:1:b:2", "c:3:d:4"}},
        {"[::1]:443:[::1]:8443", {"[::1]:443:[::1]:8443"}},
    };
    for (const auto& c : cases) {
        setenv("SOLVRA_CONNECT_TO", c.value, 1);
        EXPECT_EQ(net::ConnectToSettings::entries(), c.entries) << c.value;
    }
    // An unset variable has to give the same empty list as an empty one.
    unsetenv("SOLVRA_CONNECT_TO");
    EXPECT_TRUE(net::ConnectToSettings::entries().empty());
}

TEST_F(ConnectTo, AMalformedEntryFailsRequestsInsteadOfSendingThemToTheHost) {
    struct Case {
        const char* value;
        const char* malformed;  // nullptr: none
    };
    const Case cases[] = {
        {"a:1:b:2,::127.0.0.1:", nullptr},
        {"[::1]:443:[::1]:8443", nullptr},
        {"garbage", "garbage"},
        {"a:1:b:2,a:1:b", "a:1:b"},
        {"a:1:b:2:3", "a:1:b:2:3"},
        {"a:1::2", nullptr},
        {"a:http:b:2", "a:http:b:2"},
        {"a:1:b:65536", "a:1:b:65536"},
        {"[::1:443:b:2", "[::1:443:b:2"},
    };
    for (const auto& c : cases) {
        setenv("SOLVRA_CONNECT_TO", c.value, 1);
        auto malformed = net::ConnectToSettings::malformedEntry();
        EXPECT_EQ(malformed.has_value(), c.malformed != nullptr) << c.value;
        // Both sides are tested because the check above does not stop the loop, and either of them
        // may be missing.
        if (malformed && c.malformed) {
            EXPECT_EQ(*malformed, c.malformed);
        }
    }
    // The second entry is valid and leads to the server, yet the request fails. One malformed
    // entry is enough to stop a request that another entry would serve, and the count of 0 below
    // shows that nothing was sent.
    setenv("SOLVRA_CONNECT_TO", ("garbage," + to("127.0.0.1", server.port())).c_str(), 1);
    auto result = get(server.url("/page"));
    ASSERT_FALSE(result.succeeded());
    EXPECT_EQ(result.error->code(), net::URLError::CannotConnectToHost);
    EXPECT_NE(result.error->localizedDescription().find("SOLVRA_CONNECT_TO entry"), std::string::npos);
    EXPECT_EQ(server.hits("/page"), 0);
}

TEST_F(ConnectTo, AMappedHostIsServedElsewhereUnderItsOwnName) {
    const std::string url = "http://peer.invalid:8080/page";
    // Names under .invalid are reserved and do not resolve. Failing here first shows that the
    // later success comes from the mapping.
    EXPECT_EQ(get(url).error->code(), net::URLError::CannotFindHost);

    // The first entry is for another host and has to be passed over to reach the matching one.
    setenv("SOLVRA_CONNECT_TO", ("other.invalid:80:127.0.0.1:1," + to("peer.invalid", 8080)).c_str(), 1);
    auto result = get(url);
    ASSERT_TRUE(result.succeeded()) << result.error->localizedDescription();
    EXPECT_EQ(std::string(result.data.begin(), result.data.end()), "mapped");
    // The Host header and the response URL keep the name and port that were asked for, although
    // the connection went to the server's own port.
    EXPECT_EQ(server.lastRequest("/page").header("Host"), "peer.invalid:8080");
    EXPECT_EQ(result.response->url().host(), "peer.invalid");

    // Only the listed host and port are mapped.
    EXPECT_EQ(get("http://peer.invalid:8081/page").error->code(), net::URLError::CannotFindHost);
}

TEST_F(ConnectTo, ASocketAddressIsMappedByTheFirstMatchingEntry) {
    using Address = net::ConnectToSettings::Address;
    struct Case {
        const char* value;
        Address asked;
        Address connects;
    };
    const Case cases[] = {
        {"", {"peer.invalid", "80"}, {"peer.invalid", "80"}},
        {"peer.invalid:80:127.0.0.1:9000", {"peer.invalid", "80"}, {"127.0.0.1", "9000"}},
        {"peer.invalid:80:127.0.0.1:9000", {"PEER.invalid", "80"}, {"127.0.0.1", "9000"}},
        {"peer.invalid:80:127.0.0.1:9000", {"peer.invalid", "443"}, {"peer.invalid", "443"}},
        {":443:127.0.0.1:", {"any.invalid", "443"}, {"127.0.0.1", "443"}},
        {"peer.invalid:::9000", {"peer.invalid", "81"}, {"peer.invalid", "9000"}},
        {"garbage,peer.invalid:80:a:1,peer.invalid:80:b:2", {"peer.invalid", "80"}, {"a", "1"}},
        {"[::1]:443:[::1]:8443", {"::1", "443"}, {"::1", "8443"}},
    };
    for (const auto& c : cases) {
        setenv("SOLVRA_CONNECT_TO", c.value, 1);
        auto mapped = net::ConnectToSettings::connectAddress(c.asked);
        EXPECT_EQ(mapped, c.connects) << c.value << " for " << c.asked.host << ":" << c.asked.port << " gave "
                                      << mapped.host << ":" << mapped.port;
    }
}

TEST_F(ConnectTo, TheReachabilityProbeFollowsTheMapping) {
    net::SystemReachability reachability(1.0);
    // Set after the probe object is constructed, so the mapping is looked up when a host is
    // probed.
    setenv("SOLVRA_CONNECT_TO", to("probe.invalid", 80).c_str(), 1);
    // The entry is for port 80, so a host given without a port has to be probed as port 80 to
    // match it.
    EXPECT_TRUE(reachability.isReachable("probe.invalid"));
    EXPECT_TRUE(reachability.isReachable("probe.invalid:80"));
}

TEST_F(ConnectTo, TheCertificateIsCheckedForTheNameInTheURL) {
    TestServer secure(TestServer::Scheme::HTTPS);  // its certificate names 127.0.0.1 and localhost
    secure.route("/page", TestReply::text("secure"));
    // With the server's authority added, the certificate's issuer is accepted, which leaves the
    // name as the point on which the two requests differ.
    net::TLSSettings::setAdditionalCAFile(secure.writeAuthorityFile());
    // Starts with a colon so that a host name can be put in front. The same port stands on both
    // sides, as the URLs below carry the server's real port.
    const std::string mapping = ":" + std::to_string(secure.port()) + ":127.0.0.1:" + std::to_string(secure.port());
    setenv("SOLVRA_CONNECT_TO", ("localhost" + mapping + ",peer.invalid" + mapping).c_str(), 1);

    auto named = get("https://localhost:" + std::to_string(secure.port()) + "/page");
    EXPECT_TRUE(named.succeeded()) << named.error->localizedDescription();
    // This connection reaches the same server with the same certificate. It fails because the name
    // is checked against the URL's host, which the certificate does not list, and not against the
    // address connected to.
    auto unnamed = get("https://peer.invalid:" + std::to_string(secure.port()) + "/page");
    ASSERT_FALSE(unnamed.succeeded());
    EXPECT_EQ(unnamed.error->code(), net::URLError::SecureConnectionFailed);
}

TEST_F(ConnectTo, TellsWhichHostsAndPortsAreMapped) {
    struct Case {
        const char* value;
        const char* host;
        int port;
        bool mapped;
    };
    const Case cases[] = {
        {"", "m.bank.test", 443, false},
        {"m.bank.test:443:127.0.0.1:9000", "m.bank.test", 443, true},
        {"m.bank.test:443:127.0.0.1:9000", "m.bank.test", 80, false},
        {"m.bank.test:443:127.0.0.1:9000", "www.bank.test", 443, false},
        {":443:127.0.0.1:9000", "any.test", 443, true},
        {"m.bank.test::127.0.0.1:9000", "m.bank.test", 8080, true},
        {"[::1]:443:127.0.0.1:9000", "::1", 443, true},
        // A malformed entry maps nothing.
        {"m.bank.test:443:127.0.0.1", "m.bank.test", 443, false},
    };
    for (const auto& c : cases) {
        setenv("SOLVRA_CONNECT_TO", c.value, 1);
        // The port is turned into text because addresses hold their port as a string, where an
        // empty one is possible too.
        EXPECT_EQ(net::ConnectToSettings::maps({c.host, std::to_string(c.port)}), c.mapped) << c.value << " " << c.host << ":" << c.port;
    }
}

TEST_F(ConnectTo, NamesTheHostsItsEntriesMap) {
    using Address = net::ConnectToSettings::Address;
    struct Case {
        const char* value;
        std::vector<Address> named;
    };
    // The result follows the order of the entries and has one address per entry, so a.test appears
    // twice with its two ports. An entry for any port is still listed, with the port left empty.
    // Brackets are taken off the host.
    const Case cases[] = {
        {"", {}},
        {"a.test:443:127.0.0.1:9000,a.test:80:127.0.0.1:9000", {{"a.test", "443"}, {"a.test", "80"}}},
        {"b.test::127.0.0.1:9000", {{"b.test", ""}}},
        {"[::1]:443:127.0.0.1:9000", {{"::1", "443"}}},
        // Entries for any host, and malformed ones, name none.
        {":443:127.0.0.1:9000,garbage,c.test:443:127.0.0.1", {}},
    };
    for (const auto& c : cases) {
        setenv("SOLVRA_CONNECT_TO", c.value, 1);
        EXPECT_EQ(net::ConnectToSettings::namedHosts(), c.named) << c.value;
    }
}
