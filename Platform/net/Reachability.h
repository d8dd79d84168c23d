#pragma once

#include <memory>
#include <string>

#include "core/Clock.h"

namespace net {

// Whether a host can be reached. The process's implementation can be replaced
// (tests install a ManualReachability).
//
// Watching a host posts kChangedNotification through the default notification
// centre, on the main thread, each time its answer changes, with the user info
// {kHostKey: host, kReachableKey: bool} and the Reachability as sender.
class Reachability {
public:
    static constexpr const char* kChangedNotification = "net.ReachabilityChanged";
    static constexpr const char* kHostKey = "host";
    static constexpr const char* kReachableKey = "reachable";

    virtual ~Reachability() = default;

    // Answers within a short bound on the calling thread. `host` may carry ":port".
    virtual bool isReachable(const std::string& host) = 0;
    virtual void startWatching(const std::string& host) = 0;
    virtual void stopWatching(const std::string& host) = 0;

    static std::shared_ptr<Reachability> shared();
    static void setShared(std::shared_ptr<Reachability> reachability);

protected:
    // Posts the change notification (call on the main thread).
    void postChange(const std::string& host, bool reachable);
};

}  // namespace net
