#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/RunLoop.h"
#include "net/Reachability.h"

namespace net {

// Reachability by resolving the host and opening a TCP connection to it (port 80
// unless the host names one), both within `bound` seconds. Watched hosts are
// checked every `interval` seconds of the shared clock, off the main thread.
class SystemReachability : public Reachability, public std::enable_shared_from_this<SystemReachability> {
public:
    explicit SystemReachability(core::TimeInterval bound = 1.5, core::TimeInterval interval = 10.0);
    ~SystemReachability() override;

    bool isReachable(const std::string& host) override;
    void startWatching(const std::string& host) override;
    void stopWatching(const std::string& host) override;

private:
    void checkWatchedHosts();
    void recordAnswer(const std::string& host, bool reachable);

    core::TimeInterval bound_;
    core::TimeInterval interval_;
    std::mutex mutex_;
    std::map<std::string, std::optional<bool>> watched_;
    std::shared_ptr<core::Timer> timer_;
};

}  // namespace net
