#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "demo-server/DemoAssistancePartner.h"
#include "demo-server/DemoCertificates.h"
#include "demo-server/DemoQuickBalance.h"
#include "demo-server/DemoSettings.h"
#include "demo-server/DemoSocialNetwork.h"
#include "demo-server/DemoStatus.h"
#include "demo-server/Faults.h"
#include "demo-server/FixtureRoutes.h"
#include "demo-server/RateBumps.h"
#include "loopback-server/Reply.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace loopback {
class LoopbackServer;
}  // namespace loopback

namespace demo {

// Stands in for every peer of the app: serves the fixtures over HTTPS on 127.0.0.1 for every
// host the settings and the routing tables name, chosen by the request's Host, with its own
// certificate authority. "/demo/status" on any host shows what it has seen; "/demo/rates/bump"
// moves the rates of the lists it serves from then on; "/demo/tiles/<z>/<x>/<y>.png" passes map
// tiles through from a folder when one is given; "/demo/geocoder/reverse" finds addresses in
// the Oslo area.
class DemoServer {
public:
    static constexpr const char* kStatusPath = "/demo/status";
    static constexpr int kDefaultSlowDelayMs = 40000;

    struct Options {
        std::string home;  // the certificates are kept in <home>/demo-server
        std::string fixturesFolder = defaultFixturesFolder();
        std::string settingsFile = defaultSettingsFile();
        int port = 0;  // 0 takes a free one
        std::vector<std::string> faults;  // "PEER=KIND"
        // Map tiles passed through from <tilesFolder>/<z>/<x>/<y>.png; none when empty.
        std::string tilesFolder;
        // How long a slow peer waits before it answers: past the app's 30 s request time-outs
        // and the mobile bank's 35 s watchdog, within the location feeds' 60 s.
        int slowDelayMs = kDefaultSlowDelayMs;
        // Hears one line for every request answered ("GET host/path 200"), on the server's threads.
        std::function<void(const std::string&)> log;
        // The assistance partner's time, seconds since 1970; the system's when empty.
        DemoAssistancePartner::Clock clock;
    };

    static std::string defaultFixturesFolder();
    static std::string defaultSettingsFile();

    // nullptr, with the reason, when the fixtures, settings, faults or certificates fail.
    static std::unique_ptr<DemoServer> start(const Options& options, std::string& error);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    int port() const;
    const std::set<std::string>& hosts() const { return hosts_; }
    const std::string& authorityFile() const { return certificates_.authorityFile(); }
    // For SOLVRA_CONNECT_TO: "HOST:443:127.0.0.1:PORT" and "HOST:80:127.0.0.1:PORT" for every
    // host, joined by commas.
    std::string connectTo() const;
    std::string statusURL() const;
    // The app's SOLVRA_GEOCODER: the reverse geocoder for the Oslo area.
    std::string geocoder() const;
    // The app's SOLVRA_TILE_SERVER for the tile folder; empty without one.
    std::string tileServer() const;
    const DemoStatus& status() const { return status_; }
    const FixtureRoutes& routes() const { return routes_; }
    const Faults& faults() const { return faults_; }
    DemoAssistancePartner& assistancePartner() const { return *assistancePartner_; }
    DemoQuickBalance& quickBalance() const { return *quickBalance_; }
    const RateBumps& rateBumps() const { return rateBumps_; }

private:
    DemoServer(DemoSettings settings, FixtureRoutes routes, Faults faults, std::set<std::string> hosts,
               DemoCertificates certificates, int slowDelayMs);

    void handle(const httplib::Request& request, httplib::Response& response);
    int serve(const httplib::Request& request, httplib::Response& response, const std::string& host);
    loopback::Reply builtInReply(const Route& route, const httplib::Request& request, std::optional<Faults::Kind> fault);
    loopback::Reply fileReply(const Route& route, const httplib::Request& request) const;
    loopback::Reply tileReply(const httplib::Request& request, const std::string& host) const;

    DemoSettings settings_;
    FixtureRoutes routes_;
    Faults faults_;
    std::set<std::string> hosts_;
    DemoCertificates certificates_;
    int slowDelayMs_;
    DemoStatus status_;
    RateBumps rateBumps_;
    std::function<void(const std::string&)> log_;
    std::string tilesFolder_;
    std::unique_ptr<DemoAssistancePartner> assistancePartner_;
    std::unique_ptr<DemoSocialNetwork> social_;
    std::unique_ptr<DemoQuickBalance> quickBalance_;
    std::unique_ptr<loopback::LoopbackServer> server_;  // last: stopped first
};

}  // namespace demo
