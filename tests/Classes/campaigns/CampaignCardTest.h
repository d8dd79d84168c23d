/*
 * Fixture for tests that put campaign cards on the shared quick-balance service. Set-up points
 * that service at a local HTTPS server and an in-memory keychain, then checks that the stored
 * token can be loaded. A test next makes its accounts, fills the ones it needs, builds an element
 * and turns it into a card; if the card asks the bank for something, settle runs the main loop
 * until the answer has had its effect. The service, settings and animator are process-wide, so
 * tear-down undoes what set-up changed.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/persons/MemoryKeychain.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "campaigns/APCampaignElement.h"
#include "campaigns/AICampaignWallCell.h"
#include "campaigns/CampaignScreenClasses.h"
#include "core/JSON.h"
#include "core/RunLoop.h"
#include "net/TLSSettings.h"
#include "quick-balance/BizBalanceInApp.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "support/TestServer.h"
#include "ui/Animator.h"

// Card cells over the shared quick-balance service, whose bank is a local HTTPS server that
// counts the requests the cards make.
class CampaignCardTest : public ::testing::Test {
protected:
    // The amounts are strings and go to the account's setters unchanged. The defaults describe an
    // owned account in kroner, which is why both balances are equal.
    struct AccountFields {
        std::string name = "Brukskonto";
        std::string currency = "NOK";
        bool owner = true;
        std::string balance = "1234.56";
        std::string balanceNOK = "1234.56";
        std::string credit = "200";
        std::string debit = "1000";
    };

    void SetUp() override {
        ui::Animator::reset();
        CampaignScreenClasses::registerAll();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        // The old instance goes first, so the service() call at the end of set-up meets the new
        // keychain, authority file and host.
        BizBalanceInApp::resetSharedInstance();
        ZerkOAuthViewControllerTouch::setKeychain(keychain);
        net::TLSSettings::setAdditionalCAFile(bank.writeAuthorityFile());
        setenv("SOLVRA_SETTING_BankMobileHost", ("127.0.0.1:" + std::to_string(bank.port())).c_str(), 1);
        setenv("SOLVRA_SETTING_QuickBalanceConsumerSecret", "consumer-secret", 1);
        keychain->setString(BizBalanceInApp::kKeychainServiceName, "OAuth", "oauth_token=acc&oauth_token_secret=sec");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // service without its token.
        ASSERT_TRUE(service()->canReloadTokenFromKeystore());
    }
    void TearDown() override {
        ZerkOAuthViewControllerTouch::setKeychain(nullptr);
        net::TLSSettings::setAdditionalCAFile("");
        unsetenv("SOLVRA_SETTING_BankMobileHost");
        unsetenv("SOLVRA_SETTING_QuickBalanceConsumerSecret");
        BizBalanceInApp::resetSharedInstance();
        ui::Animator::reset();
    }

    // Asks for the instance on each call and does not store it, because resetSharedInstance may
    // have replaced it in between.
    static std::shared_ptr<BizBalanceInApp> service() { return BizBalanceInApp::sharedInstance(); }

    // `count` shown accounts "A", "B", ... with empty fields and both sides failed.
    static void makeAccounts(int count) {
        // For a count of 2 the list holds two objects with the ids "A" and "B", separated by one
        // comma.
        std::string list;
        for (int k = 0; k < count; ++k)
            list += std::string(k ? "," : "") + R"({"name":"Konto","currency":"NOK","id":")" + char('A' + k) + "\"}";
        service()->fetchedAccounts(core::JSON::read(R"({"accountList":[)" + list + "]}").value());
        // Starts at 1: account 0 is left untoggled, while the later ones are toggled to be shown.
        for (int k = 1; k < count; ++k) service()->toggleAccount(k);
    }
    // Account n with the fields and its front ready.
    static std::shared_ptr<BizBalanceInAppAccount> readyAccount(int n, const AccountFields& fields) {
        // The account must exist, so makeAccounts has to be called first with a count above n.
        auto account = service()->getAccount(n);
        account->setName(fields.name);
        account->setCurrencyType(fields.currency);
        account->setIsAccountOwner(fields.owner);
        account->setBalance(fields.balance);
        account->setBalanceNOK(fields.balanceNOK);
        account->setCredit(fields.credit);
        account->setDebit(fields.debit);
        // The status is set last, when the fields it announces are already in place.
        account->setCardFrontStatus(BizBalanceInAppAccount::Ready);
        return account;
    }

    static std::shared_ptr<APCampaignElement> element(const std::string& type) {
        auto element = std::make_shared<APCampaignElement>();
        element->setTypeString(type);
        return element;
    }
    static std::shared_ptr<AICampaignWallCell> card(const std::shared_ptr<APCampaignElement>& element) {
        auto cell = AICampaignWallCell::fromInterface();
        EXPECT_TRUE(cell);
        // The expectation above does not stop the helper, so a cell that failed to load is passed
        // on as null.
        if (cell) cell->setCampaignElement(element);
        return cell;
    }

    // Requests the cards sent to a bank path (any query).
    int requestsTo(const std::string& pathPrefix) const {
        int count = 0;
        for (const auto& request : bank.requests())
            if (request.target.rfind(pathPrefix, 0) == 0) ++count;
        return count;
    }
    // Lets the bank answer what was asked.
    void settle(const std::function<bool()>& done) { core::RunLoop::main().runUntil(done, 10); }

    // Built before SetUp runs and destroyed after TearDown, so the port is known when the host
    // setting is written.
    testsupport::TestServer bank{testsupport::TestServer::Scheme::HTTPS};
    std::shared_ptr<personstest::MemoryKeychain> keychain = std::make_shared<personstest::MemoryKeychain>();
};
