#include "analytics/ApplicationDelegateBase.h"

namespace analytics {

ApplicationDelegateBase::ApplicationDelegateBase(std::shared_ptr<LifecycleSession> session)
    : session_(std::move(session)) {}

bool ApplicationDelegateBase::applicationDidFinishLaunchingWithOptions(ui::Application&,
                                                                       const core::Value::Dictionary& options) {
    session_->recordEvent(LifecycleSession::kLaunch, {{"withOptions", !options.empty()}});
    return true;
}

void ApplicationDelegateBase::applicationDidEnterBackground(ui::Application&) { session_->recordEvent(LifecycleSession::kBackground); }

void ApplicationDelegateBase::applicationWillEnterForeground(ui::Application&) { session_->recordEvent(LifecycleSession::kForeground); }

void ApplicationDelegateBase::applicationDidReceiveRemoteNotification(ui::Application&,
                                                                      const core::Value::Dictionary&) {
    session_->recordEvent(LifecycleSession::kRemoteNotification);
}

void ApplicationDelegateBase::applicationWillTerminate(ui::Application&) { session_->recordEvent(LifecycleSession::kTerminate); }

}  // namespace analytics
