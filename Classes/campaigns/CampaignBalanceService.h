#pragma once

#include <memory>
#include <optional>

class BizBalanceInAppDelegate;

// What the card area asks of the quick-balance service: its state, its shown accounts and
// their sums. The shared service stands behind it in the app.
class CampaignBalanceService {
public:
    virtual ~CampaignBalanceService() = default;

    // The shared quick-balance service.
    static std::shared_ptr<CampaignBalanceService> shared();

    virtual bool isActivated() const = 0;
    virtual bool isPending() const = 0;
    virtual bool isPerformingAuthorization() const = 0;
    virtual bool initializingBalanceInAppFailed() const = 0;
    virtual bool canReloadTokenFromKeystore() = 0;
    virtual int getNumAccounts() const = 0;
    // The front state of the n-th shown account; none when there is no such account.
    virtual std::optional<int> accountFrontStatus(int n) const = 0;
    virtual void fetchTransactionSumBalance(int n) = 0;
    virtual void setDelegate(std::weak_ptr<BizBalanceInAppDelegate> delegate) = 0;
};
