/*
 * Answers from a map of hosts with their own setting, falling back to a default, and announces
 * changes of watched hosts. The setters decide under the mutex what has changed and call
 * postChange after releasing it, so that code run from there can call back in without a deadlock.
 */
#include "net/ManualReachability.h"

#include <vector>

namespace net {

bool ManualReachability::answerLocked(const std::string& host) const {
    auto it = hosts_.find(host);
    return it == hosts_.end() ? defaultReachable_ : it->second;
}

bool ManualReachability::isReachable(const std::string& host) {
    std::lock_guard lock(mutex_);
    ++checks_;
    return answerLocked(host);
}

int ManualReachability::checks() const {
    std::lock_guard lock(mutex_);
    return checks_;
}

void ManualReachability::startWatching(const std::string& host) {
    std::lock_guard lock(mutex_);
    watched_.insert(host);
}

void ManualReachability::stopWatching(const std::string& host) {
    std::lock_guard lock(mutex_);
    watched_.erase(host);
}

void ManualReachability::setReachable(bool reachable) {
    std::vector<std::string> changed;
    {
        std::lock_guard lock(mutex_);
        // Compared before the new default is stored; hosts with their own answer are not affected
        // by it.
        for (const auto& host : watched_)
            if (!hosts_.count(host) && defaultReachable_ != reachable) changed.push_back(host);
        defaultReachable_ = reachable;
    }
    for (const auto& host : changed) postChange(host, reachable);
}

void ManualReachability::setReachable(const std::string& host, bool reachable) {
    bool notify;
    {
        std::lock_guard lock(mutex_);
        // Must read the old answer before the next line replaces it. Setting a host to what it
        // already answers posts nothing, but fixes it against later changes of the default.
        notify = watched_.count(host) && answerLocked(host) != reachable;
        hosts_[host] = reachable;
    }
    if (notify) postChange(host, reachable);
}

}  // namespace net
