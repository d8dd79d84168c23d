/*
 * Checks the pop-up that offers quick balance: its texts and look, the opt-out box, and what each
 * button does to the delegate, the service and the tracking. The fixture puts an English pop-up
 * over the window and gives it a delegate that notes its calls, and the tests then tap the real
 * controls. The box acts on the service at once, whereas the buttons call the delegate and remove
 * the view. The order of the delegate calls matters and is compared as a list.
 */
#include "quick-balance/AIBalanceInAppPopUpView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "host/Driver.h"
#include "support/TemporaryHome.h"
#include "quick-balance/AIVerticalGradientView.h"
#include "quick-balance/BizBalanceInApp.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/Window.h"

namespace {

// Adds one word for each callback, so a single comparison shows which calls came, how often and in
// what order.
class Offerer : public AIActivateBalanceInAppDelegate {
public:
    void shouldActivateBalanceInApp() override { calls.push_back("activate"); }
    void didFinishBalanceInAppActivation() override { calls.push_back("finished"); }
    void activateBalanceInAppViewClosed() override { calls.push_back("closed"); }
    std::vector<std::string> calls;
};

class AIBalanceInAppPopUpViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        BizBalanceInApp::resetSharedInstance();
        window->makeKeyAndVisible();
        popup = AIBalanceInAppPopUpView::initWithFrame(window->bounds());
        popup->setDelegate(offerer);
        window->addSubview(popup);
        driver.runUntilIdle();
    }
    void TearDown() override {
        BizBalanceInApp::resetSharedInstance();
        ui::Application::shared().reset();
    }
    // Keeps the events and drops page records. `rfind` from position 0 can only match at the
    // start, and cutting the six characters of "event " leaves, for example,
    // "BalanceApp/ServicesActivate/Skip/-1".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& r : tracking.records())
            if (r.rfind("event ", 0) == 0) out.push_back(r.substr(6));
        return out;
    }

    host::Driver driver;
    TrackingRecorder tracking;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<Offerer> offerer = std::make_shared<Offerer>();
    std::shared_ptr<AIBalanceInAppPopUpView> popup;
};

TEST_F(AIBalanceInAppPopUpViewTest, BuildsThePanelWithItsTextsGradientAndTheOfferPageOfTheLanguage) {
    ASSERT_NE(popup->viewFromNib(), nullptr);
    EXPECT_EQ(popup->viewFromNib()->frame(), window->bounds());
    EXPECT_EQ(popup->activateButton()->titleForState(ui::ControlStateNormal), "Activate quick balance");
    EXPECT_EQ(popup->hoppOverButton()->titleForState(ui::ControlStateNormal), "Not now");
    EXPECT_EQ(popup->checkboxLabel()->text(), "Don't show this again");
    auto inner = popup->innerView();
    EXPECT_EQ(inner->layer().cornerRadius(), 8);
    EXPECT_TRUE(inner->clipsToBounds());
    EXPECT_EQ(inner->layer().borderWidth(), 2);
    // The gradient is the first subview, which places it behind the rest of the panel. Elsewhere
    // in the list it could cover the texts and buttons.
    auto gradient = std::dynamic_pointer_cast<AIVerticalGradientView>(inner->subviews().front());
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->frame(), inner->bounds());
    EXPECT_EQ(gradient->colors(),
              (std::vector<gfx::Color>{gfx::Color::fromRGB255(0, 135, 137), gfx::Color::fromRGB255(0, 86, 91)}));
    EXPECT_FALSE(popup->webView()->isOpaque());
    EXPECT_FALSE(popup->webView()->scrollView()->bounces());
    ASSERT_TRUE(popup->webView()->request());
    // The language code is part of the page's file name, so each language needs a page of its own.
    EXPECT_EQ(popup->webView()->request()->url()->lastPathComponent(), "ActivateBalanceInApp_en.html");
    EXPECT_NE(popup->webView()->displayedText().find("Your balance at a glance"), std::string::npos);

    RMLocalizationSystem::sharedLocalSystem()->setLanguage("nb");
    // A second pop-up is made after the language change, as the first was built with the English
    // texts and page.
    auto norwegian = AIBalanceInAppPopUpView::initWithFrame(window->bounds());
    ASSERT_TRUE(norwegian->webView()->request());
    EXPECT_EQ(norwegian->webView()->request()->url()->lastPathComponent(), "ActivateBalanceInApp_nb.html");
    EXPECT_EQ(norwegian->activateButton()->titleForState(ui::ControlStateNormal), "Aktiver hurtigsaldo");
    // The English pop-up has to leave the window first, so that the screenshot shows the Norwegian
    // one alone.
    popup->removeFromSuperview();
    window->addSubview(norwegian);
    driver.runUntilIdle();
    EXPECT_NE(norwegian->webView()->displayedText().find("Saldoen med et blikk"), std::string::npos);
    EXPECT_TRUE(driver.screenshot(testsupport::artifactPath("quick-balance-offer-nb.png")));
}

TEST_F(AIBalanceInAppPopUpViewTest, TickingTheBoxStoresTheOptOutAtOnceAndTickingAgainClearsIt) {
    auto service = BizBalanceInApp::sharedInstance();
    ASSERT_TRUE(driver.tap(popup->checkbox()));
    EXPECT_TRUE(popup->checkbox()->isSelected());
    // The service knows the choice right after the tap, before any button closes the offer. The
    // pop-up stays on screen and the delegate hears nothing.
    EXPECT_TRUE(service->hasOptedOut());
    ASSERT_TRUE(driver.tap(popup->checkbox()));
    EXPECT_FALSE(popup->checkbox()->isSelected());
    EXPECT_FALSE(service->hasOptedOut());
    EXPECT_NE(popup->superview(), nullptr);
    EXPECT_TRUE(offerer->calls.empty());
}

TEST_F(AIBalanceInAppPopUpViewTest, SkipAndCloseTellTheDelegateLeaveTheScreenAndRecordTheBox) {
    struct Case {
        const char* button;
        bool tick;
        std::vector<std::string> events;
    } cases[] = {
        {"skip", true, {"BalanceApp/ServicesActivate/Skip/-1", "BalanceApp/ServicesActivate/DontShow/-1"}},
        {"skip", false, {"BalanceApp/ServicesActivate/Skip/-1"}},
        {"close", true, {"BalanceApp/ServicesActivate/Cancel/-1", "BalanceApp/ServicesActivate/DontShow/-1"}},
        {"close", false, {"BalanceApp/ServicesActivate/Cancel/-1"}},
    };
    for (const auto& c : cases) {
        // A recorder for each case, so its records hold nothing from the cases before.
        TrackingRecorder recorder;
        offerer->calls.clear();
        // The cases share one pop-up, and the previous one left it ticked or not and off the
        // screen. The box and the service's opt-out are cleared separately, then the view is put
        // back in the window.
        popup->checkbox()->setSelected(false);
        BizBalanceInApp::sharedInstance()->setOptOut(false);
        window->addSubview(popup);
        if (c.tick) {
            ASSERT_TRUE(driver.tap(popup->checkbox()));
        }
        auto button = std::string(c.button) == "skip" ? popup->hoppOverButton() : popup->closeButton();
        ASSERT_TRUE(driver.tap(button)) << c.button;
        // Both buttons report that the activation is finished before they report the closing. Only
        // their tracking events tell skip from close.
        EXPECT_EQ(offerer->calls, (std::vector<std::string>{"finished", "closed"})) << c.button;
        EXPECT_EQ(popup->superview(), nullptr) << c.button;
        EXPECT_EQ(BizBalanceInApp::sharedInstance()->hasOptedOut(), c.tick) << c.button;
        std::vector<std::string> seen;
        // Nothing is filtered here, unlike in `events`, so an unexpected page record would also
        // fail the comparison.
        for (const auto& r : recorder.records()) seen.push_back(r.substr(6));
        EXPECT_EQ(seen, c.events) << c.button << " ticked " << c.tick;
    }
}

TEST_F(AIBalanceInAppPopUpViewTest, ActivateAsksForTheSignInAndLeavesTheBoxAsItWas) {
    ASSERT_TRUE(driver.tap(popup->checkbox()));
    ASSERT_TRUE(driver.tap(popup->activateButton()));
    // The delegate is asked to activate and is not told "finished", since the sign-in is still to
    // come. The view closes all the same.
    EXPECT_EQ(offerer->calls, (std::vector<std::string>{"activate", "closed"}));
    EXPECT_EQ(popup->superview(), nullptr);
    // The box is ticked, yet no DontShow event is made: only skip and close record it. The opt-out
    // itself stays stored.
    EXPECT_EQ(events(), std::vector<std::string>{"BalanceApp/ServicesActivate/Activate/-1"});
    EXPECT_TRUE(BizBalanceInApp::sharedInstance()->hasOptedOut());
}

TEST_F(AIBalanceInAppPopUpViewTest, WithoutADelegateActivateDoesNothing) {
    // An empty delegate leaves nobody to start the sign-in. The tap still reaches the button, but
    // the pop-up stays in the window and no event is recorded.
    popup->setDelegate({});
    ASSERT_TRUE(driver.tap(popup->activateButton()));
    EXPECT_NE(popup->superview(), nullptr);
    EXPECT_TRUE(events().empty());
}

}  // namespace
