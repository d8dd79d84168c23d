#pragma once

#include <memory>

#include "analytics/LifecycleSession.h"
#include "core/Value.h"
#include "ui/ApplicationDelegate.h"

namespace analytics {

// Base of an application delegate whose life-cycle handlers record the matching events in
// the life-cycle session. A subclass that overrides a handler calls the base's handler to
// keep the event.
class ApplicationDelegateBase : public ui::ApplicationDelegate {
public:
    explicit ApplicationDelegateBase(std::shared_ptr<LifecycleSession> session = LifecycleSession::shared());

    // Records the launch; answers true.
    bool applicationDidFinishLaunchingWithOptions(ui::Application& application,
                                                  const core::Value::Dictionary& options) override;
    void applicationDidEnterBackground(ui::Application& application) override;
    void applicationWillEnterForeground(ui::Application& application) override;
    // Records the notification's arrival (not its contents).
    virtual void applicationDidReceiveRemoteNotification(ui::Application& application,
                                                         const core::Value::Dictionary& userInfo);
    void applicationWillTerminate(ui::Application& application) override;

    LifecycleSession& lifecycleSession() const { return *session_; }

private:
    std::shared_ptr<LifecycleSession> session_;
};

}  // namespace analytics
