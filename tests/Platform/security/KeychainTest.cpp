/*
 * Exercises the Secret Service keychain in two environments: with a private service, where items
 * are really stored, and with none, where each call has to report NotAvailable. The fixture skips
 * its tests outside the first environment and the last test skips itself outside the second, so
 * one run of the binary does not cover both. Besides the status codes, the tests check that
 * secrets stay out of the log and out of plain files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Log.h"
#include "security/Keychain.h"
#include "security/SecretServiceKeychain.h"
#include "support/SecretServiceSession.h"

namespace {

using security::KeychainStatus;

core::Data bytes(const std::string& text) { return core::Data(text.begin(), text.end()); }

class KeychainTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so these tests store nothing unless the
    // private service is there.
    void SetUp() override {
        if (!testsupport::insidePrivateSecretService())
            GTEST_SKIP() << "run through tests/support/with-secret-service (ctest does)";
    }
    // Several tests add svc/acct as a new item and do not remove it afterwards, so each needs to
    // start with a store that lacks it.
    security::SecretServiceKeychain keychain;
};

TEST_F(KeychainTest, AddCopyUpdateDeleteRoundTrip) {
    // The capture has to be in place before the first keychain call for the check at the end to
    // cover the whole round trip.
    core::LogCapture log;
    // Binary bytes, a NUL among them, survive the store.
    core::Data first = {'t', 'o', 'k', 0, 0xff, 'A'};
    core::Data second = bytes("second-secret-value");

    EXPECT_EQ(keychain.add("Test Service", "OAuth", first), KeychainStatus::Success);
    auto copied = keychain.copy("Test Service", "OAuth");
    EXPECT_EQ(copied.status, KeychainStatus::Success);
    EXPECT_EQ(copied.data, first);

    EXPECT_EQ(keychain.update("Test Service", "OAuth", second), KeychainStatus::Success);
    copied = keychain.copy("Test Service", "OAuth");
    EXPECT_EQ(copied.status, KeychainStatus::Success);
    EXPECT_EQ(copied.data, second);

    EXPECT_EQ(keychain.remove("Test Service", "OAuth"), KeychainStatus::Success);
    EXPECT_EQ(keychain.copy("Test Service", "OAuth").status, KeychainStatus::ItemNotFound);
    // The second secret is the one searched for because it is printable text, while the first
    // holds a NUL and a 0xff byte.
    EXPECT_FALSE(log.contains("second-secret-value"));
}

TEST_F(KeychainTest, AddingTwiceIsADuplicateAndKeepsTheFirstSecret) {
    ASSERT_EQ(keychain.addString("svc", "acct", "original"), KeychainStatus::Success);
    EXPECT_EQ(keychain.addString("svc", "acct", "intruder"), KeychainStatus::DuplicateItem);
    std::string secret;
    // The status alone would not show whether the refused add had overwritten the item, so the
    // secret is read back.
    EXPECT_EQ(keychain.copyString("svc", "acct", secret), KeychainStatus::Success);
    EXPECT_EQ(secret, "original");
}

TEST_F(KeychainTest, MissingItemIsNotFoundForEveryCall) {
    EXPECT_EQ(keychain.copy("svc", "nobody").status, KeychainStatus::ItemNotFound);
    EXPECT_EQ(keychain.update("svc", "nobody", bytes("x")), KeychainStatus::ItemNotFound);
    EXPECT_EQ(keychain.remove("svc", "nobody"), KeychainStatus::ItemNotFound);
    // update did not create it
    EXPECT_EQ(keychain.copy("svc", "nobody").status, KeychainStatus::ItemNotFound);
}

// The three items differ from one another in service, account or both. Removing svc/a must leave
// svc/b and other/a alone, which would fail if only one half of the key were matched.
TEST_F(KeychainTest, ItemsAreKeyedByServiceAndAccountTogether) {
    ASSERT_EQ(keychain.addString("svc", "a", "sa"), KeychainStatus::Success);
    ASSERT_EQ(keychain.addString("svc", "b", "sb"), KeychainStatus::Success);
    ASSERT_EQ(keychain.addString("other", "a", "oa"), KeychainStatus::Success);

    EXPECT_EQ(keychain.remove("svc", "a"), KeychainStatus::Success);
    std::string secret;
    EXPECT_EQ(keychain.copyString("svc", "a", secret), KeychainStatus::ItemNotFound);
    EXPECT_EQ(keychain.copyString("svc", "b", secret), KeychainStatus::Success);
    EXPECT_EQ(secret, "sb");
    EXPECT_EQ(keychain.copyString("other", "a", secret), KeychainStatus::Success);
    EXPECT_EQ(secret, "oa");
}

// Unlike addString, setString reports Success both when the item is new and when it already
// exists.
TEST_F(KeychainTest, SetStringAddsThenReplaces) {
    EXPECT_EQ(keychain.setString("svc", "acct", "one"), KeychainStatus::Success);
    EXPECT_EQ(keychain.setString("svc", "acct", "two"), KeychainStatus::Success);
    std::string secret;
    EXPECT_EQ(keychain.copyString("svc", "acct", secret), KeychainStatus::Success);
    EXPECT_EQ(secret, "two");
}

TEST_F(KeychainTest, NoSecretReachesAPlainFile) {
    const std::string secret = "plain-file-canary-7f3a9c";
    ASSERT_EQ(keychain.addString("svc", "acct", secret), KeychainStatus::Success);
    // The updated secret still contains the first one as its beginning, so a single search finds a
    // leak from either the add or the update.
    ASSERT_EQ(keychain.updateString("svc", "acct", secret + "-2"), KeychainStatus::Success);
    // Neither the test's home nor the session's home (which holds the encrypted keyring).
    EXPECT_EQ(testsupport::filesContaining(std::getenv("SOLVRA_HOME"), secret), "");
    EXPECT_EQ(testsupport::filesContaining(std::getenv("HOME"), secret), "");
}

// This is a plain TEST because the fixture would skip it: it needs the opposite environment, with
// no service to reach.
TEST(KeychainWithoutSecretService, EveryCallFailsWithNotAvailable) {
    if (!testsupport::withoutAnySecretService())
        GTEST_SKIP() << "runs as its own ctest entry, with no Secret Service";
    core::LogCapture log;
    security::SecretServiceKeychain keychain;
    EXPECT_EQ(keychain.addString("svc", "acct", "unstored-secret"), KeychainStatus::NotAvailable);
    EXPECT_EQ(keychain.copy("svc", "acct").status, KeychainStatus::NotAvailable);
    EXPECT_EQ(keychain.updateString("svc", "acct", "unstored-secret"), KeychainStatus::NotAvailable);
    EXPECT_EQ(keychain.remove("svc", "acct"), KeychainStatus::NotAvailable);
    // The callers see only a status, so the log has to give the reason, and it must do so without
    // quoting the secret that could not be stored.
    EXPECT_TRUE(log.contains("no Secret Service is available"));
    EXPECT_FALSE(log.contains("unstored-secret"));
    // A missing service must not lead to a fallback that writes the secret to disk.
    EXPECT_EQ(testsupport::filesContaining(std::getenv("SOLVRA_HOME"), "unstored-secret"), "");
}

}  // namespace
