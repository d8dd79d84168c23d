/*
 * Keeps the process's one Reachability behind a mutex, building a SystemReachability on the first
 * request, and turns answers into change notifications.
 */
#include "net/Reachability.h"

#include <mutex>

#include "core/NotificationCenter.h"
#include "net/SystemReachability.h"

namespace net {

namespace {
std::mutex sharedMutex;
// The slot is built at first use; callers hold sharedMutex for as long as they use the returned
// reference.
std::shared_ptr<Reachability>& sharedSlot() {
    static std::shared_ptr<Reachability> slot;
    return slot;
}
}  // namespace

std::shared_ptr<Reachability> Reachability::shared() {
    std::lock_guard lock(sharedMutex);
    // Also runs after setShared(nullptr), so callers get a new SystemReachability rather than
    // null.
    if (!sharedSlot()) sharedSlot() = std::make_shared<SystemReachability>();
    return sharedSlot();
}

void Reachability::setShared(std::shared_ptr<Reachability> reachability) {
    std::lock_guard lock(sharedMutex);
    sharedSlot() = std::move(reachability);
}

void Reachability::postChange(const std::string& host, bool reachable) {
    core::NotificationCenter::defaultCenter().post(kChangedNotification, this,
                                                   {{kHostKey, core::Value(host)}, {kReachableKey, core::Value(reachable)}});
}

}  // namespace net
