/*
 * Drives the contact and block-card screens with simulated taps and checks what leaves them:
 * opened URLs, composed texts and mails, alerts and recorded page names. Each test shows its
 * screen through the fixture's show(), which presents it inside a navigation controller; composers
 * and pushed pages are then looked up on that controller. The SMS and support numbers come from
 * environment variables and the device from a shared profile, so tests that need special values
 * set them before the screen is made. Calls and composers finish in steps, with alerts answered
 * and animations run out in between.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "ShellScreenTest.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "host/Driver.h"
#include "messaging/MailComposeViewController.h"
#include "messaging/MessageComposeViewController.h"
#include "shell/AIBlockCardViewController.h"
#include "shell/AIContactBankBalticViewController.h"
#include "shell/AIContactBankViewController.h"
#include "shell/AIWebViewController.h"
#include "shell/BizDevice.h"
#include "shell/BizTelephony.h"
#include "shell/ShellBaseClasses.h"
#include "support/ResultTesting.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/InterfaceLoader.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace {

// The common start of the page names expected in the tracking records; the tests append the
// screen, the action and sometimes the number.
const std::string kRoot = "/mobileapp/solvra/iphone/hovedversjon";
// The model name that stands for a device with telephony in the block-card table.
const std::string kTelephony = "iPhone";

// Each screen is shown as the menu shows it: the root of a navigation controller from the
// applet interface file, presented over the menu.
class ContactAndBlockCardTest : public ShellScreenTest {
protected:
    void TearDown() override {
        // The environment outlives a test, so a number left behind would change which buttons a
        // later test in the same process sees.
        for (const char* name : {"SOLVRA_SETTING_BlockCardSMSNumber", "SOLVRA_SETTING_BalticSupportNumber"}) unsetenv(name);
        ShellScreenTest::TearDown();
    }

    // Makes a new Screen the only controller of a freshly loaded navigation controller, presents
    // that over the menu and runs the animation to its end, so that the screen can be tapped at
    // once. If the interface file does not load, the failure is recorded with its error text and
    // the screen is still returned, never null, but it has not been presented.
    template <class Screen>
    std::shared_ptr<Screen> show() {
        auto screen = std::make_shared<Screen>();
        auto loaded = ui::InterfaceLoader::load("AINavigationViewController");
        navigation = loaded ? loaded->template first<ui::NavigationController>() : nullptr;
        EXPECT_TRUE(navigation) << testsupport::errorText(loaded);
        if (!navigation) return screen;
        navigation->setViewControllers({screen});
        presenter->presentModalViewController(navigation, true);
        driver.finishAnimations();
        EXPECT_TRUE(screen->isViewLoaded());
        return screen;
    }
    // A missing view counts as not shown, so the callers need no null check of their own.
    static bool shows(const std::shared_ptr<ui::View>& view) { return view && !view->isHidden(); }

    // Belongs to the screen shown last, because each show() replaces it. Keep the older pointer
    // yourself if a test needs both.
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(ContactAndBlockCardTest, ContactScreenTextsAndTheCallButtonWithAndWithoutTelephony) {
    auto screen = show<AIContactBankViewController>();
    EXPECT_EQ(screen->navigationIdent(), std::optional<std::string>("ContactBankViewController"));
    // Compares the bars by identity: the screen has to use the very bar of the controller that
    // holds it, not one that looks the same.
    EXPECT_EQ(screen->appletNavigationBar(), navigation->navigationBar());
    EXPECT_EQ(screen->title(), "Contact us");
    EXPECT_NE(screen->navigationItem()->leftBarButtonItem(), nullptr);
    EXPECT_EQ(screen->privateCallButton()->titleForState(ui::ControlStateNormal), "Call 02800");
    EXPECT_TRUE(screen->privateCallButton()->isEnabled());
    EXPECT_NE(screen->privateCallButton()->backgroundImageForState(ui::ControlStateNormal), nullptr);
    EXPECT_EQ(screen->privateHeader()->text(), "Private customers");
    EXPECT_EQ(screen->socialMediaHeaderLabel()->text(), "Social media");
    EXPECT_EQ(screen->socialMediaDescriptionLabel()->text(), "Below you will find Tuv Bank in social media.");
    EXPECT_EQ(screen->facebookButton()->titleForState(ui::ControlStateNormal), "Tuv Bank on Facebook");
    EXPECT_EQ(screen->twitterButton()->titleForState(ui::ControlStateNormal), "Tuv Bank on Twitter");
    ui::AlertView::dismissAllWithoutNotifying();

    // Takes the first screen down before show() presents another one from the same presenter.
    presenter->dismissModalViewControllerAnimated(false);
    // The device is changed before the new screen is made. Without telephony the call button stays
    // in place with its title, but it is disabled and loses its background image.
    BizDevice::setProfile({.modelName = std::string("iPad")});
    auto tablet = show<AIContactBankViewController>();
    EXPECT_FALSE(tablet->privateCallButton()->isEnabled());
    EXPECT_EQ(tablet->privateCallButton()->backgroundImageForState(ui::ControlStateNormal), nullptr);
    EXPECT_EQ(tablet->privateCallButton()->titleForState(ui::ControlStateNormal), "Call 02800");
}

TEST_F(ContactAndBlockCardTest, ContactCallsAskWhereFromAndTheBannersOpenTheBrowser) {
    TrackingRecorder tracking;
    auto screen = show<AIContactBankViewController>();
    // A tap on the call button only raises the question; no URL may be opened until it is
    // answered.
    ASSERT_TRUE(driver.tap(screen->privateCallButton()));
    EXPECT_EQ(alert()->message(), "Are you calling from Norway or from abroad?");
    EXPECT_TRUE(opener->openedURLs().empty());
    tapAlertButton(BizTelephony::kDomesticButtonIndex);
    ASSERT_TRUE(driver.tap(screen->privateCallButton()));
    tapAlertButton(BizTelephony::kInternationalButtonIndex);
    ASSERT_TRUE(driver.tap(screen->privateCallButton()));
    tapAlertButton(BizTelephony::kCancelButtonIndex);
    // Three taps give two URLs. The domestic answer dials the short number, the international one
    // dials the long number with the country code, and cancelling adds nothing.
    EXPECT_EQ(opener->openedURLs(), (std::vector<std::string>{"tel://02800", "tel://4791502800"}));

    // Drops the call URLs, so that the comparison below covers the two banners alone.
    opener->clear();
    ASSERT_TRUE(driver.tap(screen->facebookButton()));
    ASSERT_TRUE(driver.tap(screen->twitterButton()));
    EXPECT_EQ(opener->openedURLs(), (std::vector<std::string>{"https://touch.facebook.com/tuvbank",
                                                              "https://mobile.twitter.com/tuvhjelp"}));
    // The menu records the applet's start; the screen records nothing of its own.
    EXPECT_TRUE(tracking.records().empty());
}

TEST_F(ContactAndBlockCardTest, BlockCardButtonsFollowTheSMSNumberAndTheDevice) {
    // Each row combines two separate questions. The SMS number decides which buttons are shown:
    // one lone call button without a number, or a call and an SMS button with one. The device
    // decides which of them are enabled. On the "iPod touch" row a number is set, so the pair is
    // shown, but the device can neither call nor text, so both are disabled.
    struct Case {
        const char* what;
        const char* smsNumber;
        std::optional<std::string> model;
        bool canText;
        bool noSMSCallShown, callShown, smsShown;
        bool callsEnabled, smsEnabled;
    };
    const std::vector<Case> cases = {
        {"this edition: no SMS number", "", kTelephony, true, true, false, false, true, true},
        {"an SMS number", "26112", kTelephony, true, false, true, true, true, true},
        {"no telephony", "26112", std::string("iPod touch"), false, false, true, true, false, false},
        {"a phone that cannot text", "26112", kTelephony, false, false, true, true, true, false},
        {"no telephony, no SMS number", "", std::string("iPad"), false, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument makes setenv overwrite the value the previous row left.
        setenv("SOLVRA_SETTING_BlockCardSMSNumber", c.smsNumber, 1);
        BizDevice::setProfile({.modelName = c.model});
        // The ability to text is set apart from the model, which is what allows the row with a
        // phone that can call but not text.
        messaging::MessageComposeViewController::setCanSendTextOverride(c.canText);
        auto screen = show<AIBlockCardViewController>();
        EXPECT_EQ(shows(screen->blockCardCallNoSMSButton()), c.noSMSCallShown);
        EXPECT_EQ(shows(screen->blockCardCallButton()), c.callShown);
        EXPECT_EQ(shows(screen->blockCardSMSButton()), c.smsShown);
        // The enabled state is checked on hidden buttons too: in the first row the SMS button is
        // hidden and yet expected to be enabled.
        EXPECT_EQ(screen->blockCardCallNoSMSButton()->isEnabled(), c.callsEnabled);
        EXPECT_EQ(screen->blockCardCallButton()->isEnabled(), c.callsEnabled);
        EXPECT_EQ(screen->blockCardSMSButton()->isEnabled(), c.smsEnabled);
        // The next row presents from the same presenter, so this screen has to be gone completely,
        // animations included.
        presenter->dismissModalViewControllerAnimated(false);
        driver.finishAnimations();
    }
}

TEST_F(ContactAndBlockCardTest, BlockCardTextsPictureAndTitleFollowTheLanguage) {
    auto screen = show<AIBlockCardViewController>();
    EXPECT_EQ(screen->navigationIdent(), std::optional<std::string>("BlockCardViewController"));
    EXPECT_EQ(screen->blockCardCallNoSMSButton()->titleForState(ui::ControlStateNormal), "Call 02800");
    EXPECT_EQ(screen->blockCardCallButton()->titleForState(ui::ControlStateNormal), "Call 02800");
    EXPECT_EQ(screen->headerLabel()->text(), "Lost your card?");
    EXPECT_EQ(screen->description1Label()->text(), "Block it at once if it is lost or stolen.");
    EXPECT_EQ(screen->callLabel()->text(), "From abroad, call +47 915 02 800.");
    EXPECT_EQ(screen->cardImage()->image(), ui::NamedImages::image("BlockCardImage"));
    // Two null pointers would also pass the comparison above, so the image must be shown to exist
    // as well.
    ASSERT_NE(screen->cardImage()->image(), nullptr);
    // The title is a label placed in the navigation item's title view, so it is read from there
    // after a cast; a view of another type would give null and stop the test.
    auto titleView = std::dynamic_pointer_cast<ui::Label>(screen->navigationItem()->titleView());
    ASSERT_NE(titleView, nullptr);
    EXPECT_EQ(titleView->text(), "Block card");
    EXPECT_NE(screen->navigationItem()->leftBarButtonItem(), nullptr);
    presenter->dismissModalViewControllerAnimated(false);
    driver.finishAnimations();

    // The language is switched before a second screen is made. The test reads the Norwegian texts
    // from that new screen and makes no claim about screens that were already built.
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("nb");
    auto norwegian = show<AIBlockCardViewController>();
    EXPECT_EQ(norwegian->blockCardCallNoSMSButton()->titleForState(ui::ControlStateNormal), "Ring 02800");
    EXPECT_EQ(norwegian->headerLabel()->text(), "Mistet kortet?");
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(norwegian->navigationItem()->titleView())->text(), "Sperr kort");
}

TEST_F(ContactAndBlockCardTest, ABlockCardCallIsRecordedBeforeTheQuestion) {
    TrackingRecorder tracking;
    auto screen = show<AIBlockCardViewController>();
    const std::vector<std::string> record = {"page " + kRoot + "/SperrKort/CancelCard/Call/02800"};
    ASSERT_TRUE(driver.tap(screen->blockCardCallNoSMSButton()));
    // Compared while the question is still open, which proves that the record does not wait for
    // the answer.
    EXPECT_EQ(tracking.records(), record);
    ASSERT_NE(alert(), nullptr);
    EXPECT_TRUE(opener->openedURLs().empty());
    // Cancelling the question still leaves the record.
    tapAlertButton(BizTelephony::kCancelButtonIndex);
    EXPECT_EQ(tracking.records(), record);
    EXPECT_TRUE(opener->openedURLs().empty());

    ASSERT_TRUE(driver.tap(screen->blockCardCallNoSMSButton()));
    tapAlertButton(BizTelephony::kInternationalButtonIndex);
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"tel://4791502800"});
    // Each tap adds one record whatever the answer was: one from the cancelled call and one from
    // the call that went through.
    EXPECT_EQ(tracking.records().size(), 2u);
}

TEST_F(ContactAndBlockCardTest, BlockingBySMSSendsTheMessageAndRecordsItWhenSent) {
    // Has to come before show(), since without a number the screen shows only its lone call
    // button.
    setenv("SOLVRA_SETTING_BlockCardSMSNumber", "26112", 1);
    TrackingRecorder tracking;
    auto screen = show<AIBlockCardViewController>();
    ASSERT_TRUE(driver.tap(screen->blockCardSMSButton()));
    driver.finishAnimations();
    // The composer is presented by the navigation controller rather than by the screen, so it is
    // looked up there.
    auto composer = std::dynamic_pointer_cast<messaging::MessageComposeViewController>(navigation->presentedViewController());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->recipients(), std::vector<std::string>{"26112"});
    EXPECT_EQ(composer->body(), "Mysupportmessage");
    // Unlike a call, which is recorded at the tap, opening the composer records nothing. The
    // record is written when the composer reports Sent.
    EXPECT_TRUE(tracking.records().empty());
    composer->finishWithResult(messaging::MessageComposeResult::Sent);
    // The composer leaves with an animation, so that has to end before the controller can be seen
    // to present nothing.
    driver.finishAnimations();
    EXPECT_EQ(tracking.records(), std::vector<std::string>{"page " + kRoot + "/SperrKort/CancelCard/SMS/26112"});
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(ContactAndBlockCardTest, BalticScreenHidesWhatTheLanguageLacksAndConfirmsCalls) {
    // The number contains spaces to show where they are kept: the button titles, the question and
    // the tracking record have it as written, while the opened URL has the spaces removed.
    setenv("SOLVRA_SETTING_BalticSupportNumber", "+371 6700 0000", 1);
    TrackingRecorder tracking;
    auto screen = show<AIContactBankBalticViewController>();
    EXPECT_EQ(screen->title(), "Contact us");
    // Views whose text the current language lacks are hidden instead of being shown empty, and the
    // Twitter button takes its accessory view with it.
    EXPECT_TRUE(screen->openingHoursHeaderLabel()->isHidden());
    EXPECT_TRUE(screen->openingHourLabel()->isHidden());
    EXPECT_TRUE(screen->twitterButton()->isHidden());
    EXPECT_TRUE(screen->twitterButtonAccessoryView()->isHidden());
    EXPECT_EQ(screen->callButton()->titleForState(ui::ControlStateNormal), "Call +371 6700 0000");
    EXPECT_EQ(screen->smsButton()->titleForState(ui::ControlStateNormal), "Text +371 6700 0000");
    EXPECT_TRUE(driver.screenshot(testsupport::artifactPath("shell-contact-bank-baltic.png")));

    ASSERT_TRUE(driver.tap(screen->callButton()));
    auto question = alert();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->tag(), AIContactBankBalticViewController::kCallAlertTag);
    EXPECT_EQ(question->title(), "Call +371 6700 0000?");
    EXPECT_EQ(question->message(), "");
    // Index 0 declines. Here a declined call leaves neither a URL nor a record, whereas the
    // block-card screen records the call before it asks.
    tapAlertButton(0);
    EXPECT_TRUE(opener->openedURLs().empty());
    EXPECT_TRUE(tracking.records().empty());

    ASSERT_TRUE(driver.tap(screen->callButton()));
    // Confirming opens the call and writes its record, so exactly one of each is expected after
    // the two taps.
    tapAlertButton(AIContactBankBalticViewController::kCallAlertConfirmIndex);
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"tel://+37167000000"});
    EXPECT_EQ(tracking.records(), std::vector<std::string>{"page " + kRoot + "/Kontakt/Support/Call/+371 6700 0000"});
}

TEST_F(ContactAndBlockCardTest, BalticMailAndPages) {
    TrackingRecorder tracking;
    auto screen = show<AIContactBankBalticViewController>();
    // Without a mail account the sender's alert shows and nothing else happens.
    ASSERT_TRUE(driver.tap(screen->emailButton()));
    EXPECT_EQ(alert()->title(), "No mail account");
    ui::AlertView::dismissAllWithoutNotifying();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);

    // Being able to open "mailto" is what counts as having a mail account, so the same button now
    // brings up the composer.
    opener->setCanOpenScheme("mailto", true);
    ASSERT_TRUE(driver.tap(screen->emailButton()));
    driver.finishAnimations();
    auto composer = std::dynamic_pointer_cast<messaging::MailComposeViewController>(navigation->presentedViewController());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->message().subject, "A question for Tuv Bank");
    EXPECT_EQ(composer->message().toRecipients, std::vector<std::string>{"kundeservice@tuv.no"});
    // Cancelling must close the composer quietly: nothing stays presented and no alert follows.
    composer->cancel();
    driver.finishAnimations();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());

    // Facebook opens only where the system can open it, and is recorded first.
    screen->didPressFacebookButton(*screen->emailButton());
    EXPECT_TRUE(opener->openedURLs().empty());
    EXPECT_TRUE(tracking.records().empty());
    opener->setCanOpenScheme("https", true);
    screen->didPressFacebookButton(*screen->emailButton());
    screen->didPressHomePageButton(*screen->emailButton());
    EXPECT_EQ(opener->openedURLs(), (std::vector<std::string>{"https://touch.facebook.com/tuvbank", "https://www.tuv.no/"}));

    // Twitter opens inside the app: a web page is pushed on the navigation controller, so it is
    // found as the top controller and not among the opened URLs.
    screen->didPressTwitterBannerButton(*screen->emailButton());
    driver.finishAnimations();
    auto page = std::dynamic_pointer_cast<AIWebViewController>(navigation->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "Twitter");
    // The records follow the order of the presses. Facebook appears once although it was pressed
    // twice, because the first press was refused.
    EXPECT_EQ(tracking.records(), (std::vector<std::string>{"page " + kRoot + "/Kontakt/Facebook/",
                                                            "page " + kRoot + "/Kontakt/HomePage/",
                                                            "page " + kRoot + "/Kontakt/Twitter/"}));
}

}  // namespace
