/*
 * Drives the balance service from sign-in through account lists and downloads to deactivation,
 * with a local HTTPS server as the bank and a keychain in memory. The account order is a list of
 * signed numbers: the magnitude is the one-based place of a record among the current accounts, a
 * minus sign hides it, and the position in the list is the order of display. That order is kept in
 * the user defaults and the token in the keychain. Replies arrive through the main run loop, so
 * tests run it until a status or counter changes.
 */
#include "quick-balance/BizBalanceInApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/persons/MemoryKeychain.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/JSON.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "net/TLSSettings.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "shell/BizDevice.h"
#include "support/TestServer.h"
#include "ui/AlertView.h"
#include "ui/Application.h"

namespace {

const char* kConfigListed = R"({"validVersions":["5.2"],"accountsTimeout":300,"sumBalanceTimeout":300,)"
                            R"("transactionsTimeout":300,"eInvoiceTimeout":0})";
const char* kAccountsABC = R"({"accountList":[{"name":"Brukskonto","currency":"NOK","id":"A"},)"
                           R"({"name":"Sparekonto","currency":"NOK","id":"B","accountOwner":0},)"
                           R"({"name":"Euro","currency":"EUR","id":"C","accountOwner":1}]})";

// One object stands in for both delegates of the service and counts the calls, so a test can
// compare a counter before and after a step or wait for it to rise.
class Listener : public BizBalanceInAppDelegate, public BizEInvoiceDelegate {
public:
    void bizBalanceInAppUpdated() override { ++updates; }
    void forceReauth() override { ++reauths; }
    void startDownloadingCampaigns() override { ++campaigns; }
    void updatedEInvoiceCount() override { ++counts; }
    int updates = 0, reauths = 0, campaigns = 0, counts = 0;
};

core::Value json(const std::string& text) { return core::JSON::read(text).value(); }

class BizBalanceInAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        BizBalanceInApp::resetSharedInstance();
        ui::AlertView::dismissAllWithoutNotifying();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        ZerkOAuthViewControllerTouch::setKeychain(keychain);
        net::TLSSettings::setAdditionalCAFile(bank.writeAuthorityFile());
        setenv("SOLVRA_SETTING_BankMobileHost", ("127.0.0.1:" + std::to_string(bank.port())).c_str(), 1);
        setenv("SOLVRA_SETTING_QuickBalanceConsumerSecret", "consumer-secret", 1);
        service->setDelegate(listener);
        service->setEFakturaDelegate(listener);
    }
    void TearDown() override {
        ZerkOAuthViewControllerTouch::setKeychain(nullptr);
        net::TLSSettings::setAdditionalCAFile("");
        unsetenv("SOLVRA_SETTING_BankMobileHost");
        unsetenv("SOLVRA_SETTING_QuickBalanceConsumerSecret");
        ui::AlertView::dismissAllWithoutNotifying();
        BizBalanceInApp::resetSharedInstance();
    }
    // The item has the form of an OAuth token response, key and secret in one form-encoded string.
    // startFromMenu picks it up by itself, while tests that fetch directly call
    // canReloadTokenFromKeystore first.
    void storeToken() {
        keychain->setString(BizBalanceInApp::kKeychainServiceName, "OAuth", "oauth_token=acc&oauth_token_secret=sec");
    }
    // The two lists belong together: index 2 or -2 stands for the second stored ID. Both must be
    // written before initialiseAccounts, which takes them into the service.
    void storeOrder(const std::vector<std::string>& ids, const std::vector<int>& indices) {
        core::Value::Array idValues(ids.begin(), ids.end());
        core::Value::Array indexValues(indices.begin(), indices.end());
        auto defaults = core::UserDefaults::standard();
        defaults->setObject(core::Value(idValues), BizBalanceInApp::kAccountIDsKey);
        defaults->setObject(core::Value(indexValues), BizBalanceInApp::kAccountIndicesKey);
        service->initialiseAccounts();
    }
    std::vector<int> storedIndices() const {
        std::vector<int> out;
        for (const auto& v : core::UserDefaults::standard()->arrayForKey(BizBalanceInApp::kAccountIndicesKey).value_or(
                 core::Value::Array{}))
            out.push_back(static_cast<int>(v.asInt64().value_or(0)));
        return out;
    }
    void route(const std::string& path, const std::string& body) { bank.route(path, testsupport::TestReply::text(body)); }

    testsupport::TestServer bank{testsupport::TestServer::Scheme::HTTPS};
    std::shared_ptr<personstest::MemoryKeychain> keychain = std::make_shared<personstest::MemoryKeychain>();
    std::shared_ptr<BizBalanceInApp> service = BizBalanceInApp::sharedInstance();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

// In the second case, 1 is A, now the second record and still visible, so it becomes 2; -2 is B,
// which is gone; -3 is C, now first and still hidden, so it becomes -1; D is new and goes to the
// end hidden, as -3.
TEST_F(BizBalanceInAppTest, MergeKeepsTheOrderAndVisibilityByAccountID) {
    struct {
        const char* name;
        std::vector<std::string> storedIDs;
        std::vector<int> storedIndices;
        std::string reply;
        // Skipped entries are not counted, so Z, third in its reply, gets 1. Without a stored
        // order the first account is shown and the rest are hidden, and a reply without a list
        // leaves the order empty.
        std::vector<int> indices;
        std::vector<std::string> ids;
    } cases[] = {
        {"first sign-in", {}, {}, kAccountsABC, {1, -2, -3}, {"A", "B", "C"}},
        {"new list, old order", {"A", "B", "C"}, {1, -2, -3},
         R"({"accountList":[{"name":"c","currency":"NOK","id":"C"},{"name":"a","currency":"NOK","id":"A"},)"
         R"({"name":"d","currency":"NOK","id":"D"}]})",
         {2, -1, -3}, {"C", "A", "D"}},
        {"entries without id or with null currency skipped", {}, {},
         R"({"accountList":[{"name":"x","currency":"NOK"},{"name":"y","currency":null,"id":"Y"},)"
         R"({"name":"z","currency":"NOK","id":"Z"}]})",
         {1}, {"Z"}},
        {"no list with an earlier order", {"A"}, {1}, R"({"other":1})", {}, {}},
        {"null list", {"A"}, {1}, R"({"accountList":null})", {}, {}},
        {"stored order naming no record is dropped", {"A"}, {1, 2}, kAccountsABC, {1, -2, -3}, {"A", "B", "C"}},
    };
    for (const auto& c : cases) {
        storeOrder(c.storedIDs, c.storedIndices);
        service->fetchedAccounts(json(c.reply));
        EXPECT_EQ(service->accountIndices(), c.indices) << c.name;
        EXPECT_EQ(storedIndices(), c.indices) << c.name;
        std::vector<std::string> ids;
        for (const auto& account : service->accounts()) ids.push_back(account->accountID());
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_FALSE(service->isPending()) << c.name;
        // Holds for a reply without an account list too: it ends the pending state and leaves the
        // service active.
        EXPECT_TRUE(service->isActivated()) << c.name;
    }
}

// A missing accountOwner field counts as ownership, just like 1; 0 denies it.
TEST_F(BizBalanceInAppTest, AccountFieldsAndOwnership) {
    service->fetchedAccounts(json(kAccountsABC));
    struct {
        int absolute;
        const char* name;
        const char* currency;
        bool owner;
    } cases[] = {{0, "Brukskonto", "NOK", true}, {1, "Sparekonto", "NOK", false}, {2, "Euro", "EUR", true}};
    for (const auto& c : cases) {
        auto account = service->getAccountAbsolute(c.absolute);
        EXPECT_EQ(account->name(), c.name);
        EXPECT_EQ(account->currencyType(), c.currency);
        EXPECT_EQ(account->isAccountOwner(), c.owner) << c.name;
    }
}

TEST_F(BizBalanceInAppTest, VisibleAndAbsoluteIndices) {
    storeOrder({"A", "B", "C"}, {1, -2, -3});
    service->fetchedAccounts(json(R"({"accountList":[{"name":"c","currency":"NOK","id":"C"},)"
                                  R"({"name":"a","currency":"NOK","id":"A"},{"name":"d","currency":"NOK","id":"D"}]})"));
    EXPECT_EQ(service->getNumAccounts(), 1);
    EXPECT_EQ(service->getAbsoluteNumAccounts(), 3);
    // The order is now {2, -1, -3}. Position 0 holds 2, which is record 1 counted from zero, and
    // position 1 is hidden and gives -1. The variant for hidden accounts drops the sign, so -3 at
    // position 2 gives record 2.
    EXPECT_EQ(service->absoluteIndexToReal(0), 1);
    EXPECT_EQ(service->absoluteIndexToReal(1), -1);
    EXPECT_EQ(service->getAccount(0)->accountID(), "A");
    EXPECT_EQ(service->absoluteIndexToRealEvenHidden(2), 2);
}

TEST_F(BizBalanceInAppTest, TogglesAndMoves) {
    storeOrder({"A", "B", "C"}, {1, -2, -3});
    service->fetchedAccounts(json(R"({"accountList":[{"name":"c","currency":"NOK","id":"C"},)"
                                  R"({"name":"a","currency":"NOK","id":"A"},{"name":"d","currency":"NOK","id":"D"}]})"));
    // The steps build on each other, starting from {2, -1, -3}, so they cannot be rearranged. A
    // move takes the entry out and inserts it at the target: moving 0 to 2 turns {2, 1, -3} into
    // {1, -3, 2}. A call by ID goes through the record, so A, the second record, is found as 2 or
    // -2 wherever it stands.
    struct {
        const char* name;
        std::function<void()> step;
        std::vector<int> indices;
    } steps[] = {
        {"toggle C by id", [&] { service->toggleAccountByID("C"); }, {2, 1, -3}},
        {"unknown id", [&] { service->toggleAccountByID("nope"); }, {2, 1, -3}},
        {"move first to last", [&] { service->moveAccountAt(0, 2); }, {1, -3, 2}},
        {"toggle by position", [&] { service->toggleAccount(1); }, {1, 3, 2}},
        {"move last to first", [&] { service->moveAccountAt(2, 0); }, {2, 1, 3}},
        {"hide A by id", [&] { service->setAccountShownByID("A", false); }, {-2, 1, 3}},
        {"hide A again", [&] { service->setAccountShownByID("A", false); }, {-2, 1, 3}},
        {"show A by id", [&] { service->setAccountShownByID("A", true); }, {2, 1, 3}},
    };
    for (const auto& s : steps) {
        int updates = listener->updates;
        s.step();
        EXPECT_EQ(service->accountIndices(), s.indices) << s.name;
        EXPECT_EQ(storedIndices(), s.indices) << s.name;
        // A call that changes nothing must not notify the delegate; a change does so once. The
        // steps are recognised by name, so renaming one of these two means changing this line too.
        bool unchanged = std::string(s.name) == "unknown id" || std::string(s.name) == "hide A again";
        int expectedUpdates = unchanged ? updates : updates + 1;
        EXPECT_EQ(listener->updates, expectedUpdates) << s.name;
    }
}

// The configuration decides what follows: a listed version leads on to the accounts and the
// e-invoice count, an unlisted one ends the service with an alert, and a broken configuration
// counts as a failure but leaves the service active. In neither of the last two is the account
// list requested.
TEST_F(BizBalanceInAppTest, StartFromTheStoredToken) {
    struct {
        const char* name;
        const char* config;
        const char* accounts;
        bool activated;
        bool failed;
        int accountsRequests;
        int eInvoiceCount;
        bool versionAlert;
    } cases[] = {
        {"listed", kConfigListed, kAccountsABC, true, false, 1, 3, false},
        {"version not listed",
         R"({"validVersions":["1.0"],"accountsTimeout":1,"sumBalanceTimeout":1,"transactionsTimeout":1,"eInvoiceTimeout":1})",
         kAccountsABC, false, false, 0, 0, true},
        {"configuration broken", "not json", kAccountsABC, true, true, 0, 0, false},
        {"account list refused", kConfigListed, R"({"status":401})", true, true, 1, 0, false},
    };
    for (const auto& c : cases) {
        BizBalanceInApp::resetSharedInstance();
        service = BizBalanceInApp::sharedInstance();
        service->setDelegate(listener);
        service->setEFakturaDelegate(listener);
        ui::AlertView::dismissAllWithoutNotifying();
        // A server per case keeps the hit counts and routes apart. The port changes with it, so
        // the host setting has to follow before the start.
        testsupport::TestServer caseBank{testsupport::TestServer::Scheme::HTTPS};
        net::TLSSettings::setAdditionalCAFile(caseBank.writeAuthorityFile());
        setenv("SOLVRA_SETTING_BankMobileHost", ("127.0.0.1:" + std::to_string(caseBank.port())).c_str(), 1);
        caseBank.route("/portalfront/tuv_mob/config/tuv_version_control", testsupport::TestReply::text(c.config));
        caseBank.route(BizBalanceInApp::kAccountsPath, testsupport::TestReply::text(c.accounts));
        caseBank.route(BizBalanceInApp::kEInvoicePath, testsupport::TestReply::text(R"({"value":3})"));
        storeToken();

        service->startFromMenu();
        EXPECT_TRUE(service->isPending()) << c.name;
        EXPECT_TRUE(service->isActivated()) << c.name;
        core::RunLoop::main().runUntil([&] { return !service->isPending(); }, 10);
        // The count may come after the pending state has ended and needs a wait of its own; cases
        // expecting 0 have no rise to wait for.
        if (c.eInvoiceCount) core::RunLoop::main().runUntil([&] { return service->getEInvoiceCount() > 0; }, 10);
        EXPECT_EQ(service->isActivated(), c.activated) << c.name;
        EXPECT_EQ(service->initializingBalanceInAppFailed(), c.failed) << c.name;
        EXPECT_EQ(caseBank.hits(BizBalanceInApp::kAccountsPath), c.accountsRequests) << c.name;
        EXPECT_EQ(service->getEInvoiceCount(), c.eInvoiceCount) << c.name;
        EXPECT_EQ(ui::AlertView::visibleAlerts().size(), c.versionAlert ? 1u : 0u) << c.name;
        // The token stays in every case.
        std::string item;
        EXPECT_EQ(keychain->copyString(BizBalanceInApp::kKeychainServiceName, "OAuth", item),
                  security::KeychainStatus::Success)
            << c.name;
        auto signedRequest = caseBank.requests(BizBalanceInApp::kAccountsPath);
        for (const auto& request : signedRequest) {
            EXPECT_NE(request.header("Authorization").find("oauth_token=\"acc\""), std::string::npos) << c.name;
        }
    }
}

TEST_F(BizBalanceInAppTest, NoStoredTokenStartsTheCampaigns) {
    service->startFromMenu();
    EXPECT_FALSE(service->isPending());
    EXPECT_FALSE(service->isActivated());
    EXPECT_EQ(listener->campaigns, 1);
    EXPECT_EQ(bank.requests().size(), 0u);
}

TEST_F(BizBalanceInAppTest, DeactivationAndSigningInAgain) {
    storeToken();
    service->fetchedAccounts(json(kAccountsABC));
    // Makes C visible, which a remembered order would carry into the next list; the {1, -2, -3} at
    // the end shows that deactivation forgot it.
    service->toggleAccount(2);
    service->deactivateService();
    EXPECT_FALSE(service->isActivated());
    EXPECT_FALSE(service->isPending());
    EXPECT_EQ(service->getEInvoiceCount(), 0);
    EXPECT_TRUE(storedIndices().empty());
    // The IDs stay behind while the indices go; without indices they do not bring back an order.
    EXPECT_EQ(core::UserDefaults::standard()->arrayForKey(BizBalanceInApp::kAccountIDsKey)->size(), 3u);
    std::string item;
    EXPECT_EQ(keychain->copyString(BizBalanceInApp::kKeychainServiceName, "OAuth", item),
              security::KeychainStatus::ItemNotFound);
    EXPECT_FALSE(service->canReloadTokenFromKeystore());

    // The next account list shows its first account only.
    service->fetchedAccounts(json(kAccountsABC));
    EXPECT_EQ(service->accountIndices(), (std::vector<int>{1, -2, -3}));
}

TEST_F(BizBalanceInAppTest, TokenAlertAnswers) {
    storeToken();
    service->fetchedAccounts(json(kAccountsABC));
    ui::AlertView alert;
    // Button 1 is login in the token alert: it asks the delegate for a new sign-in and leaves the
    // service running. Button 0 is cancel, which deactivates the service and deletes the token.
    service->alertViewDidDismissWithButtonIndex(alert, 1);
    EXPECT_EQ(listener->reauths, 1);
    EXPECT_TRUE(service->isActivated());
    service->alertViewDidDismissWithButtonIndex(alert, 0);
    EXPECT_FALSE(service->isActivated());
    std::string item;
    EXPECT_EQ(keychain->copyString(BizBalanceInApp::kKeychainServiceName, "OAuth", item),
              security::KeychainStatus::ItemNotFound);
}

TEST_F(BizBalanceInAppTest, SumsBalancesAndTransactionsOfAnAccount) {
    storeToken();
    ASSERT_TRUE(service->canReloadTokenFromKeystore());
    service->fetchedAccounts(json(kAccountsABC));
    // The interval is part of the address, so the route has to be built with the same text that
    // the request will carry.
    std::string span = BizBalanceInApp::get30DaysTimeIntervalString();
    route("/api/nbp/public/transactionsumbalance/A/" + span, R"({"balance":{"balance":1234.5,"balanceNOK":"1234.50"}})");
    route("/api/nbp/public/transactions/A", R"({"transactionList":[{"shortDescription":"Kiwi","amount":-99.9}]})");

    service->fetchTransactionSumBalance(0);
    auto account = service->getAccount(0);
    // Loading is set within the fetch call, so the wait below cannot pass on the Failed status of
    // a new record.
    EXPECT_EQ(account->cardFrontStatus(), BizBalanceInAppAccount::Loading);
    core::RunLoop::main().runUntil([&] { return account->cardFrontStatus() != BizBalanceInAppAccount::Loading; }, 10);
    EXPECT_EQ(account->cardFrontStatus(), BizBalanceInAppAccount::Ready);
    EXPECT_EQ(account->balance(), "1 234,50");
    // The reply has no transactionSum, which leaves dashes here but does not make the front fail.
    EXPECT_EQ(account->credit(), "-,--");
    EXPECT_EQ(account->debit(), "-,--");

    service->fetchTransactions(0);
    core::RunLoop::main().runUntil([&] { return account->cardBackStatus() != BizBalanceInAppAccount::Loading; }, 10);
    EXPECT_EQ(account->cardBackStatus(), BizBalanceInAppAccount::Ready);
    EXPECT_EQ(account->getTransactionAmount(0), "-99,90");
    auto request = bank.lastRequest("/api/nbp/public/transactions/A");
    EXPECT_EQ(request.target, "/api/nbp/public/transactions/A?count=10");
}

TEST_F(BizBalanceInAppTest, LateReplyUpdatesTheCurrentRecordOfItsAccount) {
    storeToken();
    ASSERT_TRUE(service->canReloadTokenFromKeystore());
    service->fetchedAccounts(json(kAccountsABC));
    route("/api/nbp/public/transactionsumbalance/A/" + BizBalanceInApp::get30DaysTimeIntervalString(),
          R"({"balance":{"balance":"10","balanceNOK":"10"},"transactionSum":{"credit":"1","debet":"2"}})");
    service->fetchTransactionSumBalance(0);
    // A new account list arrives before the reply.
    service->fetchedAccounts(json(kAccountsABC));
    // Taken after the second list, which made new records. The download began under the old one,
    // so its reply has to find the target by account; writing to the earlier record would leave
    // this one at Failed and the wait would run out.
    auto current = service->getAccount(0);
    core::RunLoop::main().runUntil([&] { return current->cardFrontStatus() == BizBalanceInAppAccount::Ready; }, 10);
    EXPECT_EQ(current->balance(), "10,00");
}

TEST_F(BizBalanceInAppTest, EInvoiceCount) {
    storeToken();
    ASSERT_TRUE(service->canReloadTokenFromKeystore());
    struct {
        const char* body;
        int count;
    } cases[] = {{R"({"value":7})", 7}, {R"({"value":null})", 0}, {R"({"value":"4"})", 4}, {R"({"status":1})", 0}};
    // Every fetch here must reach the server, as a kept reply would repeat the count of the case
    // before. The last case also shows that an error resets the count from 4 to 0.
    for (const auto& c : cases) {
        route(BizBalanceInApp::kEInvoicePath, c.body);
        // The wait is on the delegate counter, since the count itself can end at 0 and would give
        // no sign that the reply came.
        int counts = listener->counts;
        service->fetchEInvoiceCount();
        core::RunLoop::main().runUntil([&] { return listener->counts > counts; }, 10);
        EXPECT_EQ(service->getEInvoiceCount(), c.count) << c.body;
    }
}

TEST_F(BizBalanceInAppTest, NonAccountCachesAreDropped) {
    storeToken();
    ASSERT_TRUE(service->canReloadTokenFromKeystore());
    auto accounts = service->getJSONCache("https://x/accounts", 1);
    auto count = service->getJSONCache("https://x/count", 4);
    EXPECT_EQ(service->getJSONCache("https://x/accounts", 1), accounts);
    service->deleteNonAccountsCaches();
    EXPECT_EQ(service->getJSONCache("https://x/accounts", 1), accounts);
    // The old cache is still held by count, so a new one cannot sit at the same address and the
    // inequality does prove a new object.
    EXPECT_NE(service->getJSONCache("https://x/count", 4), count);
}

TEST_F(BizBalanceInAppTest, SignInWithoutAScreenEndsThePendingState) {
    int updates = listener->updates;
    // A null screen must not leave the service waiting: the pending state is over when the call
    // returns, and the delegate has been told.
    service->signIntoTUVBalanceService(nullptr);
    EXPECT_FALSE(service->isPending());
    EXPECT_GT(listener->updates, updates);
}

TEST_F(BizBalanceInAppTest, DeviceNameIsOneQueryValue) {
    BizDevice::Profile profile;
    // An unescaped & would split the value into two query items and an unescaped # would cut it
    // off as the fragment; one item with the full name shows that both were escaped.
    profile.deviceName = "Kari's & Ola's #1";
    BizDevice::setProfile(profile);
    std::string address = BizBalanceInApp::authorizeAddress();
    // Reset before the assertions, as a failing ASSERT returns at once and would leave the profile
    // set for later tests.
    BizDevice::resetProfile();
    auto url = core::URL::parse(address);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->path(), "/appo/logon/oauth/getAuthenticatedVerifier");
    auto items = url->queryItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "friendlyname");
    EXPECT_EQ(items[0].value, "Kari's & Ola's #1");
}

}  // namespace
