// demo-server: stands in for the app's peers on this machine. See README.md.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

#include "demo-server/DemoServer.h"

namespace {

constexpr const char* kUsage =
    "usage: demo-server [--home DIR] [--port N] [--fault PEER=KIND]... [--ready-file FILE]\n"
    "                   [--tiles DIR] [--fixtures DIR] [--settings FILE] [--quiet]\n"
    "  --home        the demo home (default $SOLVRA_HOME); certificates are kept in DIR/demo-server\n"
    "  --port        the port on 127.0.0.1 (default: a free one)\n"
    "  --fault       make every reply of a peer slow, 500, cut-off or garbage\n"
    "  --ready-file  once serving, write SOLVRA_CONNECT_TO, SOLVRA_CA_FILE, SOLVRA_GEOCODER and\n"
    "                DEMO_STATUS_URL there\n"
    "                (and SOLVRA_TILE_SERVER with --tiles)\n"
    "  --tiles       pass map tiles through from DIR/<z>/<x>/<y>.png\n";

struct Arguments {
    demo::DemoServer::Options options;
    std::string readyFile;
    bool quiet = false;
};

// Fills arguments from the environment and then from the command line. On false, error holds the
// reason and arguments may be partly filled, so main uses them only on true.
bool parse(int argc, char** argv, Arguments& arguments, std::string& error) {
    // Read before the loop, so that --home overrides the environment.
    if (const char* home = std::getenv("SOLVRA_HOME")) arguments.options.home = home;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Handled before the check for a value, because this is the one argument that takes none.
        if (argument == "--quiet") {
            arguments.quiet = true;
            continue;
        }
        // This comes before the name is looked at, so an unknown word at the very end is reported
        // as lacking a value.
        if (i + 1 >= argc) {
            error = "a value is missing after " + argument;
            return false;
        }
        const std::string value = argv[++i];
        if (argument == "--home") {
            arguments.options.home = value;
        } else if (argument == "--fixtures") {
            arguments.options.fixturesFolder = value;
        } else if (argument == "--settings") {
            arguments.options.settingsFile = value;
        } else if (argument == "--tiles") {
            arguments.options.tilesFolder = value;
        } else if (argument == "--ready-file") {
            arguments.readyFile = value;
        } else if (argument == "--fault") {
            // Collected as text, since --fault may be given more than once; the other options keep
            // their last value.
            arguments.options.faults.push_back(value);
        } else if (argument == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            // An empty value leaves end at the terminator just as a complete number does, so it
            // needs its own test. "80x" stops at the x, and a number too large for long comes back
            // as the largest long, which the range check refuses.
            if (value.empty() || *end != '\0' || port < 0 || port > 65535) {
                error = "not a port: " + value;
                return false;
            }
            arguments.options.port = static_cast<int>(port);
        } else {
            error = "unknown argument " + argument;
            return false;
        }
    }
    return true;
}

// Written beside the file and moved over, so that a reader sees all of it or nothing.
bool writeReadyFile(const std::string& path, const demo::DemoServer& server) {
    // In the same folder as the target and so on the same file system, which rename needs to
    // replace the file in one step.
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << "SOLVRA_CONNECT_TO=" << server.connectTo() << "\n"
             << "SOLVRA_CA_FILE=" << server.authorityFile() << "\n"
             << "SOLVRA_GEOCODER=" << server.geocoder() << "\n"
             << "DEMO_STATUS_URL=" << server.statusURL() << "\n";
        // Left out entirely without tiles, so a reader finds either a usable value or no such
        // name.
        if (const std::string tiles = server.tileServer(); !tiles.empty()) file << "SOLVRA_TILE_SERVER=" << tiles << "\n";
        // Flushing brings out a failed open or write before the rename, so an incomplete file does
        // not replace an earlier one. The block then closes the file.
        if (!file.flush()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    std::string error;
    if (!parse(argc, argv, arguments, error)) {
        std::cerr << "demo-server: " << error << "\n" << kUsage;
        // Status 2 stands for wrong arguments; 1 means that the server did not start or the ready
        // file could not be written.
        return 2;
    }
    // Blocked before any thread starts, so that only the wait below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise end the process; now the write
    // fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);

    // Static, so that the lambda can use it without a capture and it outlives the server that
    // holds the log function. The lock keeps lines from different threads whole.
    static std::mutex logMutex;
    if (!arguments.quiet) {
        arguments.options.log = [](const std::string& line) {
            std::lock_guard lock(logMutex);
            std::cerr << "demo-server: " << line << std::endl;
        };
    }
    auto server = demo::DemoServer::start(arguments.options, error);
    if (!server) {
        std::cerr << "demo-server: " << error << "\n";
        return 1;
    }
    // Written only once start has succeeded, because its values are asked of the running server. A
    // script can therefore wait for the file to appear.
    if (!arguments.readyFile.empty() && !writeReadyFile(arguments.readyFile, *server)) {
        std::cerr << "demo-server: cannot write " << arguments.readyFile << "\n";
        return 1;
    }
    // This line and the faults go to the error stream even with --quiet, which only leaves out the
    // log function.
    std::cerr << "demo-server: " << server->hosts().size() << " hosts on 127.0.0.1:" << server->port()
              << ", status at " << server->statusURL() << std::endl;
    for (const auto& [peer, kind] : server->faults().byPeer())
        std::cerr << "demo-server: fault " << peer << "=" << demo::Faults::name(kind) << std::endl;

    int received = 0;
    // A stop signal that came during the start has stayed pending because it was blocked, so
    // sigwait returns at once for it.
    sigwait(&stopSignals, &received);
    // Ends the server while logMutex still exists, since statics are destroyed after main returns.
    server.reset();
    return 0;
}
