#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/ApplicationDelegateBase.h"
#include "analytics/TrackerDelegate.h"
#include "core/Date.h"
#include "core/URL.h"
#include "ui/ApplicationDelegate.h"
#include "ui/Window.h"

class AIMenuViewController;

// The app's delegate: the launch sequence (language, seed store, analytics, window with the
// menu, command URLs, the app-version cookie) and the routing of URLs other programs open.
class SolvraAppDelegate : public analytics::ApplicationDelegateBase,
                          public analytics::TrackerDelegate,
                          public std::enable_shared_from_this<SolvraAppDelegate> {
public:
    static constexpr const char* kUserSetLanguageKey = "UserSetLanguage";
    static constexpr const char* kDidForceUpdateCurrenciesKey = "didForceUpdateCurrencies";
    static constexpr const char* kSeedStoreName = "VuzoRedDefault";
    static constexpr const char* kBankIDCheckStatusHost = "bankid-app-checkstatus";
    static constexpr const char* kBankIDCheckStatusPath = "/segp/appo/logon/bankid-app-checkstatus";
    static constexpr double kTrackerDispatchPeriod = 10;

    SolvraAppDelegate();

    bool applicationDidFinishLaunchingWithOptions(ui::Application& application,
                                                  const core::Value::Dictionary& options) override;
    bool applicationOpenURLSourceApplicationAnnotation(ui::Application& application, const core::URL& url,
                                                       const std::string& sourceApplication,
                                                       const core::Value& annotation) override;
    void applicationDidReceiveMemoryWarning(ui::Application& application) override;
    void applicationWillTerminate(ui::Application& application) override;
    void applicationDidEnterBackground(ui::Application& application) override;
    void applicationWillEnterForeground(ui::Application& application) override;
    void trackerDispatchDidComplete(analytics::Tracker& tracker, int eventsDispatched, int eventsFailed) override;

    void initLocalizationSystem();
    void initRootViewController();
    // Copies the bundle's seed store into Documents unless a file of that name is there.
    void createEditableCopyOfDatabaseIfNeeded();

    // The first candidate the allowed list holds, else "en".
    static std::string chooseLanguage(const std::vector<std::string>& allowed,
                                      const std::vector<std::optional<std::string>>& candidates);
    // The secure check-status address on the mobile-bank host.
    static std::string bankIDCheckStatusURL();
    static std::string seedStorePath();
    // The screens and views the app creates by name; a name registered already is kept.
    static void registerClasses();
    // A repair of stored records run at launch right after the seed copy, before the menu reads
    // the store; subsystems above the shell install theirs before the launch.
    static void addLaunchStoreRepair(std::function<void()> repair);
    // How the rate list's last-updated date is stored; the currency side installs it at start-up.
    static void setRateListDateSaver(std::function<void(const core::Date&)> saver);

    // Offered, no caller: once per installation, dates the rate list back to 1970 so that the
    // next due check downloads it.
    void onceForceUpdateCurrencies();
    // The social-network sign-in return, tried first on every opened URL; it answers whether
    // the URL was its return ("fb" + FacebookAppId) and, then, whether it was taken. The persons
    // folder installs it at start-up.
    struct SignInReturn {
        bool isReturn = false;
        bool taken = false;
    };
    static void setSignInReturnHandler(std::function<SignInReturn(const core::URL&)> handler);

    const std::shared_ptr<ui::Window>& window() const { return window_; }
    const std::shared_ptr<AIMenuViewController>& menuViewController() const { return menuViewController_; }

private:
    void startTracker();
    void recordStartPageViews();

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<AIMenuViewController> menuViewController_;
};
