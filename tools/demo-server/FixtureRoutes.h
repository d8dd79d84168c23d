#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "demo-server/DemoSettings.h"

namespace demo {

// One line of a peer's routing table: what the demo answers to a method, host and path.
struct Route {
    std::string peer;    // the fixture folder it comes from
    std::string method;  // GET (which also answers HEAD), POST, ...
    std::string host;
    std::string path;
    std::string reply;   // a file of the peer's folder, or a built-in reply "@name"
    std::string folder;  // the peer's folder

    bool isBuiltIn() const { return !reply.empty() && reply.front() == '@'; }
    std::string filePath() const { return folder + "/" + reply; }
};

// The routing tables of every peer: each folder of the fixtures holds a file "routes" with
// one route a line, "METHOD HOST PATH REPLY", and the files it serves. A host written as
// <Key> is the host of that setting. Blank lines and lines starting with "#" are skipped.
class FixtureRoutes {
public:
    static constexpr const char* kRoutesFileName = "routes";

    static std::optional<FixtureRoutes> read(const std::string& fixturesFolder, const DemoSettings& settings,
                                             std::string& error);

    // The route for the request; HEAD takes the GET route.
    const Route* find(const std::string& method, const std::string& host, const std::string& path) const;
    const std::vector<Route>& routes() const { return routes_; }
    std::set<std::string> peers() const;
    std::set<std::string> hosts() const;

private:
    std::vector<Route> routes_;
};

}  // namespace demo
