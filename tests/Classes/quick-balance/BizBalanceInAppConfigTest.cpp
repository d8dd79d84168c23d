/*
 * Checks how the configuration reply is judged and which age limit it sets for each kind of
 * download. Bodies and parsed values are tested directly first; the fetch tests then send the
 * request to a local HTTPS server and take the completion on the main run loop. Status 0 means the
 * app's version is listed, 1 that it is not, and 2 that the configuration cannot be used.
 */
#include "quick-balance/BizBalanceInAppConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/JSON.h"
#include "core/RunLoop.h"
#include "net/TLSSettings.h"
#include "quick-balance/BizBalanceInAppDownloadType.h"
#include "support/TestServer.h"

namespace {

core::Data bytes(const std::string& text) { return core::Data(text.begin(), text.end()); }

// The app's own short version is "5.2".
struct BodyCase {
    const char* name;
    std::optional<std::string> body;
    int status;
    // True for a body that is readable JSON, even at status 2; false means the output stays
    // without a value.
    bool handsConfig;
};

// Versions are compared whole, so a listed 5.20 does not admit 5.2. A null key weighs the same as
// a missing one.
const BodyCase kBodies[] = {
    {"listed", R"({"validVersions":["5.1","5.2"],"accountsTimeout":300,"sumBalanceTimeout":300,)"
               R"("transactionsTimeout":300,"eInvoiceTimeout":300})", 0, true},
    {"not listed", R"({"validVersions":["5.1","5.20"],"accountsTimeout":1,"sumBalanceTimeout":1,)"
                   R"("transactionsTimeout":1,"eInvoiceTimeout":1})", 1, true},
    {"null key", R"({"validVersions":["5.2"],"accountsTimeout":1,"sumBalanceTimeout":1,)"
                 R"("transactionsTimeout":1,"eInvoiceTimeout":null})", 2, true},
    {"missing key", R"({"validVersions":["5.2"],"accountsTimeout":1,"sumBalanceTimeout":1,"eInvoiceTimeout":1})", 2,
     true},
    {"versions no array", R"({"validVersions":"5.2","accountsTimeout":1,"sumBalanceTimeout":1,)"
                          R"("transactionsTimeout":1,"eInvoiceTimeout":1})", 2, true},
    {"top-level array", R"([1,2])", 2, true},
    {"not json", "<html>down</html>", 2, false},
    {"empty body", "", 2, false},
    {"no body", std::nullopt, 2, false},
};

TEST(BizBalanceInAppConfigTest, StatusOfEachBody) {
    for (const auto& c : kBodies) {
        std::optional<core::Value> config;
        std::optional<core::Data> body;
        if (c.body) body = bytes(*c.body);
        EXPECT_EQ(BizBalanceInAppConfig::statusForBody(body, config), c.status) << c.name;
        EXPECT_EQ(config.has_value(), c.handsConfig) << c.name;
    }
}

// A number inside a string is read as that number, while a null limit or an absent configuration
// gives 0, the limit at which the cache downloads on every start.
TEST(BizBalanceInAppConfigTest, AgeLimitPerKind) {
    auto config = core::JSON::read(R"({"accountsTimeout":0,"sumBalanceTimeout":"120","transactionsTimeout":45,)"
                                   R"("eInvoiceTimeout":null})")
                      .take();
    ASSERT_TRUE(config);
    struct {
        int type;
        std::int64_t seconds;
    } cases[] = {{eBalanceInAppDownloadTypeAccounts, 0},
                 {eBalanceInAppDownloadTypeSumBalance, 120},
                 {eBalanceInAppDownloadTypeTransactions, 45},
                 {eBalanceInAppDownloadTypeEInvoice, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(BizBalanceInAppConfig::timeoutForDownloadType(c.type, config), c.seconds) << c.type;
        EXPECT_EQ(BizBalanceInAppConfig::timeoutForDownloadType(c.type, std::nullopt), 0) << c.type;
    }
}

TEST(BizBalanceInAppConfigDeathTest, UnknownKindStops) {
    // No configuration is given, so the unknown kind has to be noticed even when there is nothing
    // to look up.
    EXPECT_DEATH(BizBalanceInAppConfig::timeoutForDownloadType(5, std::nullopt), "Unexpected eBalanceInAppDownloadType.");
}

class BizBalanceInAppConfigFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before a request, because the client accepts the test server's certificate
        // through this file.
        net::TLSSettings::setAdditionalCAFile(server.writeAuthorityFile());
        setenv("SOLVRA_SETTING_BankMobileHost", ("127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    }
    void TearDown() override {
        net::TLSSettings::setAdditionalCAFile("");
        unsetenv("SOLVRA_SETTING_BankMobileHost");
    }
    // The status the completion got on the main queue, or -1 when it never came.
    int fetch(std::optional<core::Value>* config = nullptr) {
        // No status has this value, so the loop can wait for it to change.
        int status = -1;
        BizBalanceInAppConfig::fetchConfig([&](int s, const std::optional<core::Value>& c) {
            EXPECT_TRUE(core::isMainThread());
            status = s;
            if (config) *config = c;
        });
        core::RunLoop::main().runUntil([&] { return status != -1; }, 10);
        return status;
    }

    // Built before SetUp runs, which needs its port and its authority file.
    testsupport::TestServer server{testsupport::TestServer::Scheme::HTTPS};
};

TEST_F(BizBalanceInAppConfigFetchTest, AnswersOnTheMainQueueWithThePlainRequest) {
    server.route(BizBalanceInAppConfig::kConfigPath, testsupport::TestReply::text(kBodies[0].body.value()));
    std::optional<core::Value> config;
    EXPECT_EQ(fetch(&config), 0);
    ASSERT_TRUE(config);
    EXPECT_EQ(BizBalanceInAppConfig::timeoutForDownloadType(eBalanceInAppDownloadTypeAccounts, config), 300);
    auto request = server.lastRequest(BizBalanceInAppConfig::kConfigPath);
    // Unlike the downloads of the cache, this request goes out unsigned.
    EXPECT_FALSE(request.hasHeader("Authorization"));
}

TEST_F(BizBalanceInAppConfigFetchTest, NoServiceIsAnError) {
    // Filled beforehand, so that an empty config at the end shows that the completion handed over
    // none.
    std::optional<core::Value> config = core::Value(1);
    EXPECT_EQ(fetch(&config), 2);  // unrouted: 404 with a body that is no JSON
    EXPECT_FALSE(config);
}

}  // namespace
