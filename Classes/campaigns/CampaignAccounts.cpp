/*
 * Guards the service's calls by index: both requests first go through account() and reach the
 * service only when it finds an account.
 */
#include "campaigns/CampaignAccounts.h"

#include "quick-balance/BizBalanceInApp.h"

std::shared_ptr<BizBalanceInAppAccount> CampaignAccounts::account(int n) {
    auto service = BizBalanceInApp::sharedInstance();
    if (n < 0 || n >= service->getNumAccounts()) return nullptr;
    int real = service->absoluteIndexToReal(n);
    // A shown index within range may still map to a position outside the account list, so both are
    // checked before getAccount.
    if (real < 0 || real >= static_cast<int>(service->accounts().size())) return nullptr;
    return service->getAccount(n);
}

bool CampaignAccounts::fetchTransactionSumBalance(int n) {
    if (!account(n)) return false;
    BizBalanceInApp::sharedInstance()->fetchTransactionSumBalance(n);
    return true;
}

bool CampaignAccounts::fetchTransactions(int n) {
    if (!account(n)) return false;
    BizBalanceInApp::sharedInstance()->fetchTransactions(n);
    return true;
}
