/*
 * Checks what the tracking classes put in the queue and what they write to the log. A test makes a
 * TrackingRecorder, calls a singleton or helper, and compares the queued records as strings, order
 * included. The table tests make a new recorder for each case, so records from one case cannot
 * reach the next. Path building and the constant table are checked directly, with no tracker.
 */
#include <gtest/gtest.h>

#include <set>

#include "TrackingRecorder.h"
#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingPathConstants.h"
#include "VuzoRed/UsageTracker.h"
#include "VuzoRed/UsageTrackingHelper.h"
#include "core/Log.h"
#include "support/ResultTesting.h"

namespace {

const std::string kRoot = "/mobileapp/solvra/iphone/hovedversjon";

TEST(RozUviDuzureTest, PathBuilderTable) {
    struct Case {
        const char* main;
        const char* sub;
        const char* end;
        std::string expected;
    };
    // The three parts are joined as they stand after the root: an empty part leaves no gap, and a
    // slash at the end is kept.
    const Case cases[] = {
        {"/Startside", "/Innstillinger", "/MailSupport/", kRoot + "/Startside/Innstillinger/MailSupport/"},
        {"/Kvitteringer", "", "/Hjelp/", kRoot + "/Kvitteringer/Hjelp/"},
        {"/Startside", "", "", kRoot + "/Startside"},
        {"/Startside", "/Innstillinger/MoreApps", "/AppStore/", kRoot + "/Startside/Innstillinger/MoreApps/AppStore/"},
        {"Kart", "Liste", "x", kRoot + "KartListex"},  // no separators are added
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RozUviDuzure::webTrendPathMainPath(c.main, c.sub, c.end), c.expected) << c.main << c.sub << c.end;
    }
}

TEST(RozUviDuzureTest, PageViewAcceptanceTable) {
    struct Case {
        int kind;
        const char* path;
        const char* title;
        const char* recorded;  // nullptr: nothing
    };
    // Kinds 0 to 6 are accepted and their neighbours -1 and 7 refused. A path or title that is
    // empty or only whitespace is refused too. A path without a leading slash is repaired, not
    // refused.
    const Case cases[] = {
        {0, "/a", "Title", "/a"},
        {1, "/a", "Title", "/a"},
        {5, "/a", "Title", "/a"},
        {6, "/a", "Title", "/a"},
        {-1, "/a", "Title", nullptr},
        {7, "/a", "Title", nullptr},
        {1, "/a", "", nullptr},
        {1, "/a", " \t\n", nullptr},
        {1, "", "Title", nullptr},
        {1, "  ", "Title", nullptr},
        {1, "no/slash", "Title", "/no/slash"},
    };
    for (const auto& c : cases) {
        // Made before the call, so the singleton already points at this case's empty queue when
        // the event is sent.
        TrackingRecorder recorder;
        core::LogCapture log;
        RozUviDuzure::sharedInstance()->sendEventWithType(c.kind, c.path, c.title, "Startside");
        // Compared literally against the log, so a change to the logged wording must be matched
        // here.
        const std::string prefix = "-[RozUviDuzure sendEventWithType:eventPath:eventTitle:appletName:] [Line 134] Tracking uri: ";
        if (c.recorded) {
            EXPECT_EQ(recorder.records(), std::vector<std::string>{std::string("page ") + c.recorded}) << c.kind << c.path;
            EXPECT_TRUE(log.contains(prefix + c.recorded));
        } else {
            EXPECT_TRUE(recorder.records().empty()) << c.kind << " '" << c.path << "' '" << c.title << "'";
            // A refused event still writes its log entry, with "(null)" in place of the path.
            EXPECT_TRUE(log.contains(prefix + "(null)"));
        }
    }
}

TEST(UsageTrackerTest, EventsAndPageViewsTable) {
    using Op = void (*)(UsageTracker&);
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // tracker as an argument.
        Op op;
        std::vector<std::string> expected;
    };
    const std::string moreApps = "page " + kRoot + "/Startside/Innstillinger/MoreApps";
    // With true, cancel and skip add a DontShow event after the main one. An account number is
    // appended to the label unless it is 0, so 3 gives "Overview3" and 0 gives "Overview". Events
    // have -1 as their value here.
    const Case cases[] = {
        {[](UsageTracker& t) { t.didCancelBalanceInAppActivation(false); }, {"event BalanceApp/ServicesActivate/Cancel/-1"}},
        {[](UsageTracker& t) { t.didCancelBalanceInAppActivation(true); },
         {"event BalanceApp/ServicesActivate/Cancel/-1", "event BalanceApp/ServicesActivate/DontShow/-1"}},
        {[](UsageTracker& t) { t.didSkipBalanceInAppActivation(true); },
         {"event BalanceApp/ServicesActivate/Skip/-1", "event BalanceApp/ServicesActivate/DontShow/-1"}},
        {[](UsageTracker& t) { t.accountOverviewDidAppear(0); }, {"event BalanceApp/BalanceInfo/Overview/-1"}},
        {[](UsageTracker& t) { t.accountOverviewDidAppear(3); }, {"event BalanceApp/BalanceInfo/Overview3/-1"}},
        {[](UsageTracker& t) { t.accountTransactionsDidAppear(2); }, {"event BalanceApp/BalanceInfo/LastTransactions2/-1"}},
        {[](UsageTracker& t) { t.receivedEInvoiceCountError(); }, {"event BalanceApp/Service_Request/eInvoice_error/-1"}},
        {[](UsageTracker& t) { t.didShowBalanceInAppActivation(); }, {"page /iPhoneApp/BalanceApp/Activate/"}},
        {[](UsageTracker& t) { t.didEditAccounts(); }, {"page /iPhoneApp/BalanceApp/Settings/Balance/Sort/"}},
        {[](UsageTracker& t) { t.didStartMoreApps(); }, {moreApps}},
        {[](UsageTracker& t) { t.didSwitchToApplicationOnDevice(); }, {moreApps + "/App"}},
        {[](UsageTracker& t) { t.didSwitchToApplicationInAppStore(); }, {moreApps + "/AppStore/"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TrackingRecorder recorder;
        cases[i].op(*UsageTracker::sharedInstance());
        // The index identifies the case on failure, since a function pointer prints nothing
        // useful.
        EXPECT_EQ(recorder.records(), cases[i].expected) << "case " << i;
    }
}

TEST(UsageTrackerTest, LogLinesNameTheOperationAndTheTexts) {
    // The records are not read here, but the recorder keeps these calls away from whatever tracker
    // was set before.
    TrackingRecorder recorder;
    core::LogCapture log;
    UsageTracker::sharedInstance()->promotionDidAppear();
    UsageTracker::sharedInstance()->addAccountCardDidAppear();
    EXPECT_TRUE(log.contains("-[UsageTracker trackEventWithPath:category:action:label:error:] [Line 30] Tracking event: "
                             "category = 'BalanceApp', action = 'Promotion', label = 'Show'"));
    EXPECT_TRUE(log.contains("-[UsageTracker trackPageViewWithPath:error:] [Line 35] Tracking page: "
                             "'/iPhoneApp/BalanceApp/AddAccount/'"));
}

TEST(UsageTrackerTest, PageViewAnswersTheTrackersSuccess) {
    TrackingRecorder recorder;
    EXPECT_TRUE(UsageTracker::sharedInstance()->trackPageViewWithPath("/x"));
    core::Error error;
    EXPECT_FALSE(testsupport::succeeded(UsageTracker::sharedInstance()->trackPageViewWithPath(""), error));
    // The error's domain is the tracker's own, so UsageTracker hands the failure on without
    // wrapping it.
    EXPECT_EQ(error.domain(), analytics::Tracker::kErrorDomain);
}

TEST(UsageTrackingHelperTest, OpeningAScreenDropsEveryViewControllerFromItsName) {
    TrackingRecorder recorder;
    UsageTrackingHelper::trackOpeningViewController("TravelInsuranceMainViewController");
    // The text to drop also stands at the front of this name, so removing just the ending would
    // leave "ViewControllerList"; the expected piece is "List". Both entry points must build the
    // same kind of path.
    UsageTracker::sharedInstance()->trackOpeningViewController("ViewControllerListViewController");
    EXPECT_EQ(recorder.records(), (std::vector<std::string>{"page " + kRoot + "/Reiseforsikring/TravelInsuranceMain",
                                                            "page " + kRoot + "/Reiseforsikring/List"}));
}

TEST(TrackingPathConstantsTest, TableHasItsFourGroups) {
    auto all = TrackingPathConstants("22 00 22 00");
    EXPECT_EQ(all[0], kRoot);
    // Entries 1 to 55 are path pieces. A set drops duplicates, so a size of 55 also proves that
    // they are all different.
    std::set<std::string> pieces(all.begin() + 1, all.begin() + 56);
    EXPECT_EQ(pieces.size(), 55u);
    for (const auto& piece : pieces) EXPECT_EQ(piece.front(), '/') << piece;
    // From 56 on the entries are names and not paths, so none may start with a slash.
    for (std::size_t i = 56; i < all.size(); ++i) EXPECT_NE(all[i].front(), '/') << all[i];
    // The phone number given to the constructor ends up inside entry 68, after "Ring".
    EXPECT_EQ(all[56 + 12], "Ring22 00 22 00");
    EXPECT_EQ(all.back(), "Pensjon");
}

}  // namespace
