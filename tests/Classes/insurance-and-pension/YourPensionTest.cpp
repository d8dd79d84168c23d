// The calculator screen of its own: the page under its overlay, or the error text in its place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PensionScreenTest.h"
#include "core/RunLoop.h"
#include "insurance-and-pension/YourPensionViewController.h"
#include "support/ClosedPort.h"
#include "support/TestServer.h"

namespace {

using pensiontest::text;
using testsupport::TestReply;
using testsupport::TestServer;

class YourPensionTest : public pensiontest::PensionScreenTest {
protected:
    void TearDown() override {
        // This fixture's own setting goes first, then the base removes the settings it made.
        unsetenv("SOLVRA_SETTING_PensionCalculatorURL");
        PensionScreenTest::TearDown();
    }
    std::shared_ptr<YourPensionViewController> openCalculator(const std::string& address) {
        // Set before the screen exists, so the address is in place whenever the screen reads it.
        setenv("SOLVRA_SETTING_PensionCalculatorURL", address.c_str(), 1);
        auto screen = std::make_shared<YourPensionViewController>();
        // The calculator is shown on its own, without openRoot(): navigation is filled here and
        // root stays null. A missing interface object ends in a null result, which the tests
        // assert.
        navigation = firstInterfaceObject<ui::NavigationController>("AINavigationViewController");
        if (!navigation) return nullptr;
        navigation->setViewControllers({screen});
        presenter->presentModalViewController(navigation, false);
        // isLoading() is also false before a load has begun, so the screen is presented and
        // settled first; otherwise the wait below could end at once. A load that overruns the
        // limit of 20 is left for the tests' checks to show.
        settle();
        core::RunLoop::main().runUntil([&] { return !screen->webView()->isLoading(); }, 20);
        // Lets the changes that follow the end of the load, such as hiding views, take effect
        // before the test looks at them.
        settle();
        return screen;
    }
};

TEST_F(YourPensionTest, TheLoadedCalculatorIsShownWithoutItsOverlay) {
    TestServer server;
    server.route("/kalkulator", TestReply::text("<html><body><h1>Pensjonskalkulator</h1></body></html>"));
    auto screen = openCalculator(server.url("/kalkulator"));
    ASSERT_NE(screen, nullptr);
    // Exactly one request, so showing the page must not load it a second time.
    EXPECT_EQ(server.hits("/kalkulator"), 1);
    EXPECT_EQ(screen->title(), text("MainMenuPensionKey"));
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(screen->webView()->isHidden());
    EXPECT_TRUE(screen->overLayView()->isHidden());
    EXPECT_FALSE(screen->activityIndicator()->isAnimating());
    EXPECT_TRUE(screen->errorMessageLabel()->isHidden());
    EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_EQ(screen->webView()->request()->timeoutInterval(), 30);
}

TEST_F(YourPensionTest, ACalculatorThatCannotBeLoadedShowsTheErrorText) {
    // With no listener on the port the connection itself fails, which is a different case from a
    // server that answers with an error page.
    auto screen = openCalculator("http://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/kalkulator");
    ASSERT_NE(screen, nullptr);
    // The web view and the overlay both make way for the error label, so neither an empty page nor
    // a waiting state can cover the text.
    EXPECT_TRUE(screen->webView()->isHidden());
    EXPECT_TRUE(screen->overLayView()->isHidden());
    EXPECT_FALSE(screen->errorMessageLabel()->isHidden());
    EXPECT_EQ(screen->errorMessageLabel()->text(), text("WebViewErrorMessageKey"));
    EXPECT_FALSE(ui::Application::shared().isNetworkActivityIndicatorVisible());
}

}  // namespace
