#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/RunLoop.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "gfx/TextLayout.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIBlockCardViewController.h"
#include "shell/AIContactBankViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/AIMenuWallCell.h"
#include "shell/AIMobileBankWebViewController.h"
#include "shell/AISpringBoardView.h"
#include "shell/BizTelephony.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/RateUpdateOutcome.h"
#include "support/ScreenComparison.h"
#include "support/JourneySteps.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"
#include "ui/WebDocumentView.h"

namespace {

// The first and last row of an image whose pixels are mostly opaque: the icon's square.
std::pair<double, double> opaqueRows(const gfx::Image& image) {
    int first = -1, last = -1;
    for (int y = 0; y < image.pixelHeight(); ++y)
        if (image.pixel(image.pixelWidth() / 2, y).a > 200) {
            if (first < 0) first = y;
            last = y;
        }
    return {first / image.scale(), (last + 1) / image.scale()};
}

// Every title of the page on show that takes two lines lies below its own icon and above the
// icon of the row beneath; answers how many two-line titles there were.
int checkTwoLineTitles(AIWallView& wall) {
    auto card = std::dynamic_pointer_cast<AIMenuWallCell>(wall.selectedWallViewCell());
    if (!card) return 0;
    int twoLine = 0;
    for (const auto& button : card->appletButtonArray()) {
        auto label = button->appletTitle();
        gfx::TextLayout layout(label->text(), label->font());
        layout.setLineBreakMode(gfx::LineBreakMode::WordWrap);
        int lines = std::min(2, layout.lineCount({label->frame().width(), 0}));
        if (lines < 2) continue;
        ++twoLine;
        auto [iconTop, iconBottom] = opaqueRows(*button->imageForState(ui::ControlStateNormal));
        // The label centres its lines in its frame.
        double textHeight = lines * label->font().lineHeight();
        double textTop = label->frame().midY() - textHeight / 2, textBottom = textTop + textHeight;
        EXPECT_GT(textTop, iconBottom + 2) << label->text();
        // The next row's button is 86 points further down; its square starts at the same iconTop.
        EXPECT_LT(textBottom, 86 + iconTop) << label->text();
    }
    return twoLine;
}

// A tile of the middle column on the springboard page on show: a swipe centred on it stays on screen.
std::shared_ptr<ui::View> tileOnShownPage(AIWallView& wall) {
    auto card = std::dynamic_pointer_cast<AIMenuWallCell>(wall.selectedWallViewCell());
    if (!card || card->appletButtonArray().size() < 2) return nullptr;
    return card->appletButtonArray()[1];
}

// Where a person taps to follow the first link of the page whose address starts with `prefix`.
std::optional<gfx::Point> linkOnPage(ui::WebView& webView, const std::string& prefix) {
    for (const auto& view : webView.scrollView()->subviews()) {
        if (!std::dynamic_pointer_cast<ui::WebDocumentView>(view)) continue;
        const gfx::Rect page = view->bounds();
        for (double y = 1; y < page.height(); y += 4) {
            for (double x = 1; x < page.width(); x += 8) {
                auto link = webView.engine().linkAtPoint({x, y});
                if (link && link->absoluteString().rfind(prefix, 0) == 0) return view->convertPointToWindow({x, y});
            }
        }
    }
    return std::nullopt;
}

class MenuJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        journey::startAfresh(opener);
        CurrencyLaunchHooks::install();
    }
    void TearDown() override {
        journey::stopRatesAndAlerts();
        journey::forgetApplicationAndStore();
    }
    // Launches the app on the demo peers; the menu asks for the rates as it starts.
    void launch(demo::DemoServer::Options peers = {}) {
        demo = std::make_unique<testsupport::DemoPeers>(std::move(peers));
        ASSERT_TRUE(headless.launch(delegate));
        menu = delegate->menuViewController();
        ASSERT_NE(menu, nullptr);
        root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
        ASSERT_NE(root, nullptr);
        driver.runUntilIdle();
    }
    // Runs the main loop until the web page of the mobile bank has loaded or failed.
    std::shared_ptr<AIMobileBankWebViewController> loadedMobileBankPage() {
        auto page = std::dynamic_pointer_cast<AIMobileBankWebViewController>(root->presentedViewController());
        if (!page) return nullptr;
        EXPECT_TRUE(core::RunLoop::main().runUntil(
            [&] { return page->webView() && page->webView()->request() && !page->webView()->isLoading(); }, 20.0));
        driver.runUntilIdle();
        return page;
    }
    // Swipes from a tile of the page on show and lets the board come to rest on a page.
    void swipeSpringBoard(AIWallView& wall, ui::SwipeDirection direction) {
        ASSERT_TRUE(driver.swipe(tileOnShownPage(wall), direction, 200));
        for (int i = 0; i < 20; ++i) driver.advance(0.05);
        driver.finishAnimations();
        auto scroll = wall.scrollView();
        EXPECT_EQ(scroll->contentOffset().x, wall.selectedIndex() * scroll->bounds().width());
    }
    void screenshot(const std::string& name) {
        EXPECT_TRUE(driver.screenshot(testsupport::artifactPath(name))) << name;
    }

    host::Driver driver;
    // A phone of scale 2, so that the screenshots show the double-size images.
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    testsupport::RateUpdateOutcome rateUpdate;
    std::unique_ptr<testsupport::DemoPeers> demo;
    std::shared_ptr<AIMenuViewController> menu;
    std::shared_ptr<AIAppletTransitionViewController> root;
};

TEST_F(MenuJourneyTest, MenuSpringboardMobileBankAndPension) {
    ASSERT_NO_FATAL_FAILURE(launch());
    // The rates are due on a fresh home: the update at menu start fetches them from the demo.
    EXPECT_EQ(rateUpdate.wait(), "finished");
    auto dollar = BizCurrency::currencyFromISO("US");
    ASSERT_NE(dollar, nullptr);
    EXPECT_EQ(dollar->medianCurrency()->toString(), "10.5215");
    driver.runUntilIdle();
    screenshot("e2e-menu.png");
    auto menuPicture = headless.snapshot();
    ASSERT_NE(menuPicture, nullptr);
    EXPECT_EQ(menuPicture->pixelWidth(), 640);

    // Six tiles a page on the short screen: eleven applets make two pages.
    auto springBoard = menu->springBoardView();
    ASSERT_NE(springBoard, nullptr);
    EXPECT_EQ(springBoard->appletWrapperKeys(), (std::vector<std::string>{"AppletsPage2Key", "AppletsPage3Key"}));
    auto wall = springBoard->appletWallView();
    EXPECT_EQ(wall->selectedIndex(), 0);
    EXPECT_EQ(checkTwoLineTitles(*wall), 1);  // "Branches and ATMs"
    // A swipe that starts on a tile pages the springboard and opens nothing.
    swipeSpringBoard(*wall, ui::SwipeLeft);
    EXPECT_EQ(wall->selectedIndex(), 1);
    EXPECT_FALSE(menu->isAppletRunning());
    EXPECT_NE(driver.findByIdentifier("MainMenuPensionKey"), nullptr);
    EXPECT_EQ(checkTwoLineTitles(*wall), 1);  // "Roadside assistance"
    screenshot("e2e-springboard-page2.png");
    swipeSpringBoard(*wall, ui::SwipeRight);
    EXPECT_EQ(wall->selectedIndex(), 0);
    EXPECT_FALSE(menu->isAppletRunning());

    // The mobile bank slides up over the menu with the bank's start page.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("menu.mobileBank")));
    EXPECT_EQ(root->transitionType(), AIAppletTransitionViewController::kTransitionSlide);
    driver.advance(AIAppletTransitionViewController::kAnimationDuration + 0.05);
    auto page = loadedMobileBankPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(menu->isRunningMobileBankApplet());
    EXPECT_EQ(page->navigationPath(), std::optional<std::string>("/MenuViewController"));
    EXPECT_FALSE(page->didFailLoad());
    EXPECT_FALSE(page->webView()->isHidden());
    EXPECT_NE(page->webView()->displayedText().find("Logg inn med BankID-appen"), std::string::npos);
    screenshot("e2e-mobile-bank.png");

    // The BankID link goes to the BankID app; the page stays.
    opener->setCanOpenScheme("bankid", true);
    auto bankID = linkOnPage(*page->webView(), "bankid:");
    ASSERT_TRUE(bankID);
    ASSERT_TRUE(driver.tapAt(*bankID));
    driver.runUntilIdle();
    ASSERT_EQ(opener->openedURLs().size(), 1u);
    EXPECT_EQ(opener->openedURLs()[0].rfind("bankid:///?autostarttoken=", 0), 0u) << opener->openedURLs()[0];
    EXPECT_EQ(root->presentedViewController(), page);

    // The BankID app returns to the app, which opens the bank's check-status page.
    ASSERT_TRUE(ui::Application::shared().handleOpenURL(*core::URL::parse("no.tuv.solvra://bankid-app-checkstatus")));
    driver.finishAnimations();
    auto signedIn = loadedMobileBankPage();
    ASSERT_NE(signedIn, nullptr);
    EXPECT_NE(signedIn, page);
    EXPECT_NE(signedIn->webView()->displayedText().find("Du er logget inn"), std::string::npos);
    screenshot("e2e-mobile-bank-signed-in.png");

    // The page's link back to the app closes it: the page slides down with its content; halfway,
    // half of it has left the screen and the menu shows above it.
    auto back = linkOnPage(*signedIn->webView(), "no.tuv.solvra://kontoluke/frontpage");
    ASSERT_TRUE(back);
    ASSERT_TRUE(driver.tapAt(*back));
    driver.advance(AIAppletTransitionViewController::kAnimationDuration / 2);
    screenshot("e2e-mobile-bank-closing-halfway.png");
    auto closing = headless.snapshot();
    auto sliding = testsupport::changedArea(*menuPicture, *closing);
    ASSERT_TRUE(sliding.has_value());
    EXPECT_NEAR(sliding->y(), 20 + 460 / 2, 30);
    EXPECT_EQ(sliding->width(), 320);
    EXPECT_EQ(closing->pixel(320, 300), menuPicture->pixel(320, 300));
    driver.finishAnimations();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_FALSE(menu->isAppletRunning());
    EXPECT_FALSE(menu->isRunningMobileBankApplet());
    screenshot("e2e-menu-after-mobile-bank.png");

    // The call button on a desktop that cannot place calls says so.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("menu.call")));
    driver.runUntilIdle();
    driver.finishAnimations();
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    screenshot("e2e-call-no-program.png");
    auto alert = ui::AlertView::visibleAlerts().front();
    ASSERT_TRUE(driver.tap(alert->buttonAtIndex(alert->cancelButtonIndex())));
    driver.finishAnimations();
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());

    // The pension tile hands the pension page to the browser; the menu stays free.
    opener->setCanOpenScheme("https", true);
    swipeSpringBoard(*wall, ui::SwipeLeft);
    ASSERT_EQ(wall->selectedIndex(), 1);
    auto pension = driver.findByIdentifier("MainMenuPensionKey");
    ASSERT_TRUE(driver.tap(pension));
    driver.runUntilIdle();
    EXPECT_EQ(opener->openedURLs().back(), "https://m.tuv.no/pensjon");
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_FALSE(menu->isAppletRunning());
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // The start-up page views reach the tracking endpoint with the tracker's next dispatch.
    driver.advance(SolvraAppDelegate::kTrackerDispatchPeriod);
    ASSERT_TRUE(core::RunLoop::main().runUntil(
        [&] { return demo->server().status().trackerCounts().batches > 0; }, 20.0));
    EXPECT_GE(demo->server().status().trackerCounts().byType["pageview"], 2);
}

TEST_F(MenuJourneyTest, AMobileBankThatNeverAnswersShowsTheErrorText) {
    ASSERT_NO_FATAL_FAILURE(launch(testsupport::DemoPeers::withFaults({"mobile-bank=slow"}, 120000)));
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("menu.mobileBank")));
    driver.advance(AIAppletTransitionViewController::kAnimationDuration + 0.05);
    driver.runUntilIdle();
    auto page = std::dynamic_pointer_cast<AIMobileBankWebViewController>(root->presentedViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->webView()->isLoading());
    // The error text shows when the watchdog fires.
    driver.advance(AIMobileBankWebViewController::kLoadTimeout + 1);
    EXPECT_TRUE(page->didFailLoad());
    EXPECT_TRUE(page->webView()->isHidden());
    screenshot("e2e-mobile-bank-failed.png");

    ASSERT_TRUE(driver.tap(driver.findByIdentifier("mobileBank.close")));
    driver.finishAnimations();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_FALSE(menu->isAppletRunning());
    EXPECT_FALSE(menu->isRunningMobileBankApplet());
}

// The contact and block-card applets, opened from their menu tiles.
class ContactAndBlockCardJourneyTest : public MenuJourneyTest {
protected:
    // Taps the applet's menu tile and answers the screen it opens.
    template <class Screen>
    std::shared_ptr<Screen> openFromTile(const std::string& titleKey) {
        auto tile = driver.findByIdentifier(titleKey);
        EXPECT_TRUE(driver.tap(tile)) << titleKey;
        driver.advance(AIAppletTransitionViewController::kAnimationDuration + 0.05);
        driver.finishAnimations();
        driver.runUntilIdle();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
        if (!navigation) return nullptr;
        return std::dynamic_pointer_cast<Screen>(navigation->topViewController());
    }
    // Calls through the screen's button and answers where the user calls from.
    void callAndAnswer(const std::shared_ptr<ui::View>& button, int answer, const std::string& shot) {
        ASSERT_TRUE(driver.tap(button));
        driver.finishAnimations();
        auto alerts = ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->delegate(), BizTelephony::instance());
        if (!shot.empty()) screenshot(shot);
        ASSERT_TRUE(driver.tap(alerts[0]->buttonAtIndex(answer)));
        driver.finishAnimations();
        EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    }
    void goHome(AIAppletBaseViewController& screen) {
        auto home = screen.navigationItem()->leftBarButtonItem();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(driver.tap(AIBaseViewController::buttonOfItem(*home)));
        driver.advance(AIAppletTransitionViewController::kAnimationDuration + 0.05);
        driver.finishAnimations();
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_FALSE(menu->isAppletRunning());
    }
};

TEST_F(ContactAndBlockCardJourneyTest, TheTilesOpenTheirAppletsAndCallsGoToTheTelHandler) {
    ASSERT_NO_FATAL_FAILURE(launch());

    auto contact = openFromTile<AIContactBankViewController>("MainMenuContactBankKey");
    ASSERT_NE(contact, nullptr);
    EXPECT_TRUE(menu->isAppletRunning());
    screenshot("e2e-contact-bank.png");
    callAndAnswer(contact->privateCallButton(), BizTelephony::kDomesticButtonIndex, "e2e-contact-bank-call-question.png");
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"tel://02800"});
    goHome(*contact);

    opener->clear();
    auto blockCard = openFromTile<AIBlockCardViewController>("MainMenuBlockCardKey");
    ASSERT_NE(blockCard, nullptr);
    screenshot("e2e-block-card.png");
    callAndAnswer(blockCard->blockCardCallNoSMSButton(), BizTelephony::kInternationalButtonIndex, "");
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"tel://4791502800"});
    goHome(*blockCard);
    screenshot("e2e-menu-after-block-card.png");
}

}  // namespace
