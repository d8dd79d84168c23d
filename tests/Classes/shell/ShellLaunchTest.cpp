/*
 * Launches the app delegate in a headless host and checks what the launch leaves behind: the
 * copied seed store, the language, the cookie, the logged page views and the menu on top of the
 * root controller. The remaining tests drive that menu with tiles, descriptors and incoming URLs,
 * then read the outcome from the root's presented controller, the recording URL opener, the
 * visible alerts and the captured log. SetUp does not launch, so a test first arranges what the
 * launch reads, such as the bundle or the class registry, and then calls launch(). The
 * application, cookie storage, class registry and alerts are shared by the whole process, which is
 * why SetUp and TearDown reset them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/UserDefaults.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "net/HTTPCookieStorage.h"
#include "shell/AIAppletButton.h"
#include "shell/AIAppletTransitionViewController.h"
#include "shell/AIMenuViewController.h"
#include "shell/AINavigationBar.h"
#include "shell/AIWebViewController.h"
#include "shell/APAppletWebWrapper.h"
#include "shell/BizApplet.h"
#include "shell/BizSettings.h"
#include "shell/BizTelephony.h"
#include "shell/SolvraAppDelegate.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "analytics/Tracker.h"
#include "ui/Application.h"
#include "ui/ClassRegistry.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Responder.h"
#include "ui/Screen.h"
#include "ui/TextField.h"

namespace {

using Candidates = std::vector<std::optional<std::string>>;

// Candidates are tried in order and the first one found in the allowed list wins. In the first
// case the user choice is unset and "sv" is not allowed, which leaves "nb"; in the third, "nb" is
// found at once and the two later "en" entries do not matter.
TEST(LanguageChoiceTest, TakesTheFirstAllowedCandidateElseEnglish) {
    struct Case {
        std::vector<std::string> allowed;
        Candidates candidates;  // user choice, device language, locale language
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"nb", "en"}, {std::nullopt, "sv", "nb"}, "nb"},
        {{"nb", "en"}, {"lv", "en", "nb"}, "en"},          // a choice the market no longer allows is ignored
        {{"nb", "en"}, {"nb", "en", "en"}, "nb"},
        {{"lv", "ru"}, {"de", "fr", "sv"}, "en"},          // none allowed: English, allowed or not
        {{}, {"nb", "nb", "nb"}, "en"},                    // no per-market file
        {{"nb", "en"}, {std::nullopt, "nb-NO", "nb"}, "nb"},  // "nb-NO" is not "nb"; the locale's "nb" is
    };
    for (const auto& c : cases) EXPECT_EQ(SolvraAppDelegate::chooseLanguage(c.allowed, c.candidates), c.expected);
}

// A screen standing in for an applet whose own issue has not landed.
class FakeApplet : public ui::ViewController {
public:
    // The name is the same whichever registry key created the object. It shows that a fake screen
    // opened, not which tile opened it, so tests that need to tell two openings apart compare
    // controller pointers.
    std::string className() const override { return "FakeApplet"; }
};

// A menu that notes whether the seed store was in place when its view loaded.
class ProbeMenu : public AIMenuViewController {
public:
    // Static because the menu is created through the class registry during launch, before the test
    // has a pointer to it. The values outlive a test, so loads is set to 0 before launching.
    static inline bool seedPresentAtLoad = false;
    static inline int loads = 0;
    void viewDidLoad() override {
        ++loads;
        // Checked ahead of the base class's viewDidLoad, so nothing that loading the menu does can
        // be what put the file there.
        seedPresentAtLoad = core::FileManager::fileExists(SolvraAppDelegate::seedStorePath());
        AIMenuViewController::viewDidLoad();
    }
};

// The bundle's resources in a folder of the test's own, with a seed store of the given
// bytes or with none at all.
class TestBundle {
public:
    // Links the real resources into a new folder and points SOLVRA_RESOURCES at it, so it has to
    // be constructed before launch(). The variable must already name an existing folder, since
    // directory_iterator throws on one it cannot open.
    explicit TestBundle(std::optional<std::string> seed) {
        namespace fs = std::filesystem;
        const char* resources = std::getenv("SOLVRA_RESOURCES");
        previous_ = resources ? resources : "";
        path_ = testsupport::TemporaryHome().path() + "-bundle";
        fs::create_directories(path_);
        for (const auto& entry : fs::directory_iterator(previous_)) {
            // If the real store were linked too, the case without a seed would still find one to
            // copy.
            if (entry.path().filename() == "VuzoRedDefault.sqlite") continue;
            fs::create_symlink(entry.path(), fs::path(path_) / entry.path().filename());
        }
        // No value and an empty string differ here: nullopt leaves the bundle without the file.
        if (seed) (void)core::FileManager::write(path_ + "/VuzoRedDefault.sqlite", std::string_view(*seed), true);
        setenv("SOLVRA_RESOURCES", path_.c_str(), 1);
    }
    // The variable goes back to the real folder before the temporary one disappears. remove_all
    // deletes the symbolic links themselves and does not follow them, so the real resources stay.
    ~TestBundle() {
        setenv("SOLVRA_RESOURCES", previous_.c_str(), 1);
        std::filesystem::remove_all(path_);
    }

private:
    std::string path_;
    std::string previous_;
};

// Googletest builds a new fixture for each test, so the delegate, host and opener are fresh every
// time, while menu and root stay null until launch() fills them.
class ShellLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        // Installed after reset(), so that whatever the reset clears cannot take the opener away
        // again.
        ui::Application::shared().setURLOpener(opener);
        // The cookie test expects exactly one cookie, which would prove nothing if an earlier
        // launch had left its own in the shared storage.
        net::HTTPCookieStorage::shared().deleteAllCookies();
        ui::ClassRegistry::shared().registerType<FakeApplet>("AIContactBankViewController");
        ui::ClassRegistry::shared().registerType<FakeApplet>("AIBlockCardViewController");
    }
    void TearDown() override {
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        // The seed test registers ProbeMenu under this name. The registry is shared, so without
        // this line later tests in the same process would launch with the probe instead of the
        // real menu.
        ui::ClassRegistry::shared().registerType<AIMenuViewController>("AIMenuViewController");
    }
    // Returns void because the ASSERT macros require it. A failed one ends this helper only, not
    // the test that called it. The cast requires the menu to sit in the app's own transition
    // controller; any other navigation controller gives null and fails.
    void launch() {
        ASSERT_TRUE(headless.launch(delegate));
        menu = delegate->menuViewController();
        ASSERT_NE(menu, nullptr);
        root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
        ASSERT_NE(root, nullptr);
    }
    // Builds a new tile for the applet instead of searching the board for the one shown. The title
    // is a localization key such as "MainMenuSMSKey", not the text on screen. Tests hand the tile
    // straight to didStartApplet, so no touch handling is involved.
    std::shared_ptr<AIAppletButton> button(const std::string& title) {
        auto applet = menu->findAppletWithName(title);
        EXPECT_NE(applet, nullptr) << title;
        auto tile = AIAppletButton::buttonWithApplet(applet, gfx::Point{23, 10});
        menu->view()->addSubview(tile);
        return tile;
    }
    // Looks through a navigation controller to the screen on top of it, so a wrapped and a bare
    // applet give the same answer. The result is empty when nothing is presented.
    std::string presentedClass() const {
        auto presented = root->presentedViewController();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(presented);
        if (navigation && navigation->topViewController()) return navigation->topViewController()->className();
        return presented ? presented->className() : "";
    }

    // Members are destroyed in reverse order of declaration, so the fixture lets go of the screens
    // and the delegate before the host and the driver.
    host::Driver driver;
    host::HeadlessHost headless;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    std::shared_ptr<AIMenuViewController> menu;
    std::shared_ptr<AIAppletTransitionViewController> root;
};

TEST_F(ShellLaunchTest, SeedStoreIsCopiedBeforeTheMenuLoads) {
    TestBundle bundle("seed");
    // Has to come before launch(), which creates the menu from the class registered under this
    // name.
    ui::ClassRegistry::shared().registerType<ProbeMenu>("AIMenuViewController");
    ProbeMenu::loads = 0;
    launch();
    // One load also proves that seedPresentAtLoad was written during this launch and is not a
    // leftover value.
    EXPECT_EQ(ProbeMenu::loads, 1);
    EXPECT_TRUE(ProbeMenu::seedPresentAtLoad);
    EXPECT_EQ(core::FileManager::read(SolvraAppDelegate::seedStorePath()).take(), core::Data({'s', 'e', 'e', 'd'}));
}

// The bundle offers four bytes, but the store on disk is already there with none. A size of 0
// after the launch shows that the existence of the file decides, not its size or content.
TEST_F(ShellLaunchTest, AStoreAlreadyInDocumentsIsKeptEvenWhenEmpty) {
    TestBundle bundle("seed");
    (void)core::FileManager::write(SolvraAppDelegate::seedStorePath(), std::string_view(""), true);
    launch();
    EXPECT_EQ(core::FileManager::read(SolvraAppDelegate::seedStorePath())->size(), 0u);
}

TEST_F(ShellLaunchTest, AMissingSeedIsLoggedAndTheLaunchGoesOn) {
    TestBundle bundle(std::nullopt);
    // Capturing has to begin before the launch, because both messages are written during it. The
    // second fragment checked below stops at the opening quote, so the wording of the underlying
    // error is not pinned.
    core::LogCapture log;
    launch();
    EXPECT_TRUE(log.contains("UIApplicationDelegate: Couldn't create the writable database"));
    EXPECT_TRUE(log.contains("Failed to create writable database file with message '"));
    EXPECT_TRUE(menu->isViewLoaded());
}

// Builds its own delegate and host in each round, hiding the fixture's menu and root, because the
// language is chosen during launch and two choices need two launches.
TEST_F(ShellLaunchTest, LaunchShowsTheMenuInTheRootInTheChosenLanguageWithTheTrackerStarted) {
    // The user's choice when the market allows it; a code it does not allow is never set.
    for (const char* chosen : {"nb", "xx"}) {
        SCOPED_TRACE(chosen);
        core::UserDefaults::standard()->setString(chosen, SolvraAppDelegate::kUserSetLanguageKey);
        // The status bar is hidden and the tracker stopped beforehand, so the checks below can
        // only pass if the launch itself changes both.
        ui::Application::shared().setStatusBarHidden(true);
        analytics::Tracker::sharedTracker()->stopTracker();
        auto app = std::make_shared<SolvraAppDelegate>();
        host::HeadlessHost host;
        ASSERT_TRUE(host.launch(app));
        auto menu = app->menuViewController();
        auto root = std::dynamic_pointer_cast<AIAppletTransitionViewController>(menu->navigationController());
        ASSERT_NE(root, nullptr);
        auto language = RMLocalizationSystem::sharedLocalSystem()->getCurrentLanguage();
        ASSERT_TRUE(language);
        // Compares two truths. For "nb" the right side is true, so the language must be "nb"; for
        // "xx" it is false, so the language may be anything but "xx", without saying which one was
        // picked.
        EXPECT_EQ(*language == chosen, std::string(chosen) == "nb") << *language;
        EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
        EXPECT_TRUE(app->window()->isKeyWindow());
        EXPECT_EQ(app->window()->rootViewController(), root);
        EXPECT_EQ(root->topViewController(), menu);
        EXPECT_TRUE(root->isNavigationBarHidden());
        EXPECT_NE(std::dynamic_pointer_cast<AINavigationBar>(root->navigationBar()), nullptr);
        EXPECT_TRUE(analytics::Tracker::sharedTracker()->isStarted());
    }
    // The defaults outlive this test, and a leftover "xx" would be read as the user's choice by
    // later launches.
    core::UserDefaults::standard()->removeObjectForKey(SolvraAppDelegate::kUserSetLanguageKey);
}

TEST_F(ShellLaunchTest, LaunchRecordsTheStartPageViewsInOrder) {
    core::LogCapture log;
    launch();
    auto lines = log.lines();
    // Gives the index of the first line holding the fragment, or -1 when there is none.
    auto at = [&lines](const std::string& fragment) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(fragment) != std::string::npos) return int(i);
        return -1;
    };
    int version = at("Tracking uri: /mobileapp/solvra/iphone/hovedversjon/Versjon/5.2");
    int start = at("Tracking uri: /mobileapp/solvra/iphone/hovedversjon/Startside");
    ASSERT_GE(version, 0);
    // Covers absence as well as order: a missing start page gives -1, which cannot exceed a
    // version index of 0 or more.
    EXPECT_GT(start, version);
}

TEST_F(ShellLaunchTest, TheCookieIsSetForTheMobileBankHost) {
    launch();
    auto cookies = net::HTTPCookieStorage::shared().cookiesForURL(*core::URL::parse("https://m.tuv.no/"));
    ASSERT_EQ(cookies.size(), 1u);
    EXPECT_EQ(cookies[0].name, "appVersion");
    // The version 5.2 also appears in the page view expected by the test above, so a new app
    // version changes both.
    EXPECT_EQ(cookies[0].value, "TUVApp_iOS_5.2");
}

// Walks the menu through opening, shown, closing and free. Taps in the first three states must be
// dropped, and only the tap after the closing animation may open a second applet.
TEST_F(ShellLaunchTest, TwoQuickTapsOpenOneApplet) {
    launch();
    auto contact = button("MainMenuContactBankKey");
    auto block = button("MainMenuBlockCardKey");
    menu->didStartApplet(*contact);
    menu->didStartApplet(*block);
    driver.advance(0.2);
    menu->didStartApplet(*block);  // still opening
    driver.finishAnimations();
    EXPECT_EQ(presentedClass(), "FakeApplet");
    // Kept for comparing pointers, as either tile would present a screen named "FakeApplet".
    // Holding it also keeps the object alive, so the controller opened at the end cannot reuse its
    // address and look like the first.
    auto first = root->presentedViewController();
    menu->didStartApplet(*block);  // shown
    driver.finishAnimations();
    EXPECT_EQ(root->presentedViewController(), first);

    int completions = 0;
    // Added once the first opening is over, so the count covers the closing alone: 0 halfway
    // through and 1 when its animation has finished.
    auto token = core::NotificationCenter::defaultCenter().addObserver(
        AIAppletTransitionViewController::kDidCompleteNotification, nullptr,
        [&completions](const core::Notification&) { ++completions; });
    menu->closeApplet();
    driver.advance(0.2);
    // This tap must be dropped rather than queued, which is why nothing is presented once the
    // closing has finished.
    menu->didStartApplet(*block);  // closing: the menu is not free yet
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(menu->isAppletRunning());
    driver.finishAnimations();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(menu->isAppletRunning());
    EXPECT_EQ(root->presentedViewController(), nullptr);

    menu->didStartApplet(*block);
    driver.finishAnimations();
    EXPECT_NE(root->presentedViewController(), nullptr);
    EXPECT_NE(root->presentedViewController(), first);
}

// Each opening records the page view of its class; a class the app lacks opens nothing.
TEST_F(ShellLaunchTest, OpeningsRecordThePageViewOfTheirClass) {
    ui::ClassRegistry::shared().registerType<FakeApplet>("AISMSViewController");
    ui::ClassRegistry::shared().registerType<FakeApplet>("FakeApplet");
    launch();
    // With https accepted, the e-invoice and info buttons hand their address to the opener, which
    // is compared as a whole at the end.
    opener->setCanOpenScheme("https", true);
    const std::string path = "page /mobileapp/solvra/iphone/hovedversjon";
    auto descriptor = [](const char* className) {
        return APAppletWrapper::appletWrapperWithTitle("Test", "", className, className, AppletPresentationInNavigation);
    };
    struct Case {
        std::string name;
        std::function<void()> open;
        std::vector<std::string> records;
        bool presents;
    };
    // The lambdas run later, one per round, so each tile is built only when its case is reached.
    // The missing class still records its page view although nothing opens, and FakeApplet opens
    // without a record. The last two cases leave for the browser, so they record a view but
    // present nothing.
    const std::vector<Case> cases = {
        {"SMS tile", [&] { menu->didStartApplet(*button("MainMenuSMSKey")); }, {path + "/SMS-tjenester/"}, true},
        {"contact tile", [&] { menu->didStartApplet(*button("MainMenuContactBankKey")); }, {path + "/Kontakt/"}, true},
        {"missing class", [&] { menu->startApplet(descriptor("AINoSuchViewController")); }, {path + "/Fjernbok/"}, false},
        {"class outside the table", [&] { menu->startApplet(descriptor("FakeApplet")); }, {}, true},
        {"e-invoice badge", [&] { menu->didPressEInvoiceButton(*menu->view()); }, {path + "/Kontoluke/"}, false},
        {"info button", [&] { menu->didPressInfoButton(*menu->view()); }, {path + "/Kontoluke/"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so the records compared below belong to that opening
        // alone.
        TrackingRecorder tracking;
        c.open();
        driver.runUntilIdle();
        driver.finishAnimations();
        EXPECT_EQ(tracking.records(), c.records);
        EXPECT_EQ(root->presentedViewController() != nullptr, c.presents);
        // Called even when nothing was presented, because the next case needs a free menu.
        menu->closeApplet();
        driver.finishAnimations();
        EXPECT_FALSE(menu->isAppletRunning());
    }
    // The whole list is compared, so this also shows that the four applet openings sent nothing to
    // the browser.
    EXPECT_EQ(opener->openedURLs(), (std::vector<std::string>{
                                        RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(
                                            "MobileBankEInvoiceDeepLinkKey", ""),
                                        RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(
                                            "MobileBankURLKey", "")}));
}

// Web descriptors: in the app's navigation controller (style 3 without its buttons), or alone.
TEST_F(ShellLaunchTest, WebAppletsOpenTheirPageInTheirStyle) {
    launch();
    struct Case {
        int style;
        bool wrapped;
        bool buttonsHidden;
    };
    const std::vector<Case> cases = {
        {AppletPresentationWebInNavigation, true, false},
        {AppletPresentationWebInNavigationNoButtons, true, true},
        {AppletPresentationWebModal, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        menu->startApplet(APAppletWebWrapper::appletWrapperWithTitle("Test", "", "AIWebViewController",
                                                                     "AIWebViewController", "TestPageURLKey",
                                                                     "MainMenuPensionKey", c.style));
        driver.finishAnimations();
        auto presented = root->presentedViewController();
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(presented);
        // Asserted before the next line uses navigation, which is null for the page presented
        // alone.
        ASSERT_EQ(navigation != nullptr, c.wrapped);
        auto page = std::dynamic_pointer_cast<AIWebViewController>(c.wrapped ? navigation->topViewController() : presented);
        ASSERT_NE(page, nullptr);
        // The address is expected back as the key that was passed in, whereas the title is
        // expected as the localized text of its key.
        EXPECT_EQ(page->stringURL(), "TestPageURLKey");
        EXPECT_EQ(page->title(), RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("MainMenuPensionKey"));
        EXPECT_EQ(page->isHidingNavControllers(), c.buttonsHidden);
        // Exactly one of the two delegates is set: appletDelegate for a page inside the navigation
        // controller, delegate for a page presented alone.
        EXPECT_EQ(page->appletDelegate() != nullptr, c.wrapped);
        EXPECT_EQ(page->delegate() != nullptr, !c.wrapped);
        menu->closeApplet();
        driver.finishAnimations();
        EXPECT_EQ(root->presentedViewController(), nullptr);
    }
}

// Building the root again ends the editing in the root that is there.
TEST_F(ShellLaunchTest, ANewRootEndsTheEditingInTheOldOne) {
    launch();
    auto field = std::make_shared<ui::TextField>(gfx::Rect(10, 10, 100, 30));
    menu->view()->addSubview(field);
    // Asserted because the later check would pass without meaning if the field had not been
    // editing in the first place.
    ASSERT_TRUE(field->becomeFirstResponder());
    delegate->initRootViewController();
    EXPECT_FALSE(field->isFirstResponder());
    // The fixture still holds the old menu, so the comparison is between two live objects.
    EXPECT_NE(delegate->menuViewController(), menu);
}

// The browser takes over and nothing is presented, so there is no closing animation that could
// free the menu. It must be free as soon as the queue is empty, which the contact tile opened
// right afterwards confirms.
TEST_F(ShellLaunchTest, ThePensionTileOpensTheBrowserAndFreesTheMenuAtOnce) {
    launch();
    opener->setCanOpenScheme("https", true);
    menu->didStartApplet(*button("MainMenuPensionKey"));
    driver.runUntilIdle();
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"https://m.tuv.no/pensjon"});
    EXPECT_FALSE(menu->isAppletRunning());
    EXPECT_FALSE(root->isBusy());
    menu->didStartApplet(*button("MainMenuContactBankKey"));
    driver.finishAnimations();
    EXPECT_EQ(presentedClass(), "FakeApplet");
}

// Unlike the test above, no scheme is declared openable here, so both addresses are refused.
TEST_F(ShellLaunchTest, ThePensionTileAndTheCallButtonSayWhenNoProgramTakesTheAddress) {
    launch();
    // Clears alerts the launch may have shown, since each case counts exactly one.
    ui::AlertView::dismissAllWithoutNotifying();
    const std::string noProgram = RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(
        "NoApplicationForAddressTitleKey", "");
    struct Case {
        std::function<void()> press;
        std::string address;
        std::string shown;  // in the alert's message
    };
    const std::string number = BizSettings::stringForKey("CustomerServiceNumber");
    // The pension case calls the menu directly, while the other taps the control identified as
    // "menu.call", so it also covers the wiring of that button.
    const std::vector<Case> cases = {
        {[&] { menu->didStartApplet(*button("MainMenuPensionKey")); }, "https://m.tuv.no/pensjon",
         "https://m.tuv.no/pensjon"},
        {[&] { ASSERT_TRUE(driver.tap(driver.findByIdentifier("menu.call"))); }, "tel://" + number, " " + number + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        opener->clear();
        c.press();
        driver.runUntilIdle();
        // The opener records the address although no program took it, so this checks what was
        // attempted.
        EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{c.address});
        auto alerts = ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), noProgram);
        EXPECT_NE(alerts[0]->message().find(c.shown), std::string::npos) << alerts[0]->message();
        // Checked while the alert is still on screen: the menu does not wait for it to be
        // dismissed.
        EXPECT_FALSE(menu->isAppletRunning());
        alerts[0]->tapButtonAtIndex(alerts[0]->cancelButtonIndex());
        driver.finishAnimations();
        EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    }

    // Other openers keep quiet and only log: a call the system cannot place shows nothing.
    core::LogCapture log;
    BizTelephony::callNumberInternationalCall("22 48 50 00", false);
    driver.runUntilIdle();
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_TRUE(log.contains("no program opened a tel URL"));
}

TEST_F(ShellLaunchTest, ACommandURLOpensTheNamedAppletAndAnUnknownOneNothing) {
    launch();
    core::LogCapture log;
    // True means the command was recognised, not that an applet opened. An unknown name and a
    // missing one are both accepted and then ignored with a log line.
    EXPECT_TRUE(ui::Application::shared().handleOpenURL(*core::URL::parse("dedizir://openApplet?appletName=Nonsense")));
    EXPECT_TRUE(ui::Application::shared().handleOpenURL(*core::URL::parse("dedizir://openApplet")));
    driver.runUntilIdle();
    driver.finishAnimations();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_FALSE(root->isBusy());
    EXPECT_TRUE(log.contains("AIMenuViewController: no applet of that name; command ignored"));

    EXPECT_TRUE(ui::Application::shared().handleOpenURL(
        *core::URL::parse("dedizir://openApplet?appletName=MainMenuContactBankKey")));
    // handleOpenURL returns before the applet starts; the opening happens when runUntilIdle works
    // off the main queue.
    EXPECT_FALSE(root->isBusy());  // posted on the main queue
    driver.runUntilIdle();
    driver.finishAnimations();
    EXPECT_EQ(presentedClass(), "FakeApplet");
    // No tile was pressed, so there is no tile position to open from, and the point must read {-1,
    // -1}.
    EXPECT_EQ(root->presentModalViewFromPoint(), (gfx::Point{-1, -1}));
}

TEST_F(ShellLaunchTest, OtherURLsAreNotHandled) {
    launch();
    // The last address differs from an accepted command only in the case of its scheme, so the
    // scheme is matched exactly. The second carries a token in its fragment, which must not reach
    // the log.
    for (const char* text : {"no.tuv.solvra://somewhere", "fb100000000000001://authorize#access_token=secret",
                             "https://m.tuv.no/", "DEDIZIR://openApplet?appletName=MainMenuContactBankKey"}) {
        core::LogCapture log;
        EXPECT_FALSE(ui::Application::shared().handleOpenURL(*core::URL::parse(text))) << text;
        EXPECT_FALSE(log.contains("secret"));
    }
    driver.finishAnimations();
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// Without a hand-off to the BankID app in this run, a BankID return is another app's URL.
TEST_F(ShellLaunchTest, ABankIDReturnWithoutAHandOffChangesNothing) {
    launch();
    // An applet is opened first so that an unwanted effect would show: the same controller must
    // still be presented and running afterwards.
    menu->didStartApplet(*button("MainMenuContactBankKey"));
    driver.finishAnimations();
    auto applet = root->presentedViewController();
    ASSERT_NE(applet, nullptr);
    core::LogCapture log;
    EXPECT_FALSE(ui::Application::shared().handleOpenURL(*core::URL::parse("no.tuv.solvra://bankid-app-checkstatus")));
    driver.runUntilIdle();
    driver.finishAnimations();
    EXPECT_EQ(root->presentedViewController(), applet);
    EXPECT_TRUE(menu->isAppletRunning());
    EXPECT_FALSE(menu->isRunningMobileBankApplet());
    EXPECT_TRUE(log.contains("SolvraAppDelegate: BankID return without a hand-off; ignored"));
}

// The host of an incoming URL is logged, but what it decodes to cannot forge a line or steer a
// terminal, and a huge one is cut.
TEST_F(ShellLaunchTest, AnIncomingURLIsLoggedEscapedOnOneLine) {
    launch();
    // Decodes to a line feed, a carriage return and an escape character around plain text. Written
    // raw, the text after the line feed would start a line of its own reading "solvra[info]
    // forged". The expected entry shows the three control characters as \x0A, \x0D and \x1B and
    // leaves brackets and spaces alone.
    auto forged = core::URL::parse("no.tuv.solvra://evil%0Asolvra%5Binfo%5D%20forged%0D%1B%5B2J");
    // A host of 1,048,576 letters, whose log line must still stay under 400 characters.
    auto huge = core::URL::parse("no.tuv.solvra://" + std::string(1 << 20, 'h'));
    ASSERT_TRUE(forged && huge);
    core::LogCapture log;
    EXPECT_FALSE(ui::Application::shared().handleOpenURL(*forged));
    EXPECT_FALSE(ui::Application::shared().handleOpenURL(*huge));
    std::vector<std::string> opened;
    for (const auto& line : log.lines())
        if (line.find("open URL") != std::string::npos) opened.push_back(line);
    // Two URLs must give exactly two matching lines.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "SolvraAppDelegate: open URL no.tuv.solvra://evil\\x0Asolvra[info] forged\\x0D\\x1B[2J");
    EXPECT_LT(opened[1].size(), 400u);
    // Covers every captured line, so other messages logged for these URLs must be escaped as well.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
}

}  // namespace
