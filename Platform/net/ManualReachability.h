#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "net/Reachability.h"

namespace net {

// Reachability set by hand: every host answers the default unless set on its own.
// Changes of a watched host are posted at once. Use on the main thread.
class ManualReachability : public Reachability {
public:
    explicit ManualReachability(bool reachable = true) : defaultReachable_(reachable) {}

    bool isReachable(const std::string& host) override;
    void startWatching(const std::string& host) override;
    void stopWatching(const std::string& host) override;

    void setReachable(bool reachable);  // every host without its own answer
    void setReachable(const std::string& host, bool reachable);
    int checks() const;

private:
    bool answerLocked(const std::string& host) const;

    mutable std::mutex mutex_;
    bool defaultReachable_;
    std::map<std::string, bool> hosts_;
    std::set<std::string> watched_;
    int checks_ = 0;
};

}  // namespace net
