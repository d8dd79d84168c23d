/*
 * Turns named usage moments into analytics records. Most methods go through event() or
 * trackPageViewWithPath() to this object's own tracker, which both log first and answer an error
 * when it is missing. The more-apps and screen-opening methods go through RozUviDuzure instead, so
 * setTracker() here has no effect on them. The named methods return nothing, so a failed record is
 * not reported to their callers.
 */
#include "VuzoRed/UsageTracker.h"

#include "core/MainThread.h"
#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingPathConstants.h"
#include "VuzoRed/UsageTrackingHelper.h"
#include "core/Format.h"
#include "core/Log.h"

namespace {

// Card 0 gives the bare label and other numbers are appended, so "Overview" with card 2 becomes
// "Overview2".
std::string numberedLabel(const char* label, int card) {
    return card == 0 ? std::string(label) : core::format("%@%d", label, card);
}

}  // namespace

std::shared_ptr<UsageTracker> UsageTracker::sharedInstance() {
    // Made once, on first use. The constructor is private, so std::make_shared could not call it.
    static std::shared_ptr<UsageTracker> shared(new UsageTracker());
    return shared;
}

namespace {

// The answer of both track methods when the tracker is null, using the analytics library's own
// domain and code so that callers handle one kind of error.
core::Error noTracker() {
    return core::Error::make(analytics::Tracker::kErrorDomain, analytics::Tracker::NotStarted, "No tracker is set.");
}

}  // namespace

// The shared tracker is fetched once, when this object is made; a different one has to be given
// through setTracker().
UsageTracker::UsageTracker() : tracker_(analytics::Tracker::sharedTracker()) {}

core::Result<void> UsageTracker::trackEventWithPath(const std::string& /*path*/, const std::string& category,
                                                    const std::string& action, const std::string& label) {
    // Logged before the tracker is checked, so the attempt shows in the log even when nothing is
    // recorded.
    core::Log::write(core::format("%s [Line %d] Tracking event: category = '%@', action = '%@', label = '%@'",
                                  "-[UsageTracker trackEventWithPath:category:action:label:error:]", 30, category,
                                  action, label));
    if (!tracker_) return noTracker();
    return tracker_->trackEvent(category, action, label, -1);
}

// The path is passed on as given, with no TrackingRootPath put in front.
core::Result<void> UsageTracker::trackPageViewWithPath(const std::string& path) {
    SOLVRA_ASSERT_MAIN_THREAD();
    core::Log::write(core::format("%s [Line %d] Tracking page: '%@'", "-[UsageTracker trackPageViewWithPath:error:]",
                                  35, path));
    if (!tracker_) return noTracker();
    return tracker_->trackPageview(path);
}

void UsageTracker::trackOpeningViewController(const std::string& className) {
    UsageTrackingHelper::trackOpeningViewController(className);
}

// The common way in for the fixed events below. The empty path is harmless because
// trackEventWithPath ignores it, and the result is dropped on purpose.
void UsageTracker::event(const std::string& action, const std::string& label) {
    SOLVRA_ASSERT_MAIN_THREAD();
    (void)trackEventWithPath("", kCategory, action, label);
}

// Joins the root, "/Startside", "/Innstillinger/MoreApps" and the end. The end has to bring its
// own slash, or be empty for the more-apps page itself.
void UsageTracker::moreAppsPageView(const std::string& end) {
    std::string path = RozUviDuzure::webTrendPathMainPath(TrackingPathStartside, TrackingPathInnstillingerMoreApps, end);
    RozUviDuzure::sharedInstance()->sendEventWithType(TrackingEventKindContent, path, TrackingTitleInnstillinger,
                                                      TrackingAppletStartside);
}

// Can record two events: the cancel comes first, then "DontShow" if the user also chose not to be
// asked again.
void UsageTracker::didCancelBalanceInAppActivation(bool doNotShowAgain) {
    event("ServicesActivate", "Cancel");
    if (doNotShowAgain) event("ServicesActivate", "DontShow");
}

// Differs from cancelling only in the first label; the "DontShow" event is the same for both, so
// only the event before it tells them apart.
void UsageTracker::didSkipBalanceInAppActivation(bool doNotShowAgain) {
    event("ServicesActivate", "Skip");
    if (doNotShowAgain) event("ServicesActivate", "DontShow");
}

void UsageTracker::didStartBalanceInAppActivation() { event("ServicesActivate", "Activate"); }
// A page view with a complete path of its own, unlike the neighbouring steps, which are events.
void UsageTracker::didShowBalanceInAppActivation() { (void)trackPageViewWithPath("/iPhoneApp/BalanceApp/Activate/"); }
void UsageTracker::infoCard1DidAppear() { event("ServiceActivated", "Step1"); }
void UsageTracker::infoCard2DidAppear() { event("ServiceActivated", "Step2"); }
void UsageTracker::addAccountCardDidAppear() { (void)trackPageViewWithPath("/iPhoneApp/BalanceApp/AddAccount/"); }
void UsageTracker::promotionDidAppear() { event("Promotion", "Show"); }
void UsageTracker::didClosePromotion() { event("Promotion", "Cancel"); }
void UsageTracker::didClickPromotion() { event("Promotion", "Click"); }
// Card 0 is recorded as "Overview" and card 1 as "Overview1".
void UsageTracker::accountOverviewDidAppear(int card) { event("BalanceInfo", numberedLabel("Overview", card)); }
void UsageTracker::accountTransactionsDidAppear(int card) {
    event("BalanceInfo", numberedLabel("LastTransactions", card));
}
void UsageTracker::startedDeactivationOfBalanceInApp() { event("Balance", "Deactivate"); }
void UsageTracker::confirmedDeactivationOfBalanceInApp() { event("Balance", "DeactivationConfirm"); }
void UsageTracker::cancelledDeactivationOfBalanceInApp() { event("Balance", "DeactivationCancel"); }
void UsageTracker::receivedBalance() { event("Service_Request", "Balance"); }
void UsageTracker::receivedTransactionList() { event("Service_Request", "Transactions"); }
void UsageTracker::receivedAccountList() { event("Service_Request", "Accounts"); }
void UsageTracker::receivedEInvoiceCount() { event("Service_Request", "eInvoice"); }
// Failed requests share the "Service_Request" action with successful ones and differ by the
// "_error" ending of the label.
void UsageTracker::receivedBalanceError() { event("Service_Request", "Balance_error"); }
void UsageTracker::receivedTransactionListError() { event("Service_Request", "Transactions_error"); }
void UsageTracker::receivedAccountListError() { event("Service_Request", "Accounts_error"); }
void UsageTracker::receivedEInvoiceCountError() { event("Service_Request", "eInvoice_error"); }
void UsageTracker::didOpenBalanceInAppSettings() { (void)trackPageViewWithPath("/iPhoneApp/BalanceApp/Settings/Balance/"); }
void UsageTracker::didEditAccounts() { (void)trackPageViewWithPath("/iPhoneApp/BalanceApp/Settings/Balance/Sort/"); }
// The empty end records the more-apps page; the two methods below add where the user went from it.
void UsageTracker::didStartMoreApps() { moreAppsPageView(""); }
void UsageTracker::didSwitchToApplicationOnDevice() { moreAppsPageView(TrackingPathApp); }
void UsageTracker::didSwitchToApplicationInAppStore() { moreAppsPageView(TrackingPathAppStore); }
