/*
 * Takes the quick-balance service from a token to usable accounts: the keychain yields a signer,
 * the configuration decides whether the start may go on, and the account list ends it, followed by
 * the e-invoice count. Card sums and transactions are fetched later, account by account. Flags for
 * activated, pending and failed hold the current stage, and the steps here tell the delegates
 * after changing them. Signer and configuration live outside the instance, while account order and
 * visibility are kept in the user defaults. Replies reach the service through weak pointers, so a
 * late one cannot touch a service that is gone.
 */
#include "quick-balance/BizBalanceInApp.h"

#include <algorithm>
#include <cstdlib>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APURLConnection.h"
#include "VuzoRed/NSLocaleExtension.h"
#include "core/Assert.h"
#include "core/Clock.h"
#include "core/DateFormatter.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/MainThread.h"
#include "core/UserDefaults.h"
#include "oauth/FormEncoding.h"
#include "quick-balance/BizBalanceInAppConfig.h"
#include "quick-balance/BizBalanceInAppDownloadType.h"
#include "quick-balance/ZerkOAuthViewControllerTouch.h"
#include "shell/BizDevice.h"
#include "shell/BizSettings.h"
#include "shell/TUVCookieUtils.h"
#include "ui/AlertView.h"

namespace {

// Returning the static pointer by reference lets sharedInstance fill it and resetSharedInstance
// empty it.
std::shared_ptr<BizBalanceInApp>& sharedService() {
    static std::shared_ptr<BizBalanceInApp> service;
    return service;
}

// Both belong to the process, not to an instance, and resetSharedInstance empties them. The
// configuration stays empty until the first configuration reply.
std::shared_ptr<oauth::Client> processAuth;
std::optional<core::Value> processConfig;

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
}

void showAlert(const std::string& titleKey, const std::string& messageKey) {
    // The empty delegate matters: with the service as delegate, a dismissal at index 0 would reach
    // alertViewDidDismissWithButtonIndex and deactivate the service.
    auto alert = std::make_shared<ui::AlertView>(localized(titleKey), localized(messageKey),
                                                 std::weak_ptr<ui::AlertViewDelegate>(), localized("OK"),
                                                 std::vector<std::string>{});
    alert->show();
}

std::string errorText(const std::optional<core::Error>& error) {
    return error ? error->domain() + " " + std::to_string(error->code()) : std::string("(null)");
}

}  // namespace

std::shared_ptr<BizBalanceInApp> BizBalanceInApp::sharedInstance() {
    auto& service = sharedService();
    if (!service) service = std::make_shared<BizBalanceInApp>();
    return service;
}

void BizBalanceInApp::resetSharedInstance() {
    sharedService().reset();
    processAuth.reset();
    processConfig.reset();
}

std::shared_ptr<oauth::Client> BizBalanceInApp::authForTUVBalanceService() {
    std::string secret = BizSettings::stringForKey("QuickBalanceConsumerSecret");
    // A missing secret is logged but does not stop the client from being built;
    // canReloadTokenFromKeystore later asks the client whether it can sign.
    if (secret.empty()) core::Log::warning("Quick balance: the setting QuickBalanceConsumerSecret is missing");
    return std::make_shared<oauth::Client>(BizSettings::stringForKey("QuickBalanceConsumerKey"), secret,
                                           kKeychainServiceName);
}

const std::shared_ptr<oauth::Client>& BizBalanceInApp::currentAuth() { return processAuth; }
const std::optional<core::Value>& BizBalanceInApp::currentConfig() { return processConfig; }

std::string BizBalanceInApp::serviceURL(const std::string& path) {
    return "https://" + BizSettings::stringForKey("BankMobileHost") + path;
}

std::string BizBalanceInApp::authorizeAddress() {
    // The fallback is needed twice: value_or covers a profile without a name, the next line a name
    // that is present but empty. Encoding keeps a name such as "Kitchen & Hall" from splitting the
    // query at the ampersand.
    std::string name = BizDevice::profile().deviceName.value_or("iPhone");
    if (name.empty()) name = "iPhone";
    return serviceURL(std::string(kAuthorizePath) + "?friendlyname=" + oauth::percentEncode(name));
}

// ---- Flags and delegates

void BizBalanceInApp::setOptOut(bool optedOut) {
    auto defaults = core::UserDefaults::standard();
    defaults->setBool(optedOut, kOptedOutKey);
    defaults->synchronize();
}

bool BizBalanceInApp::hasOptedOut() const { return core::UserDefaults::standard()->boolForKey(kOptedOutKey); }

void BizBalanceInApp::notifyDelegateStartDownloadingCampaigns() {
    // delegate() locks the weak pointer, which keeps the receiver alive during the call; a
    // delegate that is gone is skipped.
    if (auto d = delegate()) d->startDownloadingCampaigns();
}

void BizBalanceInApp::tellDelegate() const {
    if (auto d = delegate()) d->bizBalanceInAppUpdated();
}

void BizBalanceInApp::tellEInvoiceDelegate() const {
    if (auto d = eFakturaDelegate()) d->updatedEInvoiceCount();
}

void BizBalanceInApp::tellDelegates() const {
    tellDelegate();
    tellEInvoiceDelegate();
}

// ---- Start, sign-in and end

bool BizBalanceInApp::canReloadTokenFromKeystore() {
    // This check has a side effect: it replaces the process signer with a new client, even when
    // the keychain then turns out to hold no token for it.
    processAuth = authForTUVBalanceService();
    return ZerkOAuthViewControllerTouch::authorizeFromKeychainForName(kKeychainServiceName, *processAuth) &&
           processAuth->canSign();
}

void BizBalanceInApp::startFromMenu() {
    if (isPending_) return;
    if (canReloadTokenFromKeystore()) {
        // The check above has just left the signer with its token in processAuth, where the
        // requests of the start pick it up.
        reloadTokenFromKeystore();
    } else {
        notifyDelegateStartDownloadingCampaigns();
        hasShownPopupThisInstance_ = false;
    }
}

bool BizBalanceInApp::shouldOfferActivationPopup() {
    // The order of the tests matters: the keychain check replaces processAuth, so it runs after
    // the flags have ruled out an active or pending service.
    return !isActivated_ && !isPending_ && !canReloadTokenFromKeystore() && !hasOptedOut() && !hasShownPopupThisInstance_;
}

// Loads no token itself: it relies on a preceding successful canReloadTokenFromKeystore. It opens
// the pending stage, which ends in the configuration reply below, in fetchedAccounts or in
// failStart.
void BizBalanceInApp::reloadTokenFromKeystore() {
    SOLVRA_ASSERT_MAIN_THREAD();
    // Records already in memory are kept on a reload; reading them from the defaults again would
    // reduce them to bare IDs and drop the caches.
    if (!hasAccounts_) initialiseAccounts();
    isActivated_ = true;
    isPending_ = true;
    initializingBalanceInAppFailed_ = false;
    tellDelegate();
    std::weak_ptr<BizBalanceInApp> weak = weak_from_this();
    BizBalanceInAppConfig::fetchConfig([weak](int status, const std::optional<core::Value>& config) {
        auto self = weak.lock();
        if (!self) return;
        // Stored before the status is looked at, so a reply without a configuration also replaces
        // an earlier one.
        processConfig = config;
        // The start stays pending here; the account list's reply or failure ends it.
        if (status == BizBalanceInAppConfig::Listed) return self->fetchAccountsAndEInvoiceCount();
        self->eInvoiceCount_ = 0;
        // The configuration does not list this app, so the service goes back to not activated and
        // the person is told why.
        if (status == BizBalanceInAppConfig::NotListed) {
            self->isActivated_ = false;
            self->initializingBalanceInAppFailed_ = false;
            showAlert("InvalidVersionKey", "InvalidVersionTextKey");
        } else {
            // Other statuses leave the service activated but failed, the same state as failStart.
            // As it counts as activated, shouldOfferActivationPopup stays false.
            self->isActivated_ = true;
            self->initializingBalanceInAppFailed_ = true;
        }
        self->isPending_ = false;
        self->tellDelegates();
    });
}

// Prepares a clean sign-in and pushes its screen. The service remains pending until
// viewControllerFinishedWithAuthError reports the result, and startFromMenu does nothing in the
// meantime.
void BizBalanceInApp::signIntoTUVBalanceService(const std::shared_ptr<ui::NavigationController>& navigationController) {
    auto requestURL = core::URL::parse(serviceURL(kRequestTokenPath));
    auto accessURL = core::URL::parse(serviceURL(kAccessTokenPath));
    auto authorizeURL = core::URL::parse(authorizeAddress());
    auto scope = serviceURL("/");
    initialiseAccounts();
    isPending_ = true;
    // Raised just for the one notification below, so a delegate that reads
    // isPerformingAuthorization during that call can tell a sign-in from a reload of a stored
    // token.
    isPerformingAuthorizing_ = true;
    tellDelegate();
    isPerformingAuthorizing_ = false;
    // A signer left by an earlier keychain check is used again. The callback has to be set before
    // the screen receives the client.
    if (!processAuth) processAuth = authForTUVBalanceService();
    processAuth->setCallback(BizSettings::stringForKey("AppURLScheme") + "://oauth/authenticatedVerifier");
    // Cookies of an earlier session go before the sign-in page opens; they are deleted again when
    // the sign-in ends.
    deleteCookies();
    if (!navigationController || !requestURL || !accessURL || !authorizeURL) {
        // No screen to sign in on: the start ends here.
        core::Log::warning("Quick balance: the sign-in screen cannot be shown");
        // Without this the service would stay pending and startFromMenu would return at once from
        // then on.
        isPending_ = false;
        tellDelegates();
        return;
    }
    auto screen = ZerkOAuthViewControllerTouch::make(scope, *requestURL, *authorizeURL, *accessURL, processAuth,
                                                     kKeychainServiceName, shared_from_this());
    navigationController->pushViewController(screen, true);
}

void BizBalanceInApp::viewControllerFinishedWithAuthError(ZerkOAuthViewControllerTouch&,
                                                          const std::shared_ptr<oauth::Client>&,
                                                          const std::optional<core::Error>& error) {
    deleteCookies();
    if (error) {
        // A cancelled sign-in and code 404 end without an alert, but like the other errors they
        // still deactivate the service.
        if (error->code() != 404 && error->code() != ZerkOAuthViewControllerTouch::kCancelCode)
            showAlert("ViZAuthFailureKey", "ViZAuthFailureTextKey");
        deactivateService();
        return;
    }
    // The client passed by the screen is ignored; the token is read back from the keychain into a
    // new signer, which also proves that a later start can find it.
    if (!canReloadTokenFromKeystore()) {
        // The token did not come back from the keychain: nothing can be signed with it.
        core::Log::error("Logical error - should be able to load token after authentication");
        showAlert("ViZAuthFailureKey", "ViZAuthFailureTextKey");
        deactivateService();
        return;
    }
    reloadTokenFromKeystore();
}

// Returns to the state before sign-in: flags down, count zero, token and cookies removed. The
// delegates are told last, when all of this has been done.
void BizBalanceInApp::deactivateService() {
    isActivated_ = false;
    isPending_ = false;
    initializingBalanceInAppFailed_ = false;
    eInvoiceCount_ = 0;
    accountIndices_.clear();
    // Stored while the records still exist, so the defaults keep their IDs beside an empty order.
    // With that order empty, the next account list is treated as a first one and its first account
    // is shown.
    storeAccountIndices();
    accounts_.clear();
    jsonCallCaches_.clear();
    // Rebuilds the records from the stored IDs, without names or amounts, and with the empty order
    // just written.
    initialiseAccounts();
    ZerkOAuthViewControllerTouch::removeParamsFromKeychainForName(kKeychainServiceName);
    deleteCookies();
    tellDelegates();
}

void BizBalanceInApp::deleteCookies() { TUVCookieUtils::deleteCookiesExceptTUVAppVersionCookie(); }

void BizBalanceInApp::alertViewDidDismissWithButtonIndex(ui::AlertView&, int buttonIndex) {
    // Index 0 gives the service up; another button asks the delegate for a new sign-in, and
    // nothing happens if the delegate is gone.
    if (buttonIndex == 0) {
        deactivateService();
    } else if (auto d = delegate()) {
        d->forceReauth();
    }
}

// ---- Accounts

int BizBalanceInApp::getNumAccounts() const {
    // Counts shown accounts: the order {2, -1, 3} gives 2, as the negative entry is hidden.
    return static_cast<int>(std::count_if(accountIndices_.begin(), accountIndices_.end(), [](int v) { return v > 0; }));
}

int BizBalanceInApp::getAbsoluteNumAccounts() const {
    // An order longer than the record list cannot match it and counts as empty, which keeps loops
    // over getAccountAbsolute from running into its assertion.
    if (accountIndices_.size() > accounts_.size()) return 0;
    return static_cast<int>(accountIndices_.size());
}

bool BizBalanceInApp::isAccountActivated(int absolute) const {
    // An index outside the order gives false here, whereas absoluteIndexToRealEvenHidden and
    // toggleAccount assert on it.
    return absolute >= 0 && absolute < static_cast<int>(accountIndices_.size()) && accountIndices_[absolute] > 0;
}

int BizBalanceInApp::absoluteIndexToRealEvenHidden(int absolute) const {
    SOLVRA_ASSERT(absolute >= 0 && absolute < static_cast<int>(accountIndices_.size()), "absolute index in range");
    // The sign carries visibility and the size the record, so 3 and -3 both lead to record 2.
    return std::abs(accountIndices_[absolute]) - 1;
}

// Maps a position among the shown accounts to a record. With {2, -1, 3}, position 0 gives record
// 1, position 1 gives record 2, and position 2 gives -1, on which getAccount asserts.
int BizBalanceInApp::absoluteIndexToReal(int visible) const {
    int seen = 0;
    for (int value : accountIndices_) {
        if (value <= 0) continue;
        if (seen == visible) return value - 1;
        ++seen;
    }
    return -1;
}

std::shared_ptr<BizBalanceInAppAccount> BizBalanceInApp::getAccount(int visible) const {
    int accNo = absoluteIndexToReal(visible);
    SOLVRA_ASSERT(accNo >= 0 && accNo < static_cast<int>(accounts_.size()), "accNo < [Accounts count]");
    return accounts_[accNo];
}

std::shared_ptr<BizBalanceInAppAccount> BizBalanceInApp::getAccountAbsolute(int absolute) const {
    int accNo = absoluteIndexToRealEvenHidden(absolute);
    SOLVRA_ASSERT(accNo >= 0 && accNo < static_cast<int>(accounts_.size()), "accNo < [Accounts count]");
    return accounts_[accNo];
}

void BizBalanceInApp::toggleAccount(int absolute) {
    SOLVRA_ASSERT(absolute >= 0 && absolute < static_cast<int>(accountIndices_.size()), "absolute index in range");
    // Flipping the sign changes visibility while the account keeps its record and its place in the
    // order. This depends on no entry being 0, which initialiseAccounts ensures for a stored
    // order.
    accountIndices_[absolute] = -accountIndices_[absolute];
    storeAccountIndices();
    tellDelegate();
}

// Searches hidden accounts too. The loop does not stop at a match, so the last one counts if an ID
// occurs more than once.
int BizBalanceInApp::absoluteIndexOfID(const std::string& accountID) const {
    int found = -1;
    for (int a = 0; a < getAbsoluteNumAccounts(); ++a) {
        if (getAccountAbsolute(a)->accountID() == accountID) found = a;
    }
    return found;
}

void BizBalanceInApp::toggleAccountByID(const std::string& accountID) {
    int found = absoluteIndexOfID(accountID);
    if (found >= 0) toggleAccount(found);
}

void BizBalanceInApp::setAccountShownByID(const std::string& accountID, bool shown) {
    int found = absoluteIndexOfID(accountID);
    // Comparing first avoids a needless write and notification, and also keeps a repeated call
    // from flipping the account back. Unknown IDs are ignored.
    if (found >= 0 && isAccountActivated(found) != shown) toggleAccount(found);
}

// The destination is the position after removal: moving 0 to 2 in {1, -2, 3} leaves {-2, 3} and
// then gives {-2, 3, 1}. Visibility moves along with the entry.
void BizBalanceInApp::moveAccountAt(int from, int dest) {
    int count = static_cast<int>(accountIndices_.size());
    SOLVRA_ASSERT(from >= 0 && from < count && dest >= 0 && dest < count, "move within the accounts");
    int entry = accountIndices_[from];
    accountIndices_.erase(accountIndices_.begin() + from);
    accountIndices_.insert(accountIndices_.begin() + dest, entry);
    storeAccountIndices();
    tellDelegate();
}

// The order refers to positions in the ID list, so both lists are written together; one without
// the other could point at the wrong accounts. Names and amounts are not stored.
void BizBalanceInApp::storeAccountIndices() const {
    core::Value::Array ids;
    for (const auto& account : accounts_) ids.emplace_back(account->accountID());
    core::Value::Array indices(accountIndices_.begin(), accountIndices_.end());
    auto defaults = core::UserDefaults::standard();
    defaults->setObject(core::Value(std::move(ids)), kAccountIDsKey);
    defaults->setObject(core::Value(std::move(indices)), kAccountIndicesKey);
    defaults->synchronize();
}

void BizBalanceInApp::initialiseAccounts() {
    auto defaults = core::UserDefaults::standard();
    accounts_.clear();
    for (const auto& id : defaults->arrayForKey(kAccountIDsKey).value_or(core::Value::Array{})) {
        auto account = std::make_shared<BizBalanceInAppAccount>();
        // A stored value that is not text still gets a record, without an ID, because skipping it
        // would shift the records that later entries of the order refer to.
        if (const std::string* text = id.asString()) account->setAccountID(*text);
        accounts_.push_back(std::move(account));
    }
    accountIndices_.clear();
    for (const auto& value : defaults->arrayForKey(kAccountIndicesKey).value_or(core::Value::Array{})) {
        // A value that is no integer becomes 0, which the check below rejects.
        accountIndices_.push_back(static_cast<int>(value.asInt64().value_or(0)));
    }
    // A stored order that names no record of the stored list is no order.
    for (int value : accountIndices_) {
        // One bad entry discards the whole order: with two records, {1, 3} is cleared because 3
        // exceeds 2. The records themselves stay.
        if (value == 0 || std::abs(value) > static_cast<int>(accounts_.size())) {
            accountIndices_.clear();
            // The loop must end here, since clearing the vector has invalidated its iterators.
            break;
        }
    }
    jsonCallCaches_.clear();
    hasAccounts_ = true;
}

// ---- Requests

long long BizBalanceInApp::timeoutFor(int type) const {
    return BizBalanceInAppConfig::timeoutForDownloadType(type, processConfig);
}

std::shared_ptr<BizBalanceInAppCache> BizBalanceInApp::getJSONCache(const std::string& address, int type) {
    // Caches are keyed by the full address. Type and signer are handed over when the entry is
    // first made, so a later call with another type gets the existing cache unchanged.
    auto& cache = jsonCallCaches_[address];
    if (!cache) {
        cache = BizBalanceInAppCache::initWithRequest(APURLConnection::httpRequestForURL(address), type, processAuth);
        // Alerts raised by the cache report to this service, where
        // alertViewDidDismissWithButtonIndex handles the chosen button.
        cache->setAlertDelegate(weak_from_this());
    }
    return cache;
}

void BizBalanceInApp::fetchAccountsAndEInvoiceCount() {
    core::Log::write("FETCH ACCOUNTS\n");
    std::weak_ptr<BizBalanceInApp> weak = weak_from_this();
    getJSONCache(serviceURL(kAccountsPath), eBalanceInAppDownloadTypeAccounts)
        ->startDownload(
            [weak](const core::Value& reply) {
                auto self = weak.lock();
                if (!self) return;
                self->fetchedAccounts(reply);
                // The count is requested after the account list has been taken in and the start
                // has ended, so its failure does not affect the start.
                self->fetchEInvoiceCount();
            },
            [weak](const std::optional<core::Error>& error) {
                core::Log::write("Download failed " + errorText(error));
                if (auto self = weak.lock()) self->failStart();
            },
            timeoutFor(eBalanceInAppDownloadTypeAccounts));
}

// Ends the start as activated but failed. Accounts and their order stay as they were.
void BizBalanceInApp::failStart() {
    initializingBalanceInAppFailed_ = true;
    isPending_ = false;
    isActivated_ = true;
    tellDelegates();
}

// Gives null when a newer list no longer has the account; the replies below then do nothing.
std::shared_ptr<BizBalanceInAppAccount> BizBalanceInApp::accountWithID(const std::string& accountID) const {
    for (const auto& account : accounts_)
        if (account->accountID() == accountID) return account;
    return nullptr;
}

void BizBalanceInApp::fetchTransactionSumBalance(int visible) {
    auto account = getAccount(visible);
    // Set before the request goes out, so the outcome, Ready or Failed, is written after it.
    account->setCardFrontStatus(BizBalanceInAppAccount::Loading);
    std::string id = account->accountID();
    // The period fills the second placeholder with two path parts, "from/to". As the dates are
    // part of the address, another day leads to another cache entry.
    std::string address = serviceURL(core::format(kSumBalancePath, id, get30DaysTimeIntervalString()));
    std::weak_ptr<BizBalanceInApp> weak = weak_from_this();
    // A late reply goes to the account's current record, which a new account list may have replaced.
    getJSONCache(address, eBalanceInAppDownloadTypeSumBalance)
        ->startDownload(
            [weak, id](const core::Value& reply) {
                auto self = weak.lock();
                auto current = self ? self->accountWithID(id) : nullptr;
                if (current) self->fetchedTransactionSumBalance(reply, *current);
            },
            [weak, id](const std::optional<core::Error>& error) {
                core::Log::write("Download failed " + errorText(error));
                auto self = weak.lock();
                if (auto current = self ? self->accountWithID(id) : nullptr)
                    current->setCardFrontStatus(BizBalanceInAppAccount::Failed);
            },
            timeoutFor(eBalanceInAppDownloadTypeSumBalance));
}

void BizBalanceInApp::fetchTransactions(int visible) {
    auto account = getAccount(visible);
    account->setCardBackStatus(BizBalanceInAppAccount::Loading);
    std::string id = account->accountID();
    std::weak_ptr<BizBalanceInApp> weak = weak_from_this();
    getJSONCache(serviceURL(core::format(kTransactionsPath, id)), eBalanceInAppDownloadTypeTransactions)
        ->startDownload(
            [weak, id](const core::Value& reply) {
                auto self = weak.lock();
                auto current = self ? self->accountWithID(id) : nullptr;
                if (!current) return;
                const core::Value* list = reply.find("transactionList");
                // An empty list is a valid answer and makes the card Ready; a missing one, or a
                // value that is not an array, makes it Failed and leaves earlier transactions in
                // place.
                if (list && list->asArray()) {
                    current->setTransactions(*list->asArray());
                    current->setCardBackStatus(BizBalanceInAppAccount::Ready);
                } else {
                    core::Log::write("Missing transactions data");
                    current->setCardBackStatus(BizBalanceInAppAccount::Failed);
                }
            },
            [weak, id](const std::optional<core::Error>& error) {
                core::Log::write("Download failed " + errorText(error));
                auto self = weak.lock();
                if (auto current = self ? self->accountWithID(id) : nullptr)
                    current->setCardBackStatus(BizBalanceInAppAccount::Failed);
            },
            timeoutFor(eBalanceInAppDownloadTypeTransactions));
}

void BizBalanceInApp::fetchEInvoiceCount() {
    std::weak_ptr<BizBalanceInApp> weak = weak_from_this();
    getJSONCache(serviceURL(kEInvoicePath), eBalanceInAppDownloadTypeEInvoice)
        ->startDownload(
            [weak](const core::Value& reply) {
                auto self = weak.lock();
                if (!self) return;
                self->eInvoiceCount_ = static_cast<int>(BizBalanceInAppConfig::integerValue(reply.find("value")));
                self->tellEInvoiceDelegate();
            },
            [weak](const std::optional<core::Error>& error) {
                core::Log::write("Download failed " + errorText(error));
                auto self = weak.lock();
                if (!self) return;
                // A failed request resets the count instead of keeping an old one. Just the
                // e-invoice delegate hears of it, as the state of the service has not changed.
                self->eInvoiceCount_ = 0;
                self->tellEInvoiceDelegate();
            },
            timeoutFor(eBalanceInAppDownloadTypeEInvoice));
}

void BizBalanceInApp::deleteNonAccountsCaches() {
    // Account list caches survive; for the removed addresses getJSONCache makes new entries at the
    // next request.
    std::erase_if(jsonCallCaches_, [](const auto& entry) {
        return entry.second->theRequestType() != eBalanceInAppDownloadTypeAccounts;
    });
}

// ---- Replies

void BizBalanceInApp::addAccountToAccountsArray(const core::Value& entry) {
    const core::Value* name = entry.find("name");
    const core::Value* currency = entry.find("currency");
    const core::Value* id = entry.find("id");
    // An entry without a name, currency or ID is dropped, so record numbers count the accepted
    // entries and can differ from positions in the reply.
    for (const core::Value* field : {name, currency, id})
        if (!field || field->isNull()) return;
    auto account = std::make_shared<BizBalanceInAppAccount>();
    account->setName(BizBalanceInAppAccount::textOfValue(name, ""));
    account->setCurrencyType(BizBalanceInAppAccount::textOfValue(currency, ""));
    account->setAccountID(BizBalanceInAppAccount::textOfValue(id, ""));
    const core::Value* owner = entry.find("accountOwner");
    // A missing or null flag counts as owner. A boolean is taken as it is; for other kinds of
    // value a nonzero number means owner.
    bool isOwner = true;
    if (owner && !owner->isNull()) {
        if (auto flag = owner->asBool()) isOwner = *flag;
        else isOwner = BizBalanceInAppConfig::integerValue(owner) != 0;
    }
    account->setIsAccountOwner(isOwner);
    accounts_.push_back(std::move(account));
}

// Replaces the records and carries the person's order and visibility over by account ID, because
// record numbers can change between replies.
void BizBalanceInApp::fetchedAccounts(const core::Value& reply) {
    struct Remembered {
        std::string accountID;
        bool shown;
    };
    std::vector<Remembered> old;
    // Must run before the records are cleared, since it reads the old order through them.
    for (int a = 0; a < getAbsoluteNumAccounts(); ++a) old.push_back({getAccountAbsolute(a)->accountID(), isAccountActivated(a)});

    accounts_.clear();
    if (const core::Value* list = reply.find("accountList"); list && list->asArray()) {
        for (const auto& entry : *list->asArray()) addAccountToAccountsArray(entry);
    }
    accountIndices_.clear();
    std::vector<bool> placed(accounts_.size(), false);
    // Known accounts come first, in their old order. If B was shown before a hidden A and the
    // reply lists A, C, B, this gives {3, -1}, and the loop after it appends C as -2. Accounts
    // missing from the reply drop out.
    for (const auto& pair : old) {
        for (std::size_t i = 0; i < accounts_.size(); ++i) {
            if (accounts_[i]->accountID() != pair.accountID) continue;
            int entry = static_cast<int>(i) + 1;
            accountIndices_.push_back(pair.shown ? entry : -entry);
            placed[i] = true;
        }
    }
    for (std::size_t i = 0; i < accounts_.size(); ++i)
        if (!placed[i]) accountIndices_.push_back(-(static_cast<int>(i) + 1));
    // Without a remembered order the first account is shown, turning {-1, -2} into {1, -2}; a
    // person who hid all accounts has an order and keeps it. toggleAccount also tells the
    // delegate, while the start is still pending.
    if (old.empty() && !accounts_.empty()) toggleAccount(0);

    storeAccountIndices();
    // The start ends here even if the reply had no account list; the service is then activated
    // without accounts.
    isPending_ = false;
    isActivated_ = true;
    initializingBalanceInAppFailed_ = false;
    notifyDelegateStartDownloadingCampaigns();
    tellDelegates();
}

// Fills the front of the card. A reply without the sums or the balance object does not fail it:
// the fields concerned are read as null and the card still becomes Ready.
bool BizBalanceInApp::fetchedTransactionSumBalance(const core::Value& reply, BizBalanceInAppAccount& account) {
    const core::Value* sums = reply.find("transactionSum");
    const core::Value* balance = reply.find("balance");
    auto field = [](const core::Value* object, const char* key) {
        return getStringFromJSONValue(object ? object->find(key) : nullptr);
    };
    account.setCredit(field(sums, "credit"));
    account.setDebit(field(sums, "debet"));
    account.setBalance(field(balance, "balance"));
    account.setBalanceNOK(field(balance, "balanceNOK"));
    account.setFrontLastUpdated(core::Date::now());
    account.setCardFrontStatus(BizBalanceInAppAccount::Ready);
    return true;
}

std::string BizBalanceInApp::getStringFromJSONValue(const core::Value* value) {
    std::string text = BizBalanceInAppAccount::textOfValue(value, "-");
    // A text that spells out null in angle brackets is shown as a dash too, not as an amount.
    return text == "<null>" ? "-" : text;
}

std::string BizBalanceInApp::get30DaysTimeIntervalString() {
    core::DateFormatter formatter("yyyy-MM-dd", NSLocaleExtension::sharedNorwegianLocale());
    core::Date now = core::Date::now();
    // The start lies 30 times 86400 seconds before now; both ends come from the same reading of
    // the clock, so midnight cannot fall between them.
    std::string from = formatter.stringFromDate(core::Date(now.timeIntervalSince1970() - kThirtyDays));
    std::string to = formatter.stringFromDate(now);
    core::Log::write(from);
    core::Log::write(to);
    return from + "/" + to;
}
