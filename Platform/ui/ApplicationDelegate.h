#pragma once

#include <string>

#include "core/URL.h"
#include "core/Value.h"

namespace ui {

class Application;

// The app's side of the application life cycle. Every operation is optional.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // The launch options are passed on untouched. Answers false when the app cannot start.
    virtual bool applicationDidFinishLaunchingWithOptions(Application&, const core::Value::Dictionary&) { return true; }
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
    virtual void applicationDidReceiveMemoryWarning(Application&) {}
    // A URL of one of the app's own schemes was opened; answers whether the app handled it.
    virtual bool applicationOpenURLSourceApplicationAnnotation(Application&, const core::URL&, const std::string&,
                                                               const core::Value&) {
        return false;
    }
};

}  // namespace ui
