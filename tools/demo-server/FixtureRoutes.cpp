/*
 * Builds the routing table of the demo from the fixture folders and looks requests up in it. read
 * visits the peers' folders in sorted order and hands each line that is neither blank nor a
 * comment to parseLine, which checks the fields and fills in a host taken from the settings. The
 * first bad line or repeated route ends the reading with an error of the form "file:line: reason",
 * so a caller gets a complete table or none.
 */
#include "demo-server/FixtureRoutes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CaseMapping.h"

namespace demo {

namespace {

namespace fs = std::filesystem;

const std::set<std::string>& builtInReplies() {
    static const std::set<std::string> names = {"@tracker", "@assistance", "@assistance-cancel", "@social-signin"};
    return names;
}

// A reply names a file right in the peer's folder, never one elsewhere.
bool isPlainFileName(const std::string& name) {
    // Separators and the two dot names are refused because filePath joins the name to the folder
    // as it is: "../x" would leave the folder, "a/b" would go below it.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

std::optional<Route> parseLine(const std::string& line, const std::string& peer, const std::string& folder,
                               const DemoSettings& settings, std::string& error) {
    std::istringstream fields(line);
    Route route{peer, {}, {}, {}, {}, folder};
    std::string extra;
    // The fields are split at whitespace, so tabs and a trailing carriage return do no harm.
    // Reading a fifth field must fail, otherwise the line has too much on it.
    if (!(fields >> route.method >> route.host >> route.path >> route.reply) || (fields >> extra)) {
        error = "expected four fields: METHOD HOST PATH REPLY";
        return std::nullopt;
    }
    // A host of "<Key>" has size 5, and substr(1, 3) gives the key "Key". The size check leaves
    // "<>" as a literal host, since it names no key.
    if (route.host.size() > 2 && route.host.front() == '<' && route.host.back() == '>') {
        const std::string key = route.host.substr(1, route.host.size() - 2);
        auto host = settings.host(key);
        if (!host) {
            error = "the settings name no host for " + key;
            return std::nullopt;
        }
        route.host = *host;
    }
    // Done after the setting is filled in, so that hosts from either source are stored in lower
    // case. find compares exactly and relies on its caller to pass the host the same way.
    route.host = core::lowercase(route.host);
    if (route.path.empty() || route.path.front() != '/') {
        error = "the path must start with /";
        return std::nullopt;
    }
    if (route.isBuiltIn() ? !builtInReplies().count(route.reply) : !isPlainFileName(route.reply)) {
        error = "unknown reply " + route.reply;
        return std::nullopt;
    }
    // Checked while reading, so that a missing file shows up with its line number and not at the
    // first request.
    if (!route.isBuiltIn() && !fs::is_regular_file(route.filePath())) {
        error = "no file " + route.filePath();
        return std::nullopt;
    }
    return route;
}

}  // namespace

std::optional<FixtureRoutes> FixtureRoutes::read(const std::string& fixturesFolder, const DemoSettings& settings,
                                                 std::string& error) {
    std::error_code failure;
    std::vector<fs::path> folders;
    // If the folder cannot be opened, the iterator equals the end and the loop is skipped; failure
    // then tells this apart from an empty folder.
    for (const auto& entry : fs::directory_iterator(fixturesFolder, failure)) {
        if (entry.is_directory() && fs::is_regular_file(entry.path() / kRoutesFileName)) folders.push_back(entry.path());
    }
    if (failure) {
        error = "cannot read the fixtures " + fixturesFolder + ": " + failure.message();
        return std::nullopt;
    }
    // A directory is listed in no particular order; sorting makes the order of the routes, and the
    // error reported first, the same on each run.
    std::sort(folders.begin(), folders.end());
    FixtureRoutes table;
    for (const auto& folder : folders) {
        const fs::path file = folder / kRoutesFileName;
        std::ifstream input(file);
        std::string line;
        for (int number = 1; std::getline(input, line); ++number) {
            const auto first = line.find_first_not_of(" \t\r");
            if (first == std::string::npos || line[first] == '#') continue;
            std::string lineError;
            auto route = parseLine(line, folder.filename().string(), folder.string(), settings, lineError);
            if (!route) {
                error = file.string() + ":" + std::to_string(number) + ": " + lineError;
                return std::nullopt;
            }
            // The table holds the routes of the earlier folders too, so two peers cannot both
            // claim the same method, host and path.
            if (table.find(route->method, route->host, route->path)) {
                error = file.string() + ":" + std::to_string(number) + ": a second route for " + route->method + " " +
                        route->host + route->path;
                return std::nullopt;
            }
            table.routes_.push_back(std::move(*route));
        }
    }
    return table;
}

// The result points into routes_, so it must not be used after the table is gone. It is null when
// no route matches.
const Route* FixtureRoutes::find(const std::string& method, const std::string& host, const std::string& path) const {
    const std::string wanted = method == "HEAD" ? "GET" : method;
    for (const auto& route : routes_) {
        if (route.method == wanted && route.host == host && route.path == path) return &route;
    }
    return nullptr;
}

std::set<std::string> FixtureRoutes::peers() const {
    std::set<std::string> names;
    for (const auto& route : routes_) names.insert(route.peer);
    return names;
}

std::set<std::string> FixtureRoutes::hosts() const {
    std::set<std::string> names;
    for (const auto& route : routes_) names.insert(route.host);
    return names;
}

}  // namespace demo
