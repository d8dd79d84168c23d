/*
 * Checks the application object: the order of its life cycle calls, the opening of URLs, the
 * status bar and screen measures, and the key window. The application and the main screen are
 * shared objects, so the tests reach them through their accessors and set the delegate or URL
 * opener they need. URLs go through an opener that can be replaced: a recording one answers from a
 * table of schemes, while the desktop one runs xdg-open, which a fake script on the PATH stands in
 * for. Results of an opening come back through the main run loop, so the tests turn it before they
 * look.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "UiTest.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "ui/Application.h"
#include "ui/DesktopURLOpener.h"
#include "ui/RecordingURLOpener.h"

namespace {

using Journal = std::vector<std::string>;

// Writes each callback as a word in one list, so a test can compare the whole order, and keeps the
// launch options for inspection.
class RecordingAppDelegate : public ui::ApplicationDelegate {
public:
    Journal calls;
    core::Value::Dictionary options;
    bool applicationDidFinishLaunchingWithOptions(ui::Application&, const core::Value::Dictionary& o) override {
        options = o;
        calls.push_back("launch");
        return true;
    }
    void applicationDidBecomeActive(ui::Application&) override { calls.push_back("active"); }
    void applicationWillResignActive(ui::Application&) override { calls.push_back("resign"); }
    void applicationDidEnterBackground(ui::Application&) override { calls.push_back("background"); }
    void applicationWillEnterForeground(ui::Application&) override { calls.push_back("foreground"); }
    void applicationWillTerminate(ui::Application&) override { calls.push_back("terminate"); }
    bool applicationOpenURLSourceApplicationAnnotation(ui::Application&, const core::URL& url, const std::string& source,
                                                       const core::Value&) override {
        calls.push_back("open " + url.absoluteString() + " from " + source);
        return true;
    }
};

class ApplicationTest : public uitest::UiTest {};

TEST_F(ApplicationTest, LifeCycleReachesTheDelegateAndIsPostedUnderThePlatformNames) {
    Journal posted;
    // The empty name subscribes to notifications of all names; the prefix filter then drops those
    // that do not concern the application.
    auto token = core::NotificationCenter::defaultCenter().addObserver("", nullptr, [&](const core::Notification& n) {
        if (n.name.starts_with("UIApplication")) posted.push_back(n.name);
    });
    auto delegate = std::make_shared<RecordingAppDelegate>();
    auto& app = ui::Application::shared();
    EXPECT_TRUE(app.launch(delegate, {{"url", core::Value("x")}}));
    app.becomeActive();  // already active: nothing
    app.enterBackground();
    app.becomeActive();
    app.terminate();
    EXPECT_EQ(delegate->options.count("url"), 1u);
    // Launching also activates. Entering the background gives resign and background, coming back
    // gives foreground and active, and terminating an active application gives resign and
    // terminate with no background between them.
    EXPECT_EQ(delegate->calls, (Journal{"launch", "active", "resign", "background", "foreground", "active", "resign",
                                        "terminate"}));
    EXPECT_EQ(posted, (Journal{"UIApplicationDidFinishLaunchingNotification", "UIApplicationDidBecomeActiveNotification",
                               "UIApplicationWillResignActiveNotification", "UIApplicationDidEnterBackgroundNotification",
                               "UIApplicationWillEnterForegroundNotification", "UIApplicationDidBecomeActiveNotification",
                               "UIApplicationWillResignActiveNotification", "UIApplicationWillTerminateNotification"}));
    // Terminating only changes the state here; the process and the shared object live on.
    EXPECT_EQ(app.state(), ui::ApplicationState::NotRunning);
}

TEST_F(ApplicationTest, URLsGoThroughTheReplaceableOpener) {
    auto& app = ui::Application::shared();
    auto opener = std::make_shared<ui::RecordingURLOpener>();
    // Only tel is allowed, so the other scheme must be refused by canOpenURL and openURL alike.
    opener->setCanOpenScheme("tel", true);
    app.setURLOpener(opener);
    auto tel = *core::URL::parse("tel://22480000");
    auto other = *core::URL::parse("otherapp:///?token=1");
    EXPECT_TRUE(app.canOpenURL(tel));
    EXPECT_FALSE(app.canOpenURL(other));
    EXPECT_TRUE(app.openURL(tel));
    EXPECT_FALSE(app.openURL(other));
    // The recording opener notes refused URLs as well, so a test can see what was attempted.
    EXPECT_EQ(opener->openedURLs(), (Journal{"tel://22480000", "otherapp:///?token=1"}));

    auto delegate = std::make_shared<RecordingAppDelegate>();
    app.setDelegate(delegate);
    EXPECT_TRUE(app.handleOpenURL(*core::URL::parse("myapp://open"), "browser"));
    // The incoming URL reaches the delegate without a launch before it.
    EXPECT_EQ(delegate->calls.back(), "open myapp://open from browser");
}

TEST_F(ApplicationTest, TheDesktopOpenerOnlyTakesSchemesTheDesktopHandles) {
    ui::DesktopURLOpener desktop;
    for (const char* url : {"http://a.example", "https://a.example", "mailto:x@a.example", "tel:123", "sms:123"})
        EXPECT_TRUE(desktop.canOpenURL(*core::URL::parse(url))) << url;
    // The check has to be a list of accepted schemes: local files, scripts and the schemes of
    // other applications are turned down because they are not on it.
    for (const char* url : {"file:///etc/passwd", "otherapp:///", "social123://authorize", "javascript:alert(1)"}) {
        EXPECT_FALSE(desktop.canOpenURL(*core::URL::parse(url))) << url;
        // openURL makes the same check itself and does not rely on the caller having asked
        // canOpenURL first.
        EXPECT_FALSE(desktop.openURL(*core::URL::parse(url))) << url;
    }
}

// A stand-in `xdg-open` on the PATH that ends with the given status and notes its argument.
class FakeDesktopOpener {
public:
    explicit FakeDesktopOpener(int status) {
        folder_ = std::filesystem::path(std::getenv("SOLVRA_HOME")) / "bin";
        std::filesystem::create_directories(folder_);
        std::ofstream script(folder_ / "xdg-open");
        // The quoted "$1" keeps the URL in one piece, and printf '%s' writes it without a trailing
        // newline, so argument() can be compared exactly.
        script << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << (folder_ / "argument").string() << "\"\nexit " << status << "\n";
        // Closed before anything runs it: the text must be on disk, and Linux will not execute a
        // file that is open for writing.
        script.close();
        std::filesystem::permissions(folder_ / "xdg-open", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        previous_ = path ? path : "";
        // The folder goes first in the PATH, so this script is found before a real xdg-open, while
        // sh and other programs can still be found after it.
        setenv("PATH", (folder_.string() + ":" + previous_).c_str(), 1);
    }
    // Restores the PATH, so the fake must outlive the opening it serves.
    ~FakeDesktopOpener() { setenv("PATH", previous_.c_str(), 1); }
    std::string argument() const {
        std::ifstream in(folder_ / "argument");
        // Gives an empty string when the file cannot be read, for instance because the script
        // never ran.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path folder_;
    std::string previous_;
};

TEST_F(ApplicationTest, TheDesktopOpenerTellsWhetherAProgramTookTheURL) {
    auto url = *core::URL::parse("https://a.example/page?x=1");
    // 0 stands for a program that took the URL, the other two for failures.
    for (int status : {0, 3, 4}) {
        SCOPED_TRACE(status);
        FakeDesktopOpener fake(status);
        ui::DesktopURLOpener desktop;
        std::optional<bool> told;
        // True for all three statuses: the return value only says that the URL was handed over,
        // and the exit status comes later through the completion.
        EXPECT_TRUE(desktop.openURL(url, [&told](bool opened) { told = opened; }));
        // A real process is running, so this waits for its end with an upper limit instead of
        // moving the test clock.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return told.has_value(); }, 10));
        EXPECT_EQ(*told, status == 0);
        EXPECT_EQ(fake.argument(), "https://a.example/page?x=1");
    }
    // A scheme the desktop does not take is refused at once, and the completion hears it.
    ui::DesktopURLOpener desktop;
    std::optional<bool> told;
    EXPECT_FALSE(desktop.openURL(*core::URL::parse("otherapp:///"), [&told](bool opened) { told = opened; }));
    runUntilIdle();
    // Compares with an optional, so a completion that never came would fail here too and not pass
    // for false.
    EXPECT_EQ(told, false);
}

TEST_F(ApplicationTest, AFailedOpeningReachesTheCallerAndTheLog) {
    auto& app = ui::Application::shared();
    auto opener = std::make_shared<ui::RecordingURLOpener>();
    opener->setCanOpenScheme("https", true);
    app.setURLOpener(opener);
    Journal told;
    core::LogCapture log;
    app.openURL(*core::URL::parse("https://a.example/"), [&](bool opened) { told.push_back(opened ? "yes" : "no"); });
    // The opener allows only https, so this one fails, and the caller hears "no".
    app.openURL(*core::URL::parse("tel://22480000"), [&](bool opened) { told.push_back(opened ? "yes" : "no"); });
    EXPECT_TRUE(told.empty());  // on the main queue, not inside the call
    runUntilIdle();
    EXPECT_EQ(told, (Journal{"yes", "no"}));
    EXPECT_TRUE(log.contains("no program opened a tel URL"));
    // The log names the scheme but not the number, which is personal data.
    EXPECT_FALSE(log.contains("22480000"));
    // Without a completion the log is the only place where the failure shows.
    app.openURL(*core::URL::parse("sms:123"));
    runUntilIdle();
    EXPECT_TRUE(log.contains("no program opened a sms URL"));
}

TEST_F(ApplicationTest, StatusBarAndScreenMetrics) {
    auto& app = ui::Application::shared();
    auto& screen = ui::Screen::main();
    EXPECT_EQ(screen.bounds(), gfx::Rect(0, 0, 320, 480));
    // The application frame is the screen less the status bar: 480 - 20 = 460, and with a bar of
    // 40 it is 440.
    EXPECT_EQ(screen.applicationFrame(), gfx::Rect(0, 20, 320, 460));
    app.setStatusBarHeight(40);
    EXPECT_EQ(screen.applicationFrame(), gfx::Rect(0, 40, 320, 440));
    app.setStatusBarHidden(true);
    EXPECT_EQ(app.statusBarFrame(), gfx::Rect());
    screen.setTall(true);
    // A hidden bar takes no room even though its height was set to 40, so the tall screen's full
    // 568 is available.
    EXPECT_EQ(screen.applicationFrame(), gfx::Rect(0, 0, 320, 568));
    app.setNetworkActivityIndicatorVisible(true);
    EXPECT_TRUE(app.isNetworkActivityIndicatorVisible());
}

TEST_F(ApplicationTest, TheRootViewFollowsTheStatusBarAsItHidesAndShows) {
    auto window = std::make_shared<ui::Window>();
    window->setRootViewController(std::make_shared<ui::ViewController>());
    window->makeKeyAndVisible();
    auto root = window->rootViewController()->view();
    EXPECT_EQ(root->frame(), gfx::Rect(0, 20, 320, 460));
    // The root view is resized by the change itself, with no layout call or turn of the run loop
    // in between.
    ui::Application::shared().setStatusBarHidden(true);
    EXPECT_EQ(root->frame(), gfx::Rect(0, 0, 320, 480));
    ui::Application::shared().setStatusBarHidden(false);
    EXPECT_EQ(root->frame(), gfx::Rect(0, 20, 320, 460));
}

TEST_F(ApplicationTest, KeyWindowAndWindows) {
    auto first = std::make_shared<ui::Window>();
    auto second = std::make_shared<ui::Window>();
    first->makeKeyAndVisible();
    EXPECT_TRUE(first->isKeyWindow());
    second->makeKeyAndVisible();
    // There is one key window at a time, so the second takes the role from the first, yet both
    // stay in the list of windows.
    EXPECT_FALSE(first->isKeyWindow());
    EXPECT_EQ(ui::Application::shared().keyWindow(), second);
    EXPECT_EQ(ui::Application::shared().windows().size(), 2u);
}

}  // namespace
