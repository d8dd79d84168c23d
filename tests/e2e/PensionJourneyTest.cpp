/*
 * Walks through the pension screens end to end in a headless host: the driver taps, pages are read
 * off the top of one navigation controller, and pictures are saved along the way. Each test sets
 * the language and then calls openTheApplet, which launches the app and fills root and navigation;
 * the later steps depend on both. The tap helper settles the app before returning, so the next
 * line can look at the new top controller at once. Text messages end in a recording URL opener,
 * where the test reads what was handed over.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "VuzoRed/APCoreData.h"
#include "articles/ArticleScreenClasses.h"
#include "articles/CategoryListViewController.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "insurance-and-pension/InsuranceClasses.h"
#include "insurance-and-pension/OwnSavingViewController.h"
#include "insurance-and-pension/PensionAppletViewController.h"
#include "insurance-and-pension/PensionEmployerViewController.h"
#include "insurance-and-pension/PensionGovernmentViewController.h"
#include "messaging/MessageComposeViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/AIWebViewController.h"
#include "shell/FirstInterfaceObject.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/JourneySteps.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/ClassRegistry.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"

namespace {

// Someone who wants to understand their pension reads the pension applet: the pyramid and its
// levels, asks the bank to call about pension saving and about moving a paid-up policy, and
// opens the calculator. No tile opens the applet, so the journey presents its root by class
// name over the menu, as an applet is presented.
class PensionJourneyTest : public ::testing::Test {
protected:
    // Tests in one binary share the process, so the application, alerts and store are cleared
    // before anything is installed for this test.
    void SetUp() override {
        journey::resetApplication();
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().setURLOpener(opener);
        // Sending is expected to end in opening an sms URL, so the recorder has to say that it can
        // open that scheme.
        opener->setCanOpenScheme("sms", true);
        // The driver's clock starts at the real time, in seconds since 1970, rather than at its
        // own default.
        driver.clock()->setNow(static_cast<double>(std::time(nullptr)));
        APCoreData::sharedInstance()->resetInstance();
        CurrencyLaunchHooks::install();
        ArticleScreenClasses::registerAll();
        // openTheApplet creates the root by class name, so the classes must be registered before
        // it runs.
        InsuranceClasses::registerAll();
        messaging::MessageComposeViewController::setCanSendTextOverride(true);
        // The peers are created here and not with the fixture's members, so that TearDown can drop
        // them at a point of its choosing.
        demo = std::make_unique<testsupport::DemoPeers>();
    }
    // The order matters: rates and alerts stop first, then the application and its store are
    // forgotten, and the demo peers go last so that they outlive what may still talk to them. The
    // override is process-wide and has to be cleared for the next test.
    void TearDown() override {
        journey::stopRatesAndAlerts();
        messaging::MessageComposeViewController::setCanSendTextOverride(std::nullopt);
        journey::forgetApplicationAndStore();
        demo.reset();
    }
    // A failed ASSERT leaves this function but not the calling test, which is why each test checks
    // root again before using it.
    void openTheApplet() {
        ASSERT_TRUE(headless.launch(delegate));
        settle();
        root = std::dynamic_pointer_cast<PensionAppletViewController>(
            ui::ClassRegistry::shared().create("PensionAppletViewController"));
        ASSERT_NE(root, nullptr);
        navigation = firstInterfaceObject<ui::NavigationController>("AINavigationViewController");
        ASSERT_NE(navigation, nullptr);
        // With root as the sole controller on the stack, going back from a page pushed by root
        // lands on root again.
        navigation->setViewControllers({root});
        delegate->menuViewController()->presentModalViewController(navigation, true);
        settle();
        ASSERT_EQ(navigation->topViewController(), root);
    }
    void settle() { journey::settle(driver); }
    bool settleUntil(const std::function<bool()>& done) { return journey::settleUntil(driver, done); }
    // Settles even after a failed tap but returns the tap's own result, so the caller's ASSERT
    // stops at the line that missed.
    bool tap(const std::shared_ptr<ui::View>& view) {
        const bool tapped = driver.tap(view);
        settle();
        return tapped;
    }
    // Goes back through the bar button a person would press. A page without a left item gives
    // false instead of reading an empty item.
    bool goBack() {
        auto item = navigation->topViewController()->navigationItem()->leftBarButtonItem();
        return item && tap(AIBaseViewController::buttonOfItem(*item));
    }
    // Null both when nothing is presented and when something other than a message composer is.
    std::shared_ptr<messaging::MessageComposeViewController> composer() const {
        return std::dynamic_pointer_cast<messaging::MessageComposeViewController>(navigation->presentedViewController());
    }
    // Sends the composed message, which the desktop's messages program is handed.
    void sendTheMessage(const std::string& body) {
        auto shown = composer();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->recipients(), (std::vector<std::string>{"02800"}));
        EXPECT_EQ(shown->body(), body);
        // The opener keeps its URLs for the whole test, and the first test sends two messages.
        // Comparing with the count from just before the sending shows that this message opened
        // exactly one more.
        const auto before = opener->openedURLs().size();
        shown->send();
        settle();
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
        ASSERT_EQ(opener->openedURLs().size(), before + 1);
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // check; the rest of the URL is left open and is printed on failure.
        EXPECT_EQ(opener->openedURLs().back().rfind("sms:02800", 0), 0u) << opener->openedURLs().back();
        EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    }
    void screenshot(const std::string& name) { journey::screenshot(driver, name); }

    // Members are destroyed in reverse order, so the navigation, root and delegate are released
    // before the host and the driver.
    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    std::shared_ptr<PensionAppletViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(PensionJourneyTest, ReadThePyramidAskTheBankToCallAndOpenTheCalculator) {
    journey::useLanguage("en");
    openTheApplet();
    ASSERT_NE(root, nullptr);
    screenshot("e2e-pension.png");

    // The pension blog's categories, and back.
    ASSERT_TRUE(tap(root->whatIsPensionViewController()->pensionBlogButton()));
    // The cast checks two things at once: that the tap led to a new top controller and that it has
    // the expected class.
    auto blog = std::dynamic_pointer_cast<CategoryListViewController>(navigation->topViewController());
    ASSERT_NE(blog, nullptr);
    EXPECT_EQ(blog->leftTitleLable()->text(), "Pension specialist");
    EXPECT_EQ(blog->trackingSubPath(), std::optional<std::string>("/Pensjonspesialisten"));
    // The rows arrive after the page is shown, so the picture has to wait for the first one.
    ASSERT_TRUE(settleUntil([&] { return blog->tableView()->numberOfRowsInSection(0) > 0; }));
    screenshot("e2e-pension-blog.png");
    blog->back();
    settle();
    ASSERT_EQ(navigation->topViewController(), root);
    // Returning must leave the first tab chosen: its view is still the last subview and the
    // selection mark is still at x 0.
    EXPECT_EQ(root->contentView()->subviews().back(), root->whatIsPensionViewController()->view());
    EXPECT_EQ(root->selectedImage()->frame().x(), 0);

    // The pyramid and the state pension, with a call-me message about pension saving.
    ASSERT_TRUE(tap(root->tabPyramidButton()));
    // The same pyramid controller serves all three levels, which works because each visit below
    // ends with goBack.
    auto pyramid = root->pensionPyramidViewController();
    screenshot("e2e-pension-pyramid.png");
    ASSERT_TRUE(tap(pyramid->governmentButton()));
    auto government = std::dynamic_pointer_cast<PensionGovernmentViewController>(navigation->topViewController());
    ASSERT_NE(government, nullptr);
    screenshot("e2e-pension-government.png");
    ASSERT_TRUE(tap(government->contactButton()));
    screenshot("e2e-pension-composer.png");
    sendTheMessage("PENSJONSSPARING APP");
    ASSERT_TRUE(goBack());

    // The employer's pension: both segments, and the message about moving a paid-up policy.
    ASSERT_TRUE(tap(pyramid->employerButton()));
    auto employer = std::dynamic_pointer_cast<PensionEmployerViewController>(navigation->topViewController());
    ASSERT_NE(employer, nullptr);
    screenshot("e2e-pension-employer.png");
    ASSERT_TRUE(tap(employer->segmentedButtonRight()));
    // Full opacity shows that the move button belongs to the right segment now on display.
    EXPECT_EQ(employer->moveButton()->alpha(), 1);
    screenshot("e2e-pension-employer-deposit.png");
    // Leaves the last 276 points of the content below the offset; content 700 points high would be
    // scrolled to 424.
    employer->scrollView()->setContentOffset({0, employer->scrollView()->contentSize().height - 276});
    settle();
    screenshot("e2e-pension-employer-deposit-end.png");
    ASSERT_TRUE(tap(employer->moveButton()));
    sendTheMessage("FRIPOLISE APP");
    ASSERT_TRUE(goBack());

    // Own saving.
    ASSERT_TRUE(tap(pyramid->ownSavingButton()));
    auto ownSaving = std::dynamic_pointer_cast<OwnSavingViewController>(navigation->topViewController());
    ASSERT_NE(ownSaving, nullptr);
    screenshot("e2e-pension-own-saving.png");
    ASSERT_TRUE(goBack());

    // The calculator from the bank's mobile pages.
    ASSERT_TRUE(tap(root->tabCalculatorButton()));
    auto calculator = std::dynamic_pointer_cast<AIWebViewController>(navigation->topViewController());
    ASSERT_NE(calculator, nullptr);
    // Both conditions are needed: a page that has not begun to load is not loading either, and the
    // text may appear before the load is done.
    ASSERT_TRUE(settleUntil([&] { return !calculator->webView()->isLoading() &&
                                         calculator->webView()->displayedText().find("Pensjonskalkulator") != std::string::npos; }));
    screenshot("e2e-pension-calculator.png");
}

// A shorter walk without messages, blog or calculator, mainly for the Norwegian pictures. It also
// checks which content the employer page has placed in its scroll view.
TEST_F(PensionJourneyTest, ThePyramidAndTheEmployerPageInNorwegian) {
    journey::useLanguage("nb");
    openTheApplet();
    ASSERT_NE(root, nullptr);
    screenshot("e2e-pension-nb.png");
    ASSERT_TRUE(tap(root->tabPyramidButton()));
    screenshot("e2e-pension-pyramid-nb.png");
    ASSERT_TRUE(tap(root->pensionPyramidViewController()->employerButton()));
    auto employer = std::dynamic_pointer_cast<PensionEmployerViewController>(navigation->topViewController());
    ASSERT_NE(employer, nullptr);
    // The performance content is what the employer page starts with; after the tap on the right
    // segment the deposit content must be in the scroll view.
    EXPECT_EQ(employer->performanceContentView()->superview(), employer->scrollView());
    screenshot("e2e-pension-employer-nb.png");
    ASSERT_TRUE(tap(employer->segmentedButtonRight()));
    EXPECT_EQ(employer->depositContentView()->superview(), employer->scrollView());
    screenshot("e2e-pension-employer-deposit-nb.png");
    employer->scrollView()->setContentOffset({0, employer->scrollView()->contentSize().height - 276});
    settle();
    screenshot("e2e-pension-employer-deposit-end-nb.png");
    ASSERT_TRUE(goBack());
    ASSERT_TRUE(tap(root->pensionPyramidViewController()->ownSavingButton()));
    screenshot("e2e-pension-own-saving-nb.png");
}

}  // namespace
