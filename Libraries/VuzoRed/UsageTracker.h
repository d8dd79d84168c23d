#pragma once

#include <memory>
#include <string>

#include "analytics/Tracker.h"
#include "core/Error.h"
#include "core/Result.h"

// Records the quick-balance and more-apps usage as analytics events (category
// "BalanceApp", value -1) or page views with fixed paths. Main thread only.
class UsageTracker {
public:
    static constexpr const char* kCategory = "BalanceApp";

    static std::shared_ptr<UsageTracker> sharedInstance();

    const std::shared_ptr<analytics::Tracker>& tracker() const { return tracker_; }
    void setTracker(std::shared_ptr<analytics::Tracker> tracker) { tracker_ = std::move(tracker); }

    // Logs and records an event; the path is not recorded. Answers the tracker's result (an
    // error when there is no tracker).
    core::Result<void> trackEventWithPath(const std::string& path, const std::string& category,
                                          const std::string& action, const std::string& label);
    // Logs and records a page view; answers the tracker's result.
    core::Result<void> trackPageViewWithPath(const std::string& path);
    // The opening of a screen class, through UsageTrackingHelper.
    void trackOpeningViewController(const std::string& className);

    void didCancelBalanceInAppActivation(bool doNotShowAgain);
    void didSkipBalanceInAppActivation(bool doNotShowAgain);
    void didStartBalanceInAppActivation();
    void didShowBalanceInAppActivation();
    void infoCard1DidAppear();
    void infoCard2DidAppear();
    void addAccountCardDidAppear();
    void promotionDidAppear();
    void didClosePromotion();
    void didClickPromotion();
    void accountOverviewDidAppear(int card);
    void accountTransactionsDidAppear(int card);
    void startedDeactivationOfBalanceInApp();
    void confirmedDeactivationOfBalanceInApp();
    void cancelledDeactivationOfBalanceInApp();
    void receivedBalance();
    void receivedTransactionList();
    void receivedAccountList();
    void receivedEInvoiceCount();
    void receivedBalanceError();
    void receivedTransactionListError();
    void receivedAccountListError();
    void receivedEInvoiceCountError();
    void didOpenBalanceInAppSettings();
    void didEditAccounts();
    void didStartMoreApps();
    void didSwitchToApplicationOnDevice();
    void didSwitchToApplicationInAppStore();

private:
    UsageTracker();
    void event(const std::string& action, const std::string& label);
    void moreAppsPageView(const std::string& end);

    std::shared_ptr<analytics::Tracker> tracker_;
};
