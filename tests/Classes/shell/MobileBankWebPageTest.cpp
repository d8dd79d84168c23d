/*
 * Drives the mobile bank web page controller against a simulated clock, a local HTTPS server and a
 * URL opener that records instead of opening. A test presents the page with `open`, then either
 * follows links in the web view, which starts real loads, or calls `decide`, which puts an address
 * to the controller's navigation rule without loading it. Results are read back from the opener,
 * the owner's pop count, the visible alerts and the page's own views. The application, alerts,
 * protocol registry, TLS settings and environment are shared by the whole process, so the fixture
 * sets them up before a test and clears them after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/RunLoop.h"
#include "host/Driver.h"
#include "net/TLSSettings.h"
#include "net/URLError.h"
#include "net/URLProtocolHandler.h"
#include "net/URLProtocolRegistry.h"
#include "shell/AIMobileBankWebViewController.h"
#include "shell/ShellBaseClasses.h"
#include "shell/ShellWebHosts.h"
#include "support/TestServer.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"
#include "ui/ViewController.h"
#include "ui/Window.h"
#include "WebLinkOutcome.h"

namespace {

// Serves as the window's root, so that the page under test has a controller to be presented from.
class Presenter : public ui::ViewController {
public:
    std::string className() const override { return "TestPresenter"; }
};

// Counts close requests instead of leaving the page, so a test can tap the close button twice and
// expect 2.
class Owner : public AIMobileBankWebViewControllerDelegate {
public:
    void popMobileBankViewController() override { ++pops; }
    int pops = 0;
};

// Takes the requests for the bank's real host and never answers them: a bank page that neither
// finishes nor fails. The test's own server stands in for the bank under the setting BankMobileHost.
class SilentHandler : public net::URLProtocolHandler {
public:
    bool canHandle(const net::URLRequest& request) const override {
        return request.url() && request.url()->host() == "m.tuv.no";
    }
    // The client is dropped without a call, so a load taken here ends only when it is cancelled or
    // the page's own time limit runs out.
    void startLoading(const net::URLRequest&, std::shared_ptr<net::URLProtocolClient>) override {}
};

// Its host has to stay the one SilentHandler claims; otherwise the tests that need a pending load
// would go out to the network.
const std::string kSilentBankPage = "https://m.tuv.no/segp/appo/logon";

const std::string kMarker = AIMobileBankWebViewController::kOpenLinkInSafariMarker;

// Expected texts are looked up by key, so a change of wording breaks no test. The language is
// fixed to English in SetUp.
std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
}

class MobileBankWebPageTest : public ::testing::Test {
protected:
    // The shared state is cleared first, so that the opener, handler and settings put in place
    // afterwards are this test's own. The page is presented later, by `open`, once all of this
    // stands.
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::AlertView::dismissAllWithoutNotifying();
        ShellBaseClasses::registerAll();
        ui::Application::shared().setURLOpener(opener);
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        net::URLProtocolRegistry::registerHandler(silent);
        // The test server speaks HTTPS with its own authority; loads from it depend on the client
        // accepting that authority.
        net::TLSSettings::setAdditionalCAFile(server.writeAuthorityFile());
        // Makes the test server's address count as the bank's host, which is why its pages may
        // load in the frame. The last argument overwrites a value already in the environment.
        setenv("SOLVRA_SETTING_BankMobileHost", "127.0.0.1", 1);
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        page->setDelegate(owner);
    }
    void TearDown() override {
        net::URLProtocolRegistry::unregisterHandler(silent);
        net::TLSSettings::setAdditionalCAFile("");
        unsetenv("SOLVRA_SETTING_BankMobileHost");
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
    }
    // The address is set before the page is presented and its view asked for. Running until idle
    // handles the queued work but does not wait for a server's answer, so tests that need a
    // finished page call `waitForLoad` next.
    void open(const std::string& address) {
        page->setStringURL(address);
        presenter->presentModalViewController(page, false);
        page->view();
        driver.runUntilIdle();
    }
    // True means that loading stopped within the limit, whether the page finished or failed;
    // callers check `didFailLoad` to tell the two apart. False means it was still loading.
    bool waitForLoad() {
        return core::RunLoop::main().runUntil([&] { return !page->webView()->isLoading(); }, 10);
    }
    // The overlay must exist and also hang directly in the page's view; one that is kept but
    // detached counts as not shown.
    bool overlayShown() const {
        return page->loadingOverlayView() && page->loadingOverlayView()->superview() == page->view();
    }
    // Asks the controller as the web view would for a tapped link. Nothing is loaded, whatever the
    // answer, but side effects are real: an opened address, an alert or a pop still happens.
    bool decide(const std::string& address) {
        return page->webViewShouldStartLoadWithRequestNavigationType(
            *page->webView(), net::URLRequest::withURLString(address), ui::WebViewNavigationType::LinkClicked);
    }
    // The shared helper sorts the result into one outcome from the answer of `decide` and what the
    // opener recorded.
    shelltest::LinkOutcome outcome(const std::string& address) {
        return shelltest::outcomeOf([&](const std::string& a) { return decide(a); }, *opener, address);
    }
    // Needs a page that has made a request, since neither the request nor its URL is checked for
    // null. After a redirect it gives the address that was reached, not the one asked for.
    std::string shownAddress() const { return page->webView()->request()->url()->absoluteString(); }

    host::Driver driver;
    // HTTPS is required here: a plain http address is sent to the browser even when its host is
    // the bank's.
    testsupport::TestServer server{testsupport::TestServer::Scheme::HTTPS};
    std::shared_ptr<SilentHandler> silent = std::make_shared<SilentHandler>();
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<AIMobileBankWebViewController> page = std::make_shared<AIMobileBankWebViewController>();
};

// Time is moved by the driver, so no real waiting is involved. The two steps bracket the limit:
// with 35 seconds the page is still fine at 34.9 and has failed at 35.1.
TEST_F(MobileBankWebPageTest, APageThatNeverAnswersFailsAfter35Seconds) {
    open(kSilentBankPage);
    ASSERT_TRUE(page->webView()->isLoading());
    EXPECT_TRUE(overlayShown());
    driver.advance(AIMobileBankWebViewController::kLoadTimeout - 0.1);
    EXPECT_FALSE(page->didFailLoad());
    EXPECT_FALSE(page->webView()->isHidden());

    driver.advance(0.2);
    EXPECT_TRUE(page->didFailLoad());
    EXPECT_TRUE(page->webView()->isHidden());
    EXPECT_FALSE(overlayShown());
    // A timer kept after the failure could fire again on a page that has already given up.
    EXPECT_EQ(page->timeoutTimer(), nullptr);
    EXPECT_EQ(page->errorMessageLabel()->text(), localized("WebViewErrorMessageKey"));

    // From now on ordinary navigation is refused; the close button still reaches the owner.
    EXPECT_FALSE(decide(server.url("/page")));
    // Tapping goes through the view hierarchy, so this also proves that the error display does not
    // cover the button.
    ASSERT_TRUE(driver.tap(page->closeButton()));
    EXPECT_EQ(owner->pops, 1);
}

TEST_F(MobileBankWebPageTest, TheCloseButtonStaysReachableWhileAPageLoads) {
    open(kSilentBankPage);
    ASSERT_TRUE(overlayShown());
    // The overlay lies over the page, so the page takes no touch while it loads.
    const auto& subviews = page->view()->subviews();
    // Position in the list of subviews, where a later view lies on top of an earlier one. A view
    // that is not in the list would give the list's size, so the overlay's presence is asserted
    // beforehand.
    auto at = [&](const std::shared_ptr<ui::View>& v) { return std::find(subviews.begin(), subviews.end(), v) - subviews.begin(); };
    EXPECT_GT(at(page->loadingOverlayView()), at(page->webView()));
    EXPECT_FALSE(driver.tap(page->webView()));
    ASSERT_TRUE(driver.tap(page->closeButton()));
    EXPECT_EQ(owner->pops, 1);
    // Closing during a load is reported to the owner but does not mark the load as failed.
    EXPECT_FALSE(page->didFailLoad());

    // A second load while the first overlay is up keeps the button on top.
    page->webView()->followLink(*core::URL::parse("https://m.tuv.no/other"));
    driver.runUntilIdle();
    ASSERT_TRUE(overlayShown());
    ASSERT_TRUE(driver.tap(page->closeButton()));
    // The count runs on from the first tap, so 2 means one more pop and not two from the second
    // tap.
    EXPECT_EQ(owner->pops, 2);
}

// Each load is timed from its own start. The second load goes to the silent host, so that nothing
// but the watchdog can end it.
TEST_F(MobileBankWebPageTest, AFinishedLoadStopsTheWatchdogAndTheNextLoadStartsItsOwn) {
    server.route("/page", testsupport::TestReply::text("<p>Bank</p>"));
    open(server.url("/page"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(page->timeoutTimer(), nullptr);
    // Makes a leftover timer visible. With a limit of 35 seconds, a watchdog surviving from the
    // first load would fire about 15 seconds into the second one, well before the check at 34.9.
    driver.advance(20);

    page->webView()->followLink(*core::URL::parse("https://m.tuv.no/next"));
    driver.advance(AIMobileBankWebViewController::kLoadTimeout - 0.1);
    EXPECT_FALSE(page->didFailLoad());
    EXPECT_FALSE(page->webView()->isHidden());
    driver.advance(0.2);
    EXPECT_TRUE(page->didFailLoad());
    EXPECT_TRUE(page->webView()->isHidden());
}

TEST_F(MobileBankWebPageTest, ALinkFollowedWhileAPageLoadsIsNoFailure) {
    server.route("/next", testsupport::TestReply::text("<p>Next</p>"));
    open(kSilentBankPage);
    // The first load has to be pending at this point; otherwise the next link would cancel nothing
    // and the test would prove nothing.
    ASSERT_TRUE(page->webView()->isLoading());
    // The first load is cancelled by the second, which is not a failed load.
    page->webView()->followLink(*core::URL::parse(server.url("/next")));
    ASSERT_TRUE(waitForLoad());
    EXPECT_FALSE(page->didFailLoad());
    EXPECT_FALSE(page->webView()->isHidden());
    // A page marked as failed refuses ordinary navigation, so an allowed address confirms that the
    // cancelled load left no such mark.
    EXPECT_TRUE(decide(server.url("/page")));
}

// Covers the whole path of a new-window link: the loaded document is rewritten so that the link
// carries the marker instead of its target, and following the marked link hands the plain address
// to the opener.
TEST_F(MobileBankWebPageTest, NewWindowLinksAreMarkedAndOpenInTheBrowserWithoutTheMarker) {
    auto reply = testsupport::TestReply::text("<p>Bank</p><a href=\"" + server.url("/terms?x=1") +
                                              "\" target=\"_blank\">Terms</a> <a href=\"" + server.url("/next") +
                                              "\">Next</a>");
    reply.contentType = "text/html; charset=utf-8";
    server.route("/start", reply);
    open(server.url("/start"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_FALSE(overlayShown());

    std::string document = page->webView()->engine().documentHTML();
    EXPECT_EQ(document.find("_blank"), std::string::npos) << document;
    std::smatch marked;
    // The group captures the link's address together with the marker, exactly as it stands in the
    // rewritten document. Excluding quotes keeps the match inside one attribute.
    ASSERT_TRUE(std::regex_search(document, marked, std::regex("href=\"([^\"]*" + kMarker + ")\""))) << document;
    EXPECT_EQ(document.find(server.url("/next") + kMarker), std::string::npos);  // ordinary links stay as they are

    page->webView()->followLink(*core::URL::parse(marked[1].str()));
    driver.runUntilIdle();
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{server.url("/terms?x=1")});
    EXPECT_EQ(page->webView()->request()->url()->absoluteString(), server.url("/start"));
    // The address was handed over without the page fetching it first.
    EXPECT_EQ(server.hits("/terms"), 0);
}

// Addresses that satisfy more than one rule show which rule is asked first. The silent page stays
// pending throughout, and the clock is not moved, so no timeout disturbs the answers.
TEST_F(MobileBankWebPageTest, RequestRulesInTheirOrder) {
    open(kSilentBankPage);
    // Expected effects of one address: the answer to the web view, what reached the opener, and
    // how often the owner was asked to close.
    struct Case {
        std::string address;
        bool allowed;
        std::vector<std::string> opened;
        int pops;
    };
    // Asked for at run time, after SetUp has changed the bank host, so the address fits the
    // setting in force.
    const std::string front = ShellWebHosts::kontolukeFrontPageURL();
    // The last case begins with the front page address and ends with the marker. It closes the
    // page once and opens nothing, so the front page is recognised by more than an exact match,
    // and before the marker is looked at.
    const std::vector<Case> cases = {
        {"https://m.tuv.no/segp/appo/logon", true, {}, 0},
        {"https://www.example.org/" + kMarker, false, {"https://www.example.org/"}, 0},
        // Every occurrence goes, but only an address ending with the marker counts as marked.
        {"https://a.example/x" + kMarker + "/y" + kMarker, false, {"https://a.example/x/y"}, 0},
        {"https://a.example/x" + kMarker + "/y", false, {"https://a.example/x" + kMarker + "/y"}, 0},  // not marked: outside
        {front, false, {}, 1},
        {front + "/more" + kMarker, false, {}, 1},  // the front page comes before the marker
    };
    // All cases share one page, opener and owner, so the records are emptied before each;
    // otherwise an earlier opening or pop would be counted again.
    for (const auto& c : cases) {
        opener->clear();
        owner->pops = 0;
        EXPECT_EQ(decide(c.address), c.allowed) << c.address;
        EXPECT_EQ(opener->openedURLs(), c.opened) << c.address;
        EXPECT_EQ(owner->pops, c.pops) << c.address;
    }
}

TEST_F(MobileBankWebPageTest, BankIDLinksGoToTheBankIDAppOrOfferToInstallIt) {
    open(kSilentBankPage);
    const std::string link = "bankid:///?autostarttoken=abc&redirect=null";

    opener->setCanOpenScheme("bankid", true);
    // The hand-off is remembered in static state, not in the page. It must be unset here, or the
    // later check could pass on a hand-off left by something else.
    EXPECT_FALSE(AIMobileBankWebViewController::takeBankIDHandOff());
    EXPECT_FALSE(decide(link));
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{link});
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(page->webView()->request()->url()->absoluteString(), kSilentBankPage);
    // One hand-off lets one return in.
    EXPECT_TRUE(AIMobileBankWebViewController::takeBankIDHandOff());
    EXPECT_FALSE(AIMobileBankWebViewController::takeBankIDHandOff());

    // Same link with the app absent: nothing may be opened until the person has chosen a button.
    opener->clear();
    opener->setCanOpenScheme("bankid", false);
    EXPECT_FALSE(decide(link));
    EXPECT_TRUE(opener->openedURLs().empty());
    auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), localized("BankIDNotInstalledTitleKey"));
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(alerts[0]->cancelButtonIndex()), localized("BankIDNotInstalledCancelKey"));
    alerts[0]->tapButtonAtIndex(alerts[0]->cancelButtonIndex());
    // Lets the dismissed alert go away completely, so that the next attempt is seen with exactly
    // one visible alert.
    driver.finishAnimations();
    EXPECT_TRUE(opener->openedURLs().empty());

    EXPECT_FALSE(decide(link));
    alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(AIMobileBankWebViewController::kInstallButtonIndex),
              localized("BankIDNotInstalledInstallKey"));
    alerts[0]->tapButtonAtIndex(AIMobileBankWebViewController::kInstallButtonIndex);
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"https://apps.tuv.no/bankid"});
    // Going to the install address is no hand-off to the app, so no return is let in afterwards.
    EXPECT_FALSE(AIMobileBankWebViewController::takeBankIDHandOff());
}

// Inside the bank's frame only the bank's own https pages load; other web addresses go to the
// browser, command URLs to the app, calls and messages wait for the person, the rest goes nowhere.
TEST_F(MobileBankWebPageTest, OnlyTheBanksHttpsPagesStayInTheFrame) {
    open(kSilentBankPage);
    using shelltest::LinkOutcome;
    struct Case {
        std::string address;
        LinkOutcome outcome;
    };
    // The host is compared as a whole and without regard to case: `M.Tuv.No` is the bank, while
    // `m.tuv.no.other.example`, which merely begins with its name, and the parent `tuv.no` are
    // not. The scheme counts too, so the bank's own host over http goes to the browser.
    const std::vector<Case> cases = {
        {"https://m.tuv.no/segp/konto", LinkOutcome::InThePage},
        {"https://M.Tuv.No/segp/konto", LinkOutcome::InThePage},
        {server.url("/any"), LinkOutcome::InThePage},  // the test's bank host
        {"http://m.tuv.no/segp/konto", LinkOutcome::Browser},
        {"http://other.example/", LinkOutcome::Browser},
        {"https://other.example/login", LinkOutcome::Browser},
        {"https://m.tuv.no.other.example/", LinkOutcome::Browser},
        {"https://tuv.no/", LinkOutcome::Browser},
        {"dedizir://openApplet?appletName=MainMenuCurrencyKey", LinkOutcome::InThePage},
        {"tel:+4791502800", LinkOutcome::AfterConfirmation},
        {"sms:2280?body=SALDO", LinkOutcome::AfterConfirmation},
        {"file:///etc/hostname", LinkOutcome::Refused},
        {"javascript:alert(document.cookie)", LinkOutcome::Refused},
        {"data:text/html;base64,PHA+eDwvcD4=", LinkOutcome::Refused},
        {"ftp://ftp.example/statement.pdf", LinkOutcome::Refused},
        {"otherapp://pay?to=1234", LinkOutcome::Refused},
        {"no.tuv.solvra://bankid-app-checkstatus", LinkOutcome::Refused},
        {"about:blank", LinkOutcome::Refused},
        // A marked link leaves the page by the same scheme rules.
        {"file:///etc/hostname" + kMarker, LinkOutcome::Refused},
        {"javascript:alert(1)" + kMarker, LinkOutcome::Refused},
    };
    // Outcomes are compared by their descriptions, so a failure prints readable words along with
    // the address.
    for (const auto& c : cases)
        EXPECT_STREQ(shelltest::describe(outcome(c.address)), shelltest::describe(c.outcome)) << c.address;
    EXPECT_EQ(shownAddress(), kSilentBankPage);
}

// Call and message links raise an alert first; the opener stays empty until the confirm button is
// tapped, and cancelling leaves it empty for good.
TEST_F(MobileBankWebPageTest, CallsAndMessagesFromThePageWaitForThePerson) {
    open(kSilentBankPage);
    EXPECT_FALSE(decide("tel:+47%2091%2050%2028%2000"));
    auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // The title shows the number decoded: each `%20` in the link has become a space.
    EXPECT_EQ(alerts[0]->title(), "Call +47 91 50 28 00?");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(alerts[0]->cancelButtonIndex()), localized("CommonAbortKey"));
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(ShellLinkConfirmation::kConfirmButtonIndex), localized("WebLinkCallKey"));
    EXPECT_TRUE(opener->openedURLs().empty());
    alerts[0]->tapButtonAtIndex(alerts[0]->cancelButtonIndex());
    // The alert has to finish leaving before the visible ones are checked for being empty.
    driver.finishAnimations();
    EXPECT_TRUE(opener->openedURLs().empty());
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());

    EXPECT_FALSE(decide("sms:2280?body=SALDO"));
    alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "Send an SMS to 2280?");
    alerts[0]->tapButtonAtIndex(ShellLinkConfirmation::kConfirmButtonIndex);
    driver.finishAnimations();
    // The question names only the number 2280, but the confirmed link is opened whole, with its
    // message text.
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"sms:2280?body=SALDO"});
}

TEST_F(MobileBankWebPageTest, BankIDLinksActOnlyFromTheBanksOwnPage) {
    // The app is reported as installed, so a refusal further down can only come from the page's
    // origin and not from a missing app.
    opener->setCanOpenScheme("bankid", true);
    // The start address is no bank page: it goes to the browser and nothing is shown.
    open("https://other.example/start");
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"https://other.example/start"});
    // With the start address turned away there is no request at all, so no bank page exists that
    // the following link could come from.
    EXPECT_FALSE(page->webView()->request());
    opener->clear();
    EXPECT_FALSE(decide("bankid:///?autostarttoken=abc"));
    EXPECT_TRUE(opener->openedURLs().empty());
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
}

// A redirect is a new request to the same rules: the bank's own page shows, another host goes to
// the browser and a file address nowhere; neither is ever shown in the frame.
TEST_F(MobileBankWebPageTest, RedirectsOutOfTheBankNeverShowInTheFrame) {
    const std::string elsewhere = "https://localhost:" + std::to_string(server.port()) + "/page";
    server.route("/start", testsupport::TestReply::text("<p>Bank start</p>"));
    server.route("/page", testsupport::TestReply::text("<p>Somewhere else</p>"));
    server.route("/inside", testsupport::TestReply::redirect(server.url("/start")));
    server.route("/away", testsupport::TestReply::redirect(elsewhere));
    server.route("/to-file", testsupport::TestReply::redirect("file:///etc/hostname"));

    open(server.url("/inside"));
    ASSERT_TRUE(waitForLoad());
    // The page reports the target of the redirect, not `/inside`, where the load began.
    EXPECT_EQ(shownAddress(), server.url("/start"));
    EXPECT_NE(page->webView()->displayedText().find("Bank start"), std::string::npos);

    page->webView()->followLink(*core::URL::parse(server.url("/away")));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{elsewhere});
    // Zero hits prove that the foreign page was not fetched, not merely that it was not displayed.
    EXPECT_EQ(server.hits("/page"), 0);
    EXPECT_NE(page->webView()->displayedText().find("Bank start"), std::string::npos);
    EXPECT_FALSE(page->didFailLoad()) << "a refused redirect is no failed load";
    EXPECT_FALSE(page->webView()->isHidden());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(page->timeoutTimer(), nullptr);

    // The network layer follows no redirect to a file: the load fails, and the file is never read.
    opener->clear();
    page->webView()->followLink(*core::URL::parse(server.url("/to-file")));
    ASSERT_TRUE(waitForLoad());
    EXPECT_TRUE(opener->openedURLs().empty());
    EXPECT_NE(page->webView()->displayedText().find("Bank start"), std::string::npos);
    // The earlier document stays in place, and the refused file address does not become the page's
    // current request.
    EXPECT_FALSE(page->webView()->request()->url()->isFileURL());
    // Unlike the redirect to another host, which was passed on to the browser, this one ends as a
    // failed load.
    EXPECT_TRUE(page->didFailLoad());
}

}  // namespace
