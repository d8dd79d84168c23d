#pragma once

#include <memory>

#include "quick-balance/BizBalanceInAppAccount.h"

// The quick-balance accounts the cards show, by card number (the visible account index).
// A card or back drawn for an account that has since gone (a new account list, an account
// hidden in the settings) gets no account rather than stopping in the service's assertion.
class CampaignAccounts {
public:
    // The shown account n, or nullptr when there is none.
    static std::shared_ptr<BizBalanceInAppAccount> account(int n);
    // Ask the service for account n's sums and balances, or its transactions; false (and
    // nothing asked) when there is no account n.
    static bool fetchTransactionSumBalance(int n);
    static bool fetchTransactions(int n);
};
