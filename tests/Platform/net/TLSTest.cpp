/*
 * Checks that an encrypted load succeeds only when the server's certificate comes from a trusted
 * authority. Two local servers with separate authorities offer the same page, and trust is given
 * to one of them through a setting or an environment variable. Both are process-wide, so the
 * fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "net/TLSSettings.h"
#include "net/URLConnection.h"
#include "net/URLError.h"
#include "support/TestServer.h"
#include "RecordingDelegate.h"

using testsupport::TestReply;
using testsupport::TestServer;

namespace {

class TLS : public ::testing::Test {
protected:
    TLS() : server(TestServer::Scheme::HTTPS), stranger(TestServer::Scheme::HTTPS) {
        // Route and body are the same on both servers, so a different outcome can only come from
        // the certificate.
        server.route("/secure", TestReply::text("secret"));
        stranger.route("/secure", TestReply::text("secret"));
    }
    ~TLS() override {
        net::TLSSettings::setAdditionalCAFile("");
        unsetenv("SOLVRA_CA_FILE");
    }
    TestServer server;
    TestServer stranger;  // signed by an authority nobody trusts
};

}  // namespace

TEST_F(TLS, CertificateFromAnUntrustedAuthorityFails) {
    auto delegate = nettest::load(server.url("/secure"));
    // The failure comes before any response or data is reported.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(delegate->errorCode(), net::URLError::SecureConnectionFailed);
    auto sync = net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString(server.url("/secure"), 10));
    ASSERT_FALSE(sync.succeeded());
    EXPECT_EQ(sync.error->code(), net::URLError::SecureConnectionFailed);
}

TEST_F(TLS, TrustedAuthorityFileMakesItsServersTrustedAndNoOthers) {
    net::TLSSettings::setAdditionalCAFile(server.writeAuthorityFile());
    auto trusted = nettest::load(server.url("/secure"));
    EXPECT_EQ(trusted->events.back(), "finished");
    EXPECT_EQ(trusted->body, "secret");
    auto sync = net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString(server.url("/secure"), 10));
    EXPECT_TRUE(sync.succeeded());

    // Trust in the first server's authority must not spread to a server signed by another one.
    auto other = nettest::load(stranger.url("/secure"));
    EXPECT_EQ(other->errorCode(), net::URLError::SecureConnectionFailed);
}

TEST_F(TLS, AuthorityFileCanComeFromTheEnvironment) {
    setenv("SOLVRA_CA_FILE", server.writeAuthorityFile().c_str(), 1);
    EXPECT_EQ(nettest::load(server.url("/secure"))->body, "secret");
    unsetenv("SOLVRA_CA_FILE");
    // The variable is looked up again for a new load: once it is unset, the server that just
    // answered is refused.
    EXPECT_EQ(nettest::load(server.url("/secure"))->errorCode(), net::URLError::SecureConnectionFailed);
}
