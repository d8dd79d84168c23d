#include "campaigns/SharedCampaignBalanceService.h"

#include "quick-balance/BizBalanceInApp.h"

namespace {

std::shared_ptr<BizBalanceInApp> service() { return BizBalanceInApp::sharedInstance(); }

bool isShownAccount(int n) { return n >= 0 && n < service()->getNumAccounts(); }

}  // namespace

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
    if (!isShownAccount(n)) return std::nullopt;
    return service()->getAccount(n)->cardFrontStatus();
}

void SharedCampaignBalanceService::fetchTransactionSumBalance(int n) {
    // An account hidden or dropped since its card was made has nothing to fetch.
    if (isShownAccount(n)) service()->fetchTransactionSumBalance(n);
}

void SharedCampaignBalanceService::setDelegate(std::weak_ptr<BizBalanceInAppDelegate> delegate) {
    service()->setDelegate(std::move(delegate));
}
