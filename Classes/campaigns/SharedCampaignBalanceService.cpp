/*
 * Forwards the card area's questions about balances to two places: state, token and delegate calls
 * go to the BizBalanceInApp singleton, while calls about a numbered account go through
 * CampaignAccounts. It keeps no data of its own, so one instance can serve the whole program.
 */
#include "campaigns/SharedCampaignBalanceService.h"

#include "campaigns/CampaignAccounts.h"
#include "quick-balance/BizBalanceInApp.h"

namespace {

std::shared_ptr<BizBalanceInApp> service() { return BizBalanceInApp::sharedInstance(); }

}  // namespace

// Defined here for the base class, so callers get this implementation while knowing only the
// interface. The instance is created on the first call and then kept.
std::shared_ptr<CampaignBalanceService> CampaignBalanceService::shared() {
    static auto shared = std::make_shared<SharedCampaignBalanceService>();
    return shared;
}

bool SharedCampaignBalanceService::isActivated() const { return service()->isActivated(); }
bool SharedCampaignBalanceService::isPending() const { return service()->isPending(); }
bool SharedCampaignBalanceService::isPerformingAuthorization() const { return service()->isPerformingAuthorization(); }
bool SharedCampaignBalanceService::initializingBalanceInAppFailed() const {
    return service()->initializingBalanceInAppFailed();
}
bool SharedCampaignBalanceService::canReloadTokenFromKeystore() { return service()->canReloadTokenFromKeystore(); }
int SharedCampaignBalanceService::getNumAccounts() const { return service()->getNumAccounts(); }

std::optional<int> SharedCampaignBalanceService::accountFrontStatus(int n) const {
    auto account = CampaignAccounts::account(n);
    // An account number without an account gives no status, rather than a default one.
    if (!account) return std::nullopt;
    return account->cardFrontStatus();
}

void SharedCampaignBalanceService::fetchTransactionSumBalance(int n) {
    CampaignAccounts::fetchTransactionSumBalance(n);
}

void SharedCampaignBalanceService::setDelegate(std::weak_ptr<BizBalanceInAppDelegate> delegate) {
    service()->setDelegate(std::move(delegate));
}
