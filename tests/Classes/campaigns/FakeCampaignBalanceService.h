/*
 * Stands in for the quick-balance service so that card area tests can choose its state and see
 * what was requested. Answers come straight from public fields, and nothing changes a status on
 * its own.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "campaigns/CampaignBalanceService.h"
#include "quick-balance/BizBalanceInAppDelegate.h"

// A quick-balance state the test sets field by field; records what the card area asks of it.
class FakeCampaignBalanceService : public CampaignBalanceService {
public:
    bool isActivated() const override { return activated; }
    bool isPending() const override { return pending; }
    bool isPerformingAuthorization() const override { return performingAuthorization; }
    bool initializingBalanceInAppFailed() const override { return failed; }
    bool canReloadTokenFromKeystore() override { return tokenStored; }
    int getNumAccounts() const override { return static_cast<int>(frontStatuses.size()); }
    std::optional<int> accountFrontStatus(int n) const override {
        // The account count is the size of frontStatuses, so with two entries 0 and 1 are valid,
        // while -1 and 2 give no status.
        if (n < 0 || n >= getNumAccounts()) return std::nullopt;
        return frontStatuses[static_cast<std::size_t>(n)];
    }
    // Only notes the number, in call order and with repeats; a test that wants a result sets the
    // status itself.
    void fetchTransactionSumBalance(int n) override { sumFetches.push_back(n); }
    void setDelegate(std::weak_ptr<BizBalanceInAppDelegate> d) override { delegate = std::move(d); }

    bool activated = false;
    bool pending = false;
    bool performingAuthorization = false;
    bool failed = false;
    bool tokenStored = false;
    std::vector<int> frontStatuses;  // one per shown account
    std::vector<int> sumFetches;
    // Held weakly, so the fake does not keep the delegate alive; lock it before use.
    std::weak_ptr<BizBalanceInAppDelegate> delegate;
};
