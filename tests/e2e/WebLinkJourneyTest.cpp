/*
 * Follows links on the bank's web page in the headless app, with the page answered inside the
 * process. A protocol handler registered in SetUp serves the bank's host, so the tap on the menu
 * loads a known page without a network. The recording opener stands where a browser or dialler
 * would be, and the test reads from it what the app tried to open. Handler, opener and alerts are
 * shared by the whole process, so they are set before the launch and cleared again in TearDown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "net/URLProtocolHandler.h"
#include "net/URLProtocolRegistry.h"
#include "net/URLResponse.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/AIMobileBankWebViewController.h"
#include "shell/ShellLinkConfirmation.h"
#include "shell/SolvraAppDelegate.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Responder.h"
#include "ui/Screen.h"

namespace {

// Answers for the bank's host with a page of links, as the bank's site would.
class BankSite : public net::URLProtocolHandler {
public:
    // Both scheme and host have to match, and a request without a URL is turned down before either
    // is read. Plain http to the same host is not answered here.
    bool canHandle(const net::URLRequest& request) const override {
        return request.url() && request.url()->scheme() == "https" && request.url()->host() == "m.tuv.no";
    }
    // Response, body and end are delivered in this order within the one call, so the page needs no
    // waiting on real time.
    void startLoading(const net::URLRequest& request, std::shared_ptr<net::URLProtocolClient> client) override {
        // The charset is named because the body holds a letter outside ASCII, which would be
        // misread under another encoding.
        client->didReceiveResponse(net::URLResponse(*request.url(), 200, {{"Content-Type", "text/html; charset=utf-8"}}));
        const std::string page =
            "<h1>Kundeservice</h1><p>Ring oss p\u00e5 <a href=\"tel:+4791502800\">915 02 800</a>, "
            "eller les <a href=\"http://other.example/\">mer</a>.</p>";
        client->didLoadData(core::Data(page.begin(), page.end()));
        client->didFinishLoading();
    }
};

class WebLinkJourneyTest : public ::testing::Test {
protected:
    // Clears what an earlier test may have left in the shared objects before the opener is set;
    // the reset comes first so that it cannot undo that.
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().setURLOpener(opener);
        net::URLProtocolRegistry::registerHandler(site);
    }
    void TearDown() override {
        // The registry outlives the fixture, so the same handler object that was registered is
        // taken out; otherwise it would go on answering for the host in later tests.
        net::URLProtocolRegistry::unregisterHandler(site);
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
    }
    void screenshot(const std::string& name) {
        EXPECT_TRUE(driver.screenshot(testsupport::artifactPath(name))) << name;
    }

    host::Driver driver;
    host::HeadlessHost headless;
    std::shared_ptr<BankSite> site = std::make_shared<BankSite>();
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
};

// A call link on the bank's page asks first and dials only when the person says so; a link to
// another site goes to the browser and the page stays.
TEST_F(WebLinkJourneyTest, ACallLinkOnTheBanksPageAsksBeforeDialling) {
    ASSERT_TRUE(headless.launch(delegate));
    auto menu = delegate->menuViewController();
    ASSERT_NE(menu, nullptr);
    auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("menu.mobileBank")));
    driver.finishAnimations();
    // Lets the load that the tap started run to its end; the assertions below expect the page to
    // be complete straight away.
    driver.runUntilIdle();
    auto page = std::dynamic_pointer_cast<AIMobileBankWebViewController>(root->presentedViewController());
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->webView()->isLoading());
    ASSERT_NE(page->webView()->displayedText().find("Kundeservice"), std::string::npos);
    screenshot("e2e-mobile-bank-page.png");

    // The link is handed to the web view directly, so the test does not depend on where the text
    // is laid out.
    page->webView()->followLink(*core::URL::parse("http://other.example/"));
    driver.runUntilIdle();
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"http://other.example/"});
    // Emptied so that the checks on the call link see only what that link opens.
    opener->clear();

    page->webView()->followLink(*core::URL::parse("tel:+4791502800"));
    driver.finishAnimations();
    auto alerts = ui::AlertView::visibleAlerts();
    // Exactly one alert, with the number taken from the link without its "tel:" scheme:
    // "tel:+4791502800" is asked as "Call +4791502800?".
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "Call +4791502800?");
    // This is the heart of the test: while the question is still open, nothing may have been
    // dialled.
    EXPECT_TRUE(opener->openedURLs().empty());
    screenshot("e2e-mobile-bank-call-confirmation.png");

    ASSERT_TRUE(driver.tap(alerts[0]->buttonAtIndex(ShellLinkConfirmation::kConfirmButtonIndex)));
    driver.finishAnimations();
    // After the confirmation the link is passed on unchanged, plus sign included, and just once.
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"tel:+4791502800"});
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    // The bank's page is still there after both links, so neither replaced it.
    EXPECT_NE(page->webView()->displayedText().find("Kundeservice"), std::string::npos);
}

}  // namespace
