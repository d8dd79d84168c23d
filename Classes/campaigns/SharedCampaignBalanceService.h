#pragma once

#include "campaigns/CampaignBalanceService.h"

// The card area's view of BizBalanceInApp::sharedInstance(), read anew on every call so that
// a replaced shared service is the one asked.
class SharedCampaignBalanceService : public CampaignBalanceService {
public:
    bool isActivated() const override;
    bool isPending() const override;
    bool isPerformingAuthorization() const override;
    bool initializingBalanceInAppFailed() const override;
    bool canReloadTokenFromKeystore() override;
    int getNumAccounts() const override;
    std::optional<int> accountFrontStatus(int n) const override;
    void fetchTransactionSumBalance(int n) override;
    void setDelegate(std::weak_ptr<BizBalanceInAppDelegate> delegate) override;
};
