/*
 * Checks which hosts in the connection mapping are contacted for their certificate, and which of
 * them are then reported as allowed. The mapping comes from an environment variable and the
 * authority from the TLS settings; both outlive a test, so TearDown clears them. Work handed to
 * whenChecked runs at once if nothing needs asking, and otherwise waits until the GTK loop has
 * carried the checks through.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/GtkRuntime.h"
#include "host/MappedHostTrust.h"
#include "net/TLSSettings.h"
#include "support/ClosedPort.h"
#include "support/TestServer.h"

namespace {

class MappedHostTrustTest : public ::testing::Test {
protected:
    void TearDown() override {
        net::TLSSettings::setAdditionalCAFile("");
        unsetenv("SOLVRA_CONNECT_TO");
    }
    // Entries are separated by commas and read host:port:target host:target port; the first two
    // may be blank.
    void map(const std::string& entries) { setenv("SOLVRA_CONNECT_TO", entries.c_str(), 1); }
    std::string to(int port) const { return "127.0.0.1:" + std::to_string(port); }
    // Runs `whenChecked` and answers whether its continuation ran at once.
    bool ranAtOnce() {
        bool ran = false;
        trust->whenChecked([&] { ran = true; });
        // Read before the loop runs, since afterwards a delayed continuation would look the same
        // as an immediate one.
        const bool atOnce = ran;
        host::GtkRuntime::runUntil([&] { return ran; }, 10, false);
        EXPECT_TRUE(ran);
        return atOnce;
    }

    testsupport::TestServer server{testsupport::TestServer::Scheme::HTTPS};  // names 127.0.0.1 and localhost
    // Declared before the trust object whose callback appends to it, so it is also destroyed after
    // it.
    std::vector<std::string> allowed;
    std::shared_ptr<host::MappedHostTrust> trust =
        host::MappedHostTrust::make([this](GTlsCertificate*, const std::string& host) { allowed.push_back(host); });
};

TEST_F(MappedHostTrustTest, EachHttpsHostTheMappingNamesIsAskedOnceAndAllowedWhenTheAuthoritySignedIt) {
    net::TLSSettings::setAdditionalCAFile(server.writeAuthorityFile());
    const std::string address = to(server.port());
    // Three entries are worth asking: localhost and down.invalid on 443, and frames.invalid with
    // its port blank. Port 80 is not HTTPS, and the last-but-one entry names no host.
    map("localhost:443:" + address + ",localhost:80:" + address + ",frames.invalid::" + address + ",:443:" + address +
        ",down.invalid:443:" + to(testsupport::closedPort()));

    // Loads that come while hosts are asked wait, in the order they came.
    std::vector<int> order;
    trust->whenChecked([&] { order.push_back(1); });
    trust->whenChecked([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(host::GtkRuntime::runUntil([&] { return order.size() == 2; }, 10, false));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // frames.invalid presents a certificate for other names; down.invalid does not answer.
    EXPECT_EQ(allowed, (std::vector<std::string>{"localhost"}));

    // Same mapping, so the earlier answers stand and no host is reported twice.
    EXPECT_TRUE(ranAtOnce());
    EXPECT_EQ(allowed.size(), 1u);

    // A host sent elsewhere is asked again there.
    testsupport::TestServer moved(testsupport::TestServer::Scheme::HTTPS);
    map("localhost:443:" + to(moved.port()));
    EXPECT_FALSE(ranAtOnce());
    // The new server has its own authority, which the file does not hold, so it is asked but not
    // added.
    EXPECT_EQ(allowed.size(), 1u);
}

TEST_F(MappedHostTrustTest, NothingIsAskedWithoutAnAuthorityFileOrAHttpsHostNamed) {
    map("localhost:443:" + to(server.port()));
    EXPECT_TRUE(ranAtOnce());

    net::TLSSettings::setAdditionalCAFile(server.writeAuthorityFile());
    // An authority is set now, but the entries offer just ports 80 and 8443 and a blank host.
    map("localhost:80:" + to(server.port()) + ",localhost:8443:" + to(server.port()) + ",:443:" + to(server.port()));
    EXPECT_TRUE(ranAtOnce());
    EXPECT_TRUE(allowed.empty());
}

}  // namespace
