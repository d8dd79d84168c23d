/*
 * Starts the demo server and points the process at it through environment variables, then puts the
 * earlier values back. The old values are saved before anything is changed.
 */
#include "support/DemoPeers.h"

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

// Keeps an unset variable apart from an empty one, so that restore can unset the first and write
// back the second.
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
}

}  // namespace

DemoPeers::DemoPeers(demo::DemoServer::Options options)
    : previousConnectTo_(environment("SOLVRA_CONNECT_TO")),
      previousCAFile_(environment("SOLVRA_CA_FILE")),
      previousGeocoder_(environment("SOLVRA_GEOCODER")) {
    if (options.home.empty()) options.home = environment("SOLVRA_HOME").value_or(".");
    std::string error;
    server_ = demo::DemoServer::start(options, error);
    // Thrown before any variable is changed: the destructor does not run for a half-built object,
    // so nothing would be restored.
    if (!server_) throw std::runtime_error("the demo server did not start: " + error);
    setenv("SOLVRA_CONNECT_TO", server_->connectTo().c_str(), 1);
    setenv("SOLVRA_CA_FILE", server_->authorityFile().c_str(), 1);
    setenv("SOLVRA_GEOCODER", server_->geocoder().c_str(), 1);
}

// The variables are restored while the server still runs; it is released only after this body,
// with the members.
DemoPeers::~DemoPeers() {
    restore("SOLVRA_CONNECT_TO", previousConnectTo_);
    restore("SOLVRA_CA_FILE", previousCAFile_);
    restore("SOLVRA_GEOCODER", previousGeocoder_);
}

demo::DemoServer::Options DemoPeers::withFaults(std::vector<std::string> faults, int slowDelayMs) {
    demo::DemoServer::Options options;
    options.faults = std::move(faults);
    options.slowDelayMs = slowDelayMs;
    return options;
}

}  // namespace testsupport
