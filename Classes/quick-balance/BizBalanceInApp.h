#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/Value.h"
#include "oauth/Client.h"
#include "quick-balance/BizBalanceInAppAccount.h"
#include "quick-balance/BizBalanceInAppCache.h"
#include "quick-balance/BizBalanceInAppDelegate.h"
#include "quick-balance/BizEInvoiceDelegate.h"
#include "quick-balance/ZerkOAuthViewControllerTouchDelegate.h"
#include "ui/AlertViewDelegate.h"
#include "ui/NavigationController.h"

// The one quick-balance service: signs in, starts from the stored token, keeps the accounts
// in the person's order and visibility (entry k+1 shows record k, -(k+1) hides it), fetches
// their sums, balances and transactions and the e-invoice count. Main thread only.
class BizBalanceInApp : public ZerkOAuthViewControllerTouchDelegate,
                        public ui::AlertViewDelegate,
                        public std::enable_shared_from_this<BizBalanceInApp> {
public:
    static constexpr const char* kKeychainServiceName = "TUV ViZ Service";
    static constexpr const char* kAccountIDsKey = "VizAccountIDs";
    static constexpr const char* kAccountIndicesKey = "VizAccountIndices";
    static constexpr const char* kOptedOutKey = "balanceInAppHasOptedOut";
    static constexpr const char* kRequestTokenPath = "/appo/logon/oauth/getRequestToken";
    static constexpr const char* kAuthorizePath = "/appo/logon/oauth/getAuthenticatedVerifier";
    static constexpr const char* kAccessTokenPath = "/appo/logon/oauth/getAccessToken";
    static constexpr const char* kAccountsPath = "/api/nbp/public/accounts";
    static constexpr const char* kSumBalancePath = "/api/nbp/public/transactionsumbalance/%@/%@";
    static constexpr const char* kTransactionsPath = "/api/nbp/public/transactions/%@?count=10";
    static constexpr const char* kEInvoicePath = "/api/nbp/public/einvoicecounter";
    static constexpr double kThirtyDays = 2592000;

    static std::shared_ptr<BizBalanceInApp> sharedInstance();
    // A fresh service in place of the shared one (for a new test).
    static void resetSharedInstance();
    // The process-wide signer and configuration.
    static std::shared_ptr<oauth::Client> authForTUVBalanceService();
    static const std::shared_ptr<oauth::Client>& currentAuth();
    static const std::optional<core::Value>& currentConfig();

    bool isActivated() const { return isActivated_; }
    bool isPending() const { return isPending_; }
    bool isPerformingAuthorization() const { return isPerformingAuthorizing_; }
    bool initializingBalanceInAppFailed() const { return initializingBalanceInAppFailed_; }
    void setInitializingBalanceInAppFailed(bool failed) { initializingBalanceInAppFailed_ = failed; }
    bool hasShownPopupThisInstance() const { return hasShownPopupThisInstance_; }
    void setHasShownPopupThisInstance(bool shown) { hasShownPopupThisInstance_ = shown; }
    int getEInvoiceCount() const { return eInvoiceCount_; }
    const std::vector<int>& accountIndices() const { return accountIndices_; }
    const std::vector<std::shared_ptr<BizBalanceInAppAccount>>& accounts() const { return accounts_; }

    std::shared_ptr<BizBalanceInAppDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BizBalanceInAppDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<BizEInvoiceDelegate> eFakturaDelegate() const { return eFakturaDelegate_.lock(); }
    void setEFakturaDelegate(std::weak_ptr<BizEInvoiceDelegate> delegate) { eFakturaDelegate_ = std::move(delegate); }

    void setOptOut(bool optedOut);
    bool hasOptedOut() const;
    void notifyDelegateStartDownloadingCampaigns();

    bool canReloadTokenFromKeystore();
    void reloadTokenFromKeystore();
    void signIntoTUVBalanceService(const std::shared_ptr<ui::NavigationController>& navigationController);
    void viewControllerFinishedWithAuthError(ZerkOAuthViewControllerTouch& viewController,
                                             const std::shared_ptr<oauth::Client>& auth,
                                             const std::optional<core::Error>& error) override;
    void deactivateService();
    void deleteCookies();
    void alertViewDidDismissWithButtonIndex(ui::AlertView& alertView, int buttonIndex) override;
    // The menu's start: from the stored token, or the campaigns when there is none (and the
    // activation offer may come again). Nothing while a start is pending.
    void startFromMenu();
    // The menu may offer activation on its own: not activated or pending, no usable token, not
    // opted out and not yet offered in this run.
    bool shouldOfferActivationPopup();

    int getNumAccounts() const;
    int getAbsoluteNumAccounts() const;
    bool isAccountActivated(int absolute) const;
    int absoluteIndexToReal(int visible) const;
    int absoluteIndexToRealEvenHidden(int absolute) const;
    std::shared_ptr<BizBalanceInAppAccount> getAccount(int visible) const;
    std::shared_ptr<BizBalanceInAppAccount> getAccountAbsolute(int absolute) const;
    void toggleAccount(int absolute);
    void toggleAccountByID(const std::string& accountID);
    // Shows or hides the account; nothing when it already is so.
    void setAccountShownByID(const std::string& accountID, bool shown);
    void moveAccountAt(int from, int dest);
    void storeAccountIndices() const;
    void initialiseAccounts();

    void fetchAccountsAndEInvoiceCount();
    void fetchTransactionSumBalance(int visible);
    void fetchTransactions(int visible);
    void fetchEInvoiceCount();
    void deleteNonAccountsCaches();
    std::shared_ptr<BizBalanceInAppCache> getJSONCache(const std::string& address, int type);

    void fetchedAccounts(const core::Value& reply);
    void addAccountToAccountsArray(const core::Value& entry);
    bool fetchedTransactionSumBalance(const core::Value& reply, BizBalanceInAppAccount& account);
    static std::string getStringFromJSONValue(const core::Value* value);
    static std::string get30DaysTimeIntervalString();
    // "https://<BankMobileHost><path>".
    static std::string serviceURL(const std::string& path);
    // The authorize page's address with the device's name as its "friendlyname" value.
    static std::string authorizeAddress();

private:
    void tellDelegates() const;
    void tellDelegate() const;
    void tellEInvoiceDelegate() const;
    // The current record of an account, by its ID.
    std::shared_ptr<BizBalanceInAppAccount> accountWithID(const std::string& accountID) const;
    // The account's entry in the display order, or -1.
    int absoluteIndexOfID(const std::string& accountID) const;
    long long timeoutFor(int type) const;
    void failStart();

    bool isActivated_ = false;
    bool isPending_ = false;
    bool isPerformingAuthorizing_ = false;
    bool initializingBalanceInAppFailed_ = false;
    bool hasShownPopupThisInstance_ = false;
    int eInvoiceCount_ = 0;
    std::vector<std::shared_ptr<BizBalanceInAppAccount>> accounts_;
    bool hasAccounts_ = false;  // Accounts made once
    std::vector<int> accountIndices_;
    std::map<std::string, std::shared_ptr<BizBalanceInAppCache>> jsonCallCaches_;
    std::weak_ptr<BizBalanceInAppDelegate> delegate_;
    std::weak_ptr<BizEInvoiceDelegate> eFakturaDelegate_;
};
