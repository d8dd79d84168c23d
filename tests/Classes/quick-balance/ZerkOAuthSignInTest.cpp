/*
 * Drives the sign-in screen through the three OAuth legs: request token, authorize page and access
 * token. A signature-checking provider serves the full run, while a plain test server gives fixed
 * replies for the limits and failures. Tests open the screen on a navigation controller, wait for
 * the page, and then hand addresses straight to the screen's load decision, as the web view would.
 * Results arrive through a recording delegate, and the keychain shows whether a token was kept.
 * Since that recorder is shared by all screens of a test, loops clear it before opening the next
 * one.
 */
#include "quick-balance/ZerkOAuthViewControllerTouch.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/persons/MemoryKeychain.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/Clock.h"
#include "core/RunLoop.h"
#include "host/Driver.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/ShellBaseClasses.h"
#include "shell/ShellWebHosts.h"
#include "support/OAuthTestProvider.h"
#include "support/TestServer.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace {

// Names both the client's service and the keychain item, so the same value must be used to store a
// token and to find it again.
const char* kService = "TUV ViZ Service";
const char* kCallback = "no.tuv.solvra://oauth/authenticatedVerifier";
const char* kAuthorizePath = "/appo/logon/oauth/getAuthenticatedVerifier";

// Keeps each report in order. An empty optional means the sign-in succeeded, and the length of the
// list shows whether the screen reported more than once.
class Recorder : public ZerkOAuthViewControllerTouchDelegate {
public:
    void viewControllerFinishedWithAuthError(ZerkOAuthViewControllerTouch&, const std::shared_ptr<oauth::Client>&,
                                             const std::optional<core::Error>& error) override {
        results.push_back(error);
    }
    std::vector<std::optional<core::Error>> results;
};

class Root : public ui::ViewController {
public:
    std::string className() const override { return "TestRoot"; }
};

class ZerkOAuthSignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ShellBaseClasses::registerAll();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        ZerkOAuthViewControllerTouch::setKeychain(keychain);
        // The lambda is called on the spot, so the route receives a finished reply whose content
        // type has been changed to HTML.
        pages.route(kAuthorizePath, [] {
            auto reply = testsupport::TestReply::text("<html><body><p>Log in</p></body></html>");
            reply.contentType = "text/html";
            return reply;
        }());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver.runUntilIdle();
    }
    void TearDown() override {
        ZerkOAuthViewControllerTouch::setKeychain(nullptr);
        ui::Application::shared().reset();
    }

    // Makes a new client on each call, with consumer details but no token, so a test can tell what
    // the sign-in or the keychain added.
    std::shared_ptr<oauth::Client> client() {
        auto auth = std::make_shared<oauth::Client>("consumer-key", "consumer-secret", kService);
        auth->setCallback(kCallback);
        auth->setDisplayName("Solvra");
        return auth;
    }
    // The screen on the given request- and access-token addresses, pushed and shown.
    std::shared_ptr<ZerkOAuthViewControllerTouch> open(const std::string& requestURL, const std::string& accessURL) {
        auto screen = ZerkOAuthViewControllerTouch::make(
            "https://bank.test/", *core::URL::parse(requestURL),
            *core::URL::parse(pages.url(std::string(kAuthorizePath) + "?friendlyname=Kari%27s%20phone")),
            *core::URL::parse(accessURL), client(), kService, recorder);
        navigation->pushViewController(screen, false);
        driver.runUntilIdle();
        return screen;
    }
    bool pageShown(const ZerkOAuthViewControllerTouch& screen) {
        // The request is set once the request-token leg has succeeded, so this turns false after
        // the limit if that leg fails or the clock page is shown instead.
        return core::RunLoop::main().runUntil(
            [&] { return screen.request().has_value() && !screen.webView()->isLoading(); }, 10);
    }
    // Returns at once if an older result is still in the list, so the recorder must be cleared
    // before a new case relies on it.
    bool reported() {
        return core::RunLoop::main().runUntil([&] { return !recorder->results.empty(); }, 10);
    }
    // Puts the question to the screen directly, without a real navigation. True means the web view
    // may load the address, false that the screen has handled it itself.
    bool decide(ZerkOAuthViewControllerTouch& screen, const std::string& address) {
        return screen.webViewShouldStartLoadWithRequestNavigationType(
            *screen.webView(), net::URLRequest::withURLString(address), ui::WebViewNavigationType::LinkClicked);
    }
    // A request-token leg that hands out the token "tok-1".
    std::string fixedRequestToken(std::string body = "oauth_token=tok-1&oauth_token_secret=sec-1") {
        pages.route("/request", testsupport::TestReply::text(std::move(body)));
        return pages.url("/request");
    }

    host::Driver driver;
    testsupport::TestServer pages;
    // Has the same key and secret as client(); a difference would make the signature check fail.
    testsupport::OAuthTestProvider provider{"consumer-key", "consumer-secret"};
    std::shared_ptr<personstest::MemoryKeychain> keychain = std::make_shared<personstest::MemoryKeychain>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<Root> root = std::make_shared<Root>();
    // Built from root, so root must be declared before it.
    std::shared_ptr<AIBaseNavigationController> navigation = std::make_shared<AIBaseNavigationController>(root);
};

TEST_F(ZerkOAuthSignInTest, ThreeLegsAgainstAProviderThatChecksEverySignature) {
    auto screen = open(provider.url(testsupport::OAuthTestProvider::kRequestTokenPath),
                       provider.url(testsupport::OAuthTestProvider::kAccessTokenPath));
    ASSERT_TRUE(pageShown(*screen));
    EXPECT_EQ(provider.lastRequestTokenQuery().at("xoauth_displayname"), "Solvra");
    EXPECT_EQ(provider.lastRequestTokenQuery().at("scope"), "https://bank.test/");
    // The absolute string keeps %27 and %20 as given. Decoding them or escaping them twice, as in
    // %2527, would fail the search below.
    std::string shown = screen->request()->url()->absoluteString();
    EXPECT_NE(shown.find("friendlyname=Kari%27s%20phone"), std::string::npos);

    // The bank's page redirects to the app's callback.
    std::string callback = provider.approve(shown);
    ASSERT_FALSE(callback.empty());
    // The callback uses the app's own scheme, so the web view is told not to load it and the
    // access-token leg begins instead.
    EXPECT_FALSE(decide(*screen, callback));
    ASSERT_TRUE(reported());
    // Lets the closing of the screen finish and a possible second report arrive before the count
    // is checked.
    driver.runUntilIdle();

    ASSERT_EQ(recorder->results.size(), 1u);
    // The streamed part is evaluated when the expectation fails, and then there is an error to
    // read, so the dereference does not touch an empty optional.
    EXPECT_FALSE(recorder->results[0]) << recorder->results[0]->domain();
    EXPECT_TRUE(provider.rejections().empty());
    EXPECT_EQ(navigation->topViewController(), root);

    // The keychain item holds the token pairs and signs in a new client.
    std::string item;
    ASSERT_EQ(keychain->copyString(kService, "OAuth", item), security::KeychainStatus::Success);
    // A search backwards from position 0 can match there alone, so this tests that the item starts
    // with the access token and not the request token.
    EXPECT_EQ(item.rfind("oauth_token=access", 0), 0u);
    EXPECT_NE(item.find("&oauth_token_secret="), std::string::npos);
    // A second client without a token shows that the stored item alone is enough to sign requests.
    auto fresh = client();
    EXPECT_TRUE(ZerkOAuthViewControllerTouch::authorizeFromKeychainForName(kService, *fresh));
    EXPECT_TRUE(fresh->canSign());
    EXPECT_EQ(fresh->token(), screen->authentication()->token());
}

TEST_F(ZerkOAuthSignInTest, RequestTokenBodyLimit) {
    // This head is 47 characters long, so 977 padding characters make a body of 1024, which is
    // accepted, and 978 make 1025, which is refused. The token pair is the same in both, leaving
    // size as the difference.
    const std::string head = "oauth_token=tok-1&oauth_token_secret=sec-1&pad=";
    struct {
        std::size_t size;
        bool pageShown;
    } cases[] = {{1024, true}, {1025, false}};
    for (const auto& c : cases) {
        // Taking away the previous screen before its sign-in ended leaves a window-closed result
        // behind, which would otherwise be taken for this case's.
        recorder->results.clear();
        auto screen = open(fixedRequestToken(head + std::string(c.size - head.size(), 'x')), pages.url("/access"));
        if (c.pageShown) {
            EXPECT_TRUE(pageShown(*screen)) << c.size;
            EXPECT_TRUE(recorder->results.empty()) << c.size;
        } else {
            ASSERT_TRUE(reported()) << c.size;
            ASSERT_TRUE(recorder->results[0]);
            EXPECT_EQ(recorder->results[0]->domain(), "Page not found");
            EXPECT_EQ(recorder->results[0]->code(), 404);
            // The refused body never led to an authorize request, so the token inside it was not
            // used.
            EXPECT_FALSE(screen->request());
        }
        navigation->popToRootViewControllerAnimated(false);
        driver.runUntilIdle();
    }
}

TEST_F(ZerkOAuthSignInTest, NavigationOfTheAuthorizePage) {
    const std::string front = ShellWebHosts::kontolukeFrontPageURL();
    // The second and third rows each match one half of the callback, scheme or path, and both
    // load, so the two must match together. The front page rows show that a longer address
    // beginning with it also cancels. The last row has the right callback but a token other than
    // tok-1, and ends in an error without loading.
    struct {
        const char* name;
        std::string address;
        bool loads;
        std::optional<long> reportedCode;  // none: no result yet
    } cases[] = {
        {"bank page", pages.url("/appo/logon/next"), true, std::nullopt},
        {"own scheme, other path", "no.tuv.solvra://oauth/other?oauth_token=tok-1", true, std::nullopt},
        {"callback path on another scheme", "https://oauth/authenticatedVerifier?oauth_token=tok-1", true,
         std::nullopt},
        {"front page", front, false, ZerkOAuthViewControllerTouch::kCancelCode},
        {"front page and more", front + "/more?x=1", false, ZerkOAuthViewControllerTouch::kCancelCode},
        {"callback with another token", std::string(kCallback) + "?oauth_token=forged&oauth_verifier=v", false,
         ZerkOAuthSignIn::kCallbackTokenMismatchCode},
    };
    for (const auto& c : cases) {
        recorder->results.clear();
        auto screen = open(fixedRequestToken(), pages.url("/access"));
        ASSERT_TRUE(pageShown(*screen)) << c.name;
        EXPECT_EQ(decide(*screen, c.address), c.loads) << c.name;
        // A report may come after the decision has returned, so the loop runs dry before the
        // results are counted. That also gives a wrong report time to show in the rows that expect
        // none.
        driver.runUntilIdle();
        if (c.reportedCode) {
            ASSERT_EQ(recorder->results.size(), 1u) << c.name;
            ASSERT_TRUE(recorder->results[0]) << c.name;
            EXPECT_EQ(recorder->results[0]->code(), *c.reportedCode) << c.name;
            // Every later address loads without reaching the sign-in.
            EXPECT_TRUE(decide(*screen, std::string(kCallback) + "?oauth_token=tok-1")) << c.name;
        } else {
            EXPECT_TRUE(recorder->results.empty()) << c.name;
        }
        // May add a result for a screen that was still signing in, which is why the next round
        // starts by clearing the list.
        navigation->popToRootViewControllerAnimated(false);
        driver.runUntilIdle();
    }
}

TEST_F(ZerkOAuthSignInTest, FailedAccessLegIsAnError) {
    // Three ways to end without a usable token pair: an error status, an empty body, and a token
    // whose secret is absent. None of them may count as a success.
    struct {
        const char* name;
        testsupport::TestReply reply;
    } cases[] = {
        {"refused", testsupport::TestReply::text("oauth_problem=token_rejected", 401)},
        {"no token in the reply", testsupport::TestReply::text("")},
        {"token without its secret", testsupport::TestReply::text("oauth_token=acc")},
    };
    for (const auto& c : cases) {
        recorder->results.clear();
        // Replaces the reply of the previous round, and must come before the callback sets off the
        // access leg.
        pages.route("/access", c.reply);
        auto screen = open(fixedRequestToken(), pages.url("/access"));
        ASSERT_TRUE(pageShown(*screen)) << c.name;
        // The callback is withheld from the web view before the access leg has answered, so its
        // failure does not change this decision.
        EXPECT_FALSE(decide(*screen, std::string(kCallback) + "?oauth_token=tok-1&oauth_verifier=v"));
        ASSERT_TRUE(reported()) << c.name;
        ASSERT_TRUE(recorder->results[0]) << c.name;
        std::string item;
        // The keychain is shared by the three rounds, so a token written by an earlier failure
        // would show up here too.
        EXPECT_EQ(keychain->copyString(kService, "OAuth", item), security::KeychainStatus::ItemNotFound) << c.name;
        driver.runUntilIdle();
    }
}

TEST_F(ZerkOAuthSignInTest, WrongDeviceClockShowsTheClockPage) {
    // Installed before the screen opens, so that the sign-in already sees the wrong time.
    auto clock = core::ManualClock::install(1262304000);  // 1 January 2010
    auto screen = open(fixedRequestToken(), pages.url("/access"));
    // The result of the wait is ignored, because the expectation after it looks for the longer
    // heading and fails with a clearer message if the page never came.
    core::RunLoop::main().runUntil([&] { return screen->webView()->engine().documentText().find("System Clock") !=
                                                std::string::npos; },
                                   10);
    EXPECT_NE(screen->webView()->engine().documentText().find("System Clock Incorrect"), std::string::npos);
    // The clock page is not a step of the sign-in: no authorize request was made for it.
    EXPECT_FALSE(screen->request());
    EXPECT_EQ(pages.hits("/request"), 1);  // leg 1 ran before
}

TEST_F(ZerkOAuthSignInTest, ScreenTakenAwayReportsWindowClosedOnce) {
    auto screen = open(fixedRequestToken(), pages.url("/access"));
    ASSERT_TRUE(pageShown(*screen));
    navigation->popViewControllerAnimated(false);
    driver.runUntilIdle();
    // The pop has already taken the screen away; this repeats the event by hand. A single result
    // afterwards shows that the second one is ignored.
    screen->viewWillDisappear(false);
    ASSERT_EQ(recorder->results.size(), 1u);
    ASSERT_TRUE(recorder->results[0]);
    EXPECT_EQ(recorder->results[0]->code(), ZerkOAuthSignIn::kWindowClosedCode);
}

}  // namespace
