#pragma once

#include <memory>

#include "analytics/LifecycleSession.h"
#include "core/Value.h"

namespace analytics {

// Base of an application delegate whose life-cycle handlers record the matching events in
// the life-cycle session. A subclass that overrides a handler calls the base's handler to
// keep the event.
class ApplicationDelegateBase {
public:
    explicit ApplicationDelegateBase(std::shared_ptr<LifecycleSession> session = LifecycleSession::shared());
    virtual ~ApplicationDelegateBase() = default;

    // Records the launch; answers true.
    virtual bool applicationDidFinishLaunchingWithOptions(const core::Value::Dictionary& options);
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
    // Records the notification's arrival (not its contents).
    virtual void applicationDidReceiveRemoteNotification(const core::Value::Dictionary& userInfo);
    virtual void applicationWillTerminate();

    LifecycleSession& lifecycleSession() const { return *session_; }

private:
    std::shared_ptr<LifecycleSession> session_;
};

}  // namespace analytics
