#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo-server/DemoServer.h"

namespace testsupport {

// The demo server, started in the current SOLVRA_HOME, with the net layer pointed at it the
// way scripts/run does it (SOLVRA_CONNECT_TO, SOLVRA_CA_FILE and SOLVRA_GEOCODER) while it lives. Throws when
// the server does not start.
class DemoPeers {
public:
    explicit DemoPeers(demo::DemoServer::Options options = {});
    ~DemoPeers();
    DemoPeers(const DemoPeers&) = delete;
    DemoPeers& operator=(const DemoPeers&) = delete;

    demo::DemoServer& server() const { return *server_; }
    // Options for the test's home with the given faults.
    static demo::DemoServer::Options withFaults(std::vector<std::string> faults, int slowDelayMs = 5000);

private:
    std::unique_ptr<demo::DemoServer> server_;
    std::optional<std::string> previousConnectTo_;
    std::optional<std::string> previousCAFile_;
    std::optional<std::string> previousGeocoder_;
};

}  // namespace testsupport
