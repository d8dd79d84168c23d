/*
 * Turns application life-cycle callbacks into named events in the session given at construction,
 * which queues each one on disk and then tries to send what is waiting.
 */
#include "analytics/ApplicationDelegateBase.h"

namespace analytics {

ApplicationDelegateBase::ApplicationDelegateBase(std::shared_ptr<LifecycleSession> session)
    : session_(std::move(session)) {}

bool ApplicationDelegateBase::applicationDidFinishLaunchingWithOptions(const core::Value::Dictionary& options) {
    // Keeps only whether launch options were given, not what they held: an empty dictionary
    // records withOptions as false.
    session_->recordEvent(LifecycleSession::kLaunch, {{"withOptions", !options.empty()}});
    return true;
}

void ApplicationDelegateBase::applicationDidEnterBackground() { session_->recordEvent(LifecycleSession::kBackground); }

void ApplicationDelegateBase::applicationWillEnterForeground() { session_->recordEvent(LifecycleSession::kForeground); }

void ApplicationDelegateBase::applicationDidReceiveRemoteNotification(const core::Value::Dictionary&) {
    session_->recordEvent(LifecycleSession::kRemoteNotification);
}

void ApplicationDelegateBase::applicationWillTerminate() { session_->recordEvent(LifecycleSession::kTerminate); }

}  // namespace analytics
