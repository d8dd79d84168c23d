/*
 * Drives the in-app web page against a local HTTPS server and checks which links load inside it,
 * which leave the app and which are refused. Each test starts with the page presented modally and
 * already showing /start, so hit counts, the shown address and the list of opened URLs are
 * measured from that state. Links travel either through followLink, which exercises the whole path
 * to a load, or straight to the delegate's decision, which needs no network. Loads end on the main
 * run loop, so a test has to pump it before it reads the page.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/Error.h"
#include "core/RunLoop.h"
#include "host/Driver.h"
#include "net/TLSSettings.h"
#include "shell/AIWebViewController.h"
#include "shell/ShellBaseClasses.h"
#include "shell/ShellWebHosts.h"
#include "support/TestServer.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/RecordingURLOpener.h"
#include "ui/ViewController.h"
#include "ui/Window.h"
#include "WebLinkOutcome.h"

namespace {

// Bare root controller that presents the page, so its presentedViewController tells whether the
// page is still up.
class Presenter : public ui::ViewController {
public:
    std::string className() const override { return "TestPresenter"; }
};

testsupport::TestReply html(std::string body) {
    auto reply = testsupport::TestReply::text(std::move(body));
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

// The page under test is served over https from 127.0.0.1, which the test lets in as the social
// site's host.
class InAppWebPageTest : public ::testing::Test {
protected:
    // Shared application and animator state is reset before this test's opener is installed. The
    // authority file has to be in place before the first load, which already needs the server's
    // certificate to be accepted.
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ShellBaseClasses::registerAll();
        ui::Application::shared().setURLOpener(opener);
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        setenv("SOLVRA_SETTING_FacebookTouchHost", "127.0.0.1", 1);
        net::TLSSettings::setAdditionalCAFile(server.writeAuthorityFile());
        server.route("/start", html("<p>Start</p><a href=\"/next\">Next</a>"));
        server.route("/next", html("<p>Next page</p>"));
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        page->setStringURL(server.url("/start"));
        page->setTitle("Page");
        presenter->presentModalViewController(page, false);
        // Asking for the view makes sure the web view exists before waitForLoad reads it.
        page->view();
        EXPECT_TRUE(waitForLoad());
    }
    // The environment variable, the extra authority file, open alerts and the application are
    // process-wide and would otherwise carry over into the next test.
    void TearDown() override {
        unsetenv("SOLVRA_SETTING_FacebookTouchHost");
        net::TLSSettings::setAdditionalCAFile("");
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
    }
    // Pumps the run loop until the web view is idle and gives false if it is still loading at the
    // limit. A failed load counts as finished too, so true says nothing about success. Call it
    // after a load has started, since an idle view returns true at once.
    bool waitForLoad() {
        return core::RunLoop::main().runUntil([&] { return !page->webView()->isLoading(); }, 10);
    }
    std::string shownAddress() const { return page->webView()->request()->url()->absoluteString(); }
    // Asks as a tapped link would but starts no load, so hosts that cannot be reached can be tried
    // while the page stays where it is.
    bool decide(const std::string& address) {
        return page->webViewShouldStartLoadWithRequestNavigationType(
            *page->webView(), net::URLRequest::withURLString(address), ui::WebViewNavigationType::LinkClicked);
    }

    // A bool cannot tell four outcomes apart, so the helper gets the opener as well as the
    // decision.
    shelltest::LinkOutcome outcome(const std::string& address) {
        return shelltest::outcomeOf([&](const std::string& a) { return decide(a); }, *opener, address);
    }

    // Members are destroyed in reverse order, so the page goes before the server it loads from.
    host::Driver driver;
    testsupport::TestServer server{testsupport::TestServer::Scheme::HTTPS};
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<AIWebViewController> page = std::make_shared<AIWebViewController>();
};

TEST_F(InAppWebPageTest, PagesOnAnAllowedHostLoadInsideAndOthersGoToTheBrowser) {
    EXPECT_EQ(shownAddress(), server.url("/start"));
    EXPECT_FALSE(page->webView()->isHidden());
    EXPECT_TRUE(opener->openedURLs().empty());

    page->webView()->followLink(*core::URL::parse(server.url("/next")));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(shownAddress(), server.url("/next"));
    EXPECT_EQ(server.hits("/next"), 1);

    // The same server under another host name is outside: the browser gets it, the page stays.
    std::string outside = "http://localhost:" + std::to_string(server.port()) + "/start?from=link";
    page->webView()->followLink(*core::URL::parse(outside));
    // No load is expected here, so there is none to wait for. Running until idle gives a wrongly
    // started one the chance to show.
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{outside});
    EXPECT_EQ(shownAddress(), server.url("/next"));
    EXPECT_FALSE(page->webView()->isLoading());
    // The one hit is SetUp's own load; the outside link names the same path and adds none.
    EXPECT_EQ(server.hits("/start"), 1);
}

TEST_F(InAppWebPageTest, OnlyHttpsPagesOfTheThreeHostsStayInside) {
    using shelltest::LinkOutcome;
    struct Case {
        std::string address;
        LinkOutcome outcome;
    };
    const std::vector<Case> cases = {
        {"https://m.tuv.no/segp/appo/logon", LinkOutcome::InThePage},
        {"https://mobile.twitter.com/tuv", LinkOutcome::InThePage},
        {"https://MOBILE.twitter.com/tuv", LinkOutcome::InThePage},
        {"https://127.0.0.1:1/any", LinkOutcome::InThePage},  // the test's social host; the port plays no part
        {"http://127.0.0.1:1/any", LinkOutcome::Browser},      // not encrypted: not inside
        {"http://m.tuv.no/segp/appo/logon", LinkOutcome::Browser},
        {"https://www.tuv.no/", LinkOutcome::Browser},
        {"https://m.tuv.no.example.org/", LinkOutcome::Browser},  // the host must match as a whole
        {"https://M.TUV.NO.evil/", LinkOutcome::Browser},
        {"https://facebook.com/tuv", LinkOutcome::Browser},
        {"dedizir://openApplet?appletName=MainMenuMapKey", LinkOutcome::InThePage},
        {"tel:91502800", LinkOutcome::AfterConfirmation},
        {"sms:2280", LinkOutcome::AfterConfirmation},
        {"file:///etc/hostname", LinkOutcome::Refused},
        {"javascript:alert(1)", LinkOutcome::Refused},
        {"data:text/html;base64,PHA+eDwvcD4=", LinkOutcome::Refused},
        {"ftp://ftp.example/x", LinkOutcome::Refused},
        {"bankid:///?autostarttoken=abc", LinkOutcome::Refused},
        {"mailto:app@tuv.no", LinkOutcome::Refused},
    };
    // Comparing the described names makes a mismatch print words instead of enum values, and the
    // address tells which row failed.
    for (const auto& c : cases)
        EXPECT_STREQ(shelltest::describe(outcome(c.address)), shelltest::describe(c.outcome)) << c.address;
    EXPECT_EQ(shownAddress(), server.url("/start"));
}

TEST_F(InAppWebPageTest, TheFrontPageLinkClosesTheAppletAndLoadsNothing) {
    ASSERT_EQ(presenter->presentedViewController(), page);
    // The added query must not keep the front page link from being recognised.
    std::string frontPage = ShellWebHosts::kontolukeFrontPageURL() + "?from=web";
    page->webView()->followLink(*core::URL::parse(frontPage));
    driver.finishAnimations();
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_TRUE(opener->openedURLs().empty());
    EXPECT_EQ(shownAddress(), server.url("/start"));
}

TEST_F(InAppWebPageTest, StopDuringALoadKeepsThePageAndShowsNoError) {
    // The lambda runs on the spot, because the delivery mode has to be changed before the route
    // takes the reply.
    server.route("/slow", [] {
        auto reply = html("<p>Slow</p>");
        // A reply that hangs keeps the load running until the stop button is tapped, so the test
        // does not race the server.
        reply.delivery = testsupport::TestReply::Delivery::Hang;
        return reply;
    }());
    page->startLoadingURL(server.url("/slow"));
    ASSERT_TRUE(page->webView()->isLoading());
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("web.stop")));
    core::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(page->webView()->isLoading());
    // A stopped load is no failed load: the page stays over the error text, the spinner goes.
    EXPECT_FALSE(page->webView()->isHidden());
    EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
    auto stop = std::dynamic_pointer_cast<ui::Button>(driver.findByIdentifier("web.stop"));
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->isEnabled());
    server.releaseHungReplies();
}

TEST_F(InAppWebPageTest, AFailedLoadShowsTheErrorTextExceptForCode204) {
    ASSERT_FALSE(page->webView()->isHidden());
    // Handed straight to the delegate method, so the error code is the only thing under test and
    // no load is involved.
    page->webViewDidFailLoadWithError(*page->webView(), core::Error::make("WebKitErrorDomain", 204, "interrupted"));
    EXPECT_FALSE(page->webView()->isHidden());

    // Nothing listens on port 1: a real failure hides the page over the error text.
    page->startLoadingURL("https://127.0.0.1:1/start");
    ASSERT_TRUE(waitForLoad());
    EXPECT_TRUE(page->webView()->isHidden());
    EXPECT_EQ(page->errorMessageLabel()->text(),
              RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("WebViewErrorMessageKey", ""));
    EXPECT_FALSE(page->errorMessageLabel()->isHidden());

    // A later good load shows the page again.
    page->startLoadingURL(server.url("/next"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_FALSE(page->webView()->isHidden());
    EXPECT_EQ(shownAddress(), server.url("/next"));
}

}  // namespace
