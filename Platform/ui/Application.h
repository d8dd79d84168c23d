#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/URL.h"
#include "core/Value.h"
#include "gfx/Rect.h"
#include "ui/ApplicationDelegate.h"
#include "ui/Responder.h"
#include "ui/URLOpener.h"

namespace ui {

class Window;

enum class ApplicationState { NotRunning, Inactive, Active, Background };
enum class StatusBarStyle { Default = 0, LightContent = 1, BlackTranslucent = 2, BlackOpaque = 3 };

// The running app: its delegate, its windows and key window, its life cycle (told to the
// delegate and posted as notifications through core::NotificationCenter), the status bar, and
// opening URLs in other programs.
class Application : public Responder {
public:
    static constexpr const char* kDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
    static constexpr const char* kDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
    static constexpr const char* kWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
    static constexpr const char* kDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
    static constexpr const char* kWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
    static constexpr const char* kWillTerminateNotification = "UIApplicationWillTerminateNotification";
    static constexpr const char* kDidReceiveMemoryWarningNotification =
        "UIApplicationDidReceiveMemoryWarningNotification";

    static Application& shared();
    static std::shared_ptr<Application> sharedPointer();

    std::string className() const override { return "Application"; }

    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // Life cycle, driven by the host. launch() tells the delegate and becomes active; answers
    // the delegate's answer. The others do nothing when the app is already in that state.
    bool launch(std::shared_ptr<ApplicationDelegate> delegate, const core::Value::Dictionary& options = {});
    void resignActive();
    void becomeActive();
    void enterBackground();
    void enterForeground();
    void terminate();
    void receiveMemoryWarning();
    ApplicationState state() const { return state_; }

    // Windows.
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void addWindow(const std::shared_ptr<Window>& window);
    void removeWindow(const Window& window);
    void setKeyWindow(const std::shared_ptr<Window>& window);

    // Status bar.
    bool isNetworkActivityIndicatorVisible() const { return networkActivityIndicatorVisible_; }
    void setNetworkActivityIndicatorVisible(bool visible);
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style, bool animated = false);
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool animated = false);
    // 20 points high (40 during a call) across the screen; empty while hidden.
    gfx::Rect statusBarFrame() const;
    void setStatusBarHeight(double height);

    // While ignoring (counted begin/end), touches are not delivered.
    void beginIgnoringInteractionEvents() { ++ignoring_; }
    void endIgnoringInteractionEvents() { if (ignoring_ > 0) --ignoring_; }
    bool isIgnoringInteractionEvents() const { return ignoring_ > 0; }

    // Other programs. An opening that fails once started (no program takes the URL) is logged.
    bool openURL(const core::URL& url);
    // The same; the completion is told once, on the main queue, whether a program took the URL.
    bool openURL(const core::URL& url, URLOpener::Completion completion);
    bool canOpenURL(const core::URL& url) const;
    const std::shared_ptr<URLOpener>& urlOpener() const { return opener_; }
    void setURLOpener(std::shared_ptr<URLOpener> opener);
    // A URL of the app's own schemes, opened from outside: handed to the delegate.
    bool handleOpenURL(const core::URL& url, const std::string& sourceApplication = {},
                       const core::Value& annotation = {});

    // Back to a fresh, not yet launched application with the desktop opener (between tests).
    void reset();

    Application();

private:
    void post(const char* name);

    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::NotRunning;
    std::vector<std::shared_ptr<Window>> windows_;
    std::weak_ptr<Window> keyWindow_;
    bool networkActivityIndicatorVisible_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false;
    double statusBarHeight_ = 20;
    int ignoring_ = 0;
    std::shared_ptr<URLOpener> opener_;
};

}  // namespace ui
