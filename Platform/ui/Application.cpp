/*
 * Holds the application's shared state and moves it through its lifecycle. Each transition updates
 * the state, calls the delegate if there is one, then posts the matching notification, so
 * observers hear after the delegate. Launch passes through Inactive to Active, and the ways into
 * and out of the background also pass through Inactive. Windows, status bar settings and URL
 * opening are kept here too, and status bar changes are reported to DisplayState.
 */
#include "ui/Application.h"

#include <algorithm>

#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "ui/DesktopURLOpener.h"
#include "ui/DisplayState.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace ui {

Application::Application() : opener_(std::make_shared<DesktopURLOpener>()) {}

// Created on first use and kept for the rest of the process; reset clears its fields rather than
// replacing it.
std::shared_ptr<Application> Application::sharedPointer() {
    static std::shared_ptr<Application> app = std::make_shared<Application>();
    return app;
}

Application& Application::shared() { return *sharedPointer(); }

void Application::post(const char* name) { core::NotificationCenter::defaultCenter().post(name, this); }

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate, const core::Value::Dictionary& options) {
    delegate_ = std::move(delegate);
    state_ = ApplicationState::Inactive;
    // Without a delegate the launch counts as successful. A false result is only passed back to
    // the caller: the notification and the activation follow either way.
    bool ok = delegate_ ? delegate_->applicationDidFinishLaunchingWithOptions(*this, options) : true;
    post(kDidFinishLaunchingNotification);
    becomeActive();
    return ok;
}

void Application::becomeActive() {
    if (state_ == ApplicationState::Active) return;
    // Coming from the background, the foreground step runs first, so the delegate hears
    // will-enter-foreground before did-become-active.
    if (state_ == ApplicationState::Background) enterForeground();
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
    post(kDidBecomeActiveNotification);
}

void Application::resignActive() {
    if (state_ != ApplicationState::Active) return;
    // The delegate already sees Inactive when it is told that the application will resign.
    state_ = ApplicationState::Inactive;
    if (delegate_) delegate_->applicationWillResignActive(*this);
    post(kWillResignActiveNotification);
}

void Application::enterBackground() {
    if (state_ == ApplicationState::Background || state_ == ApplicationState::NotRunning) return;
    // Does nothing when already inactive, so the delegate is told of resigning once on the way
    // from Active to Background.
    resignActive();
    state_ = ApplicationState::Background;
    if (delegate_) delegate_->applicationDidEnterBackground(*this);
    post(kDidEnterBackgroundNotification);
}

void Application::enterForeground() {
    if (state_ != ApplicationState::Background) return;
    state_ = ApplicationState::Inactive;
    if (delegate_) delegate_->applicationWillEnterForeground(*this);
    post(kWillEnterForegroundNotification);
}

void Application::terminate() {
    if (state_ == ApplicationState::NotRunning) return;
    resignActive();
    if (delegate_) delegate_->applicationWillTerminate(*this);
    post(kWillTerminateNotification);
    // Changed last, so that the delegate and the observers still see Inactive or Background while
    // they handle termination.
    state_ = ApplicationState::NotRunning;
}

void Application::receiveMemoryWarning() {
    if (delegate_) delegate_->applicationDidReceiveMemoryWarning(*this);
    post(kDidReceiveMemoryWarningNotification);
}

std::vector<std::shared_ptr<Window>> Application::windows() const { return windows_; }

void Application::addWindow(const std::shared_ptr<Window>& window) {
    // Null and repeated windows are ignored, so the list holds each window once, in the order
    // first added.
    if (!window || std::find(windows_.begin(), windows_.end(), window) != windows_.end()) return;
    windows_.push_back(window);
}

void Application::removeWindow(const Window& window) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w.get() == &window; }),
                   windows_.end());
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) {
    // A key window is thereby also listed. Passing null leaves the list alone and clears the key
    // window.
    addWindow(window);
    keyWindow_ = window;
}

void Application::setNetworkActivityIndicatorVisible(bool visible) {
    networkActivityIndicatorVisible_ = visible;
    DisplayState::noteChange();
}

void Application::setStatusBarStyle(StatusBarStyle style, bool) {
    statusBarStyle_ = style;
    DisplayState::noteChange();
}

void Application::setStatusBarHidden(bool hidden, bool) {
    bool changed = hidden != statusBarHidden_;
    statusBarHidden_ = hidden;
    // Root views are placed again only when the visibility really changes. The loop walks the copy
    // that windows() returns, so changes to the list meanwhile do not disturb it.
    if (changed)
        for (const auto& window : windows()) window->placeRootView();
    DisplayState::noteChange();
}

gfx::Rect Application::statusBarFrame() const {
    // A hidden bar gives an empty rectangle, while the stored height is kept for when it is shown
    // again.
    if (statusBarHidden_) return {};
    return {0, 0, Screen::main().bounds().width(), statusBarHeight_};
}

void Application::setStatusBarHeight(double height) {
    statusBarHeight_ = height;
    DisplayState::noteChange();
}

bool Application::openURL(const core::URL& url) { return openURL(url, {}); }

bool Application::openURL(const core::URL& url, URLOpener::Completion completion) {
    // The scheme only: an address can carry personal data.
    auto told = [scheme = url.scheme(), completion = std::move(completion)](bool opened) {
        if (!opened) core::Log::warning("no program opened a " + scheme + " URL");
        if (completion) completion(opened);
    };
    // told is moved only on the path that returns here, so it is still whole for the fallback
    // below.
    if (opener_) return opener_->openURL(url, std::move(told));
    // With no opener the failure is still logged and reported, on a later turn of the main loop,
    // while the return value says so at once.
    core::dispatchMain([told] { told(false); });
    return false;
}

bool Application::canOpenURL(const core::URL& url) const { return opener_ && opener_->canOpenURL(url); }

void Application::setURLOpener(std::shared_ptr<URLOpener> opener) { opener_ = std::move(opener); }

bool Application::handleOpenURL(const core::URL& url, const std::string& sourceApplication,
                                const core::Value& annotation) {
    // False when there is no delegate to take the URL.
    return delegate_ && delegate_->applicationOpenURLSourceApplicationAnnotation(*this, url, sourceApplication, annotation);
}

// Restores the starting values silently: the delegate gets no call and no notification is posted.
// An opener set through setURLOpener is replaced by a new desktop one.
void Application::reset() {
    delegate_.reset();
    state_ = ApplicationState::NotRunning;
    windows_.clear();
    keyWindow_.reset();
    networkActivityIndicatorVisible_ = false;
    statusBarStyle_ = StatusBarStyle::Default;
    statusBarHidden_ = false;
    statusBarHeight_ = 20;
    ignoring_ = 0;
    opener_ = std::make_shared<DesktopURLOpener>();
}

}  // namespace ui
