#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "loopback-server/Reply.h"

namespace demo {

// Faults a person asks for on the command line ("--fault PEER=KIND"), so that the app's
// failure paths can be seen: every reply of the peer is slow, a server error, cut off or
// garbage.
class Faults {
public:
    enum class Kind { Slow, ServerError, CutOff, Garbage };

    // Adds "PEER=KIND" (KIND one of slow, 500, cut-off, garbage) for one of the known peers.
    bool add(const std::string& text, const std::set<std::string>& peers, std::string& error);
    std::optional<Kind> forPeer(const std::string& peer) const;
    const std::map<std::string, Kind>& byPeer() const { return byPeer_; }

    // The reply turned into the fault (all but Slow, which is a wait before the reply).
    static void apply(Kind kind, loopback::Reply& reply);
    static std::string name(Kind kind);

private:
    std::map<std::string, Kind> byPeer_;
};

}  // namespace demo
