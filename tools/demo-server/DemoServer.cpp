/*
 * Answers each HTTPS request by trying its choices in a fixed order: the server's own paths, the
 * quick-balance bank by path and host, then the routing table. start() builds the parts in the
 * order they need each other and opens the listening server last, because its handler uses the
 * other members. handle() wraps serve() with the status record and the log line. A routed request
 * ends in a built-in reply or a fixture file, and the peer's fault, if one is set, alters that
 * reply just before it is written.
 */
#include "demo-server/DemoServer.h"

#include <httplib.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CaseMapping.h"
#include "core/Digest.h"
#include "demo-server/DemoGeocoder.h"
#include "demo-server/FixtureTemplate.h"
#include "demo-server/TileFolder.h"
#include "loopback-server/LoopbackServer.h"
#include "loopback-server/ReplyWriter.h"

namespace demo {

namespace {

// `text` decides two things in fileReply(): whether placeholders are looked for and whether gzip
// may be used. Images get neither.
struct FileKind {
    const char* extension;
    const char* contentType;
    bool text;
};

constexpr FileKind kFileKinds[] = {
    {".html", "text/html; charset=utf-8", true},
    {".xml", "application/xml; charset=utf-8", true},
    {".csv", "text/csv; charset=utf-8", true},
    {".json", "application/json", true},
    {".txt", "text/plain; charset=utf-8", true},
    {".css", "text/css; charset=utf-8", true},
    {".png", "image/png", false},
    {".jpg", "image/jpeg", false},
};

const FileKind& kindOf(const std::string& name) {
    // Static because the function returns a reference, which has to outlive the call.
    static const FileKind other{"", "application/octet-stream", false};
    for (const FileKind& kind : kFileKinds) {
        const std::string extension = kind.extension;
        // The size test has to come first: for a name shorter than the extension the subtraction
        // would wrap round and compare() would throw. Case counts, so "a.PNG" is served as
        // application/octet-stream.
        if (name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            return kind;
    }
    return other;
}

// The name the request was sent to, without its port.
std::string requestHost(const httplib::Request& request) {
    std::string host = request.get_header_value("Host");
    // An IPv6 address has colons of its own, so it is cut after the bracket instead: "[::1]:8443"
    // gives "[::1]". Without a closing bracket npos + 1 is 0 and the name comes out empty.
    if (!host.empty() && host.front() == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else if (auto colon = host.rfind(':'); colon != std::string::npos) {
        host.erase(colon);
    }
    // DemoSettings gives its hosts in lowercase too, and serve() compares the two with a plain ==.
    return core::lowercase(host);
}

// An HTTP date (RFC 1123), in English whatever the locale.
std::string httpDate(std::time_t time) {
    // Indexed by tm_wday, where 0 is Sunday, and tm_mon, where 0 is January. strftime would take
    // the names from the locale.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    // The _r form fills a local struct, since gmtime's shared one could be overwritten by another
    // request's thread. Time 0 comes out as "Thu, 01 Jan 1970 00:00:00 GMT".
    gmtime_r(&time, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday], utc.tm_mday,
                  months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

bool acceptsGzip(const httplib::Request& request) {
    return request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
}

// Title and text go into the markup unescaped, so text taken from a request does not belong here;
// serve() answers with plain text when it has to repeat a path.
loopback::Reply page(int status, const std::string& title, const std::string& text) {
    loopback::Reply reply = loopback::Reply::text(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h1>" + title +
            "</h1><p>" + text + "</p></body></html>\n",
        status);
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

// A secret as the app reads it: from the environment, which scripts/run sets for both.
std::string secretSetting(const DemoSettings& settings, const std::string& key) {
    // A variable that is set but empty counts as not set, and the settings file is asked next.
    // With neither, the secret is an empty string and the server still starts.
    if (const char* value = std::getenv(("SOLVRA_SETTING_" + key).c_str()); value && *value) return value;
    return settings.text(key).value_or("");
}

std::optional<std::int32_t> orderNumber(const std::string& text) {
    std::int32_t number = 0;
    // from_chars stops at the first character it cannot use without calling that an error, so
    // `end` is checked as well: "12a" reads 12 but is refused. "2147483648" is refused by the
    // range error, while "-5" passes.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace

std::string DemoServer::defaultFixturesFolder() { return SOLVRA_DEMO_FIXTURES; }
std::string DemoServer::defaultSettingsFile() { return SOLVRA_DEMO_SETTINGS; }

// Each failing step returns at once with its reason in `error`, and no port has been opened until
// the last one. The settings come first because the routes are read with them.
std::unique_ptr<DemoServer> DemoServer::start(const Options& options, std::string& error) {
    if (options.home.empty()) {
        error = "no demo home folder";
        return nullptr;
    }
    auto settings = DemoSettings::read(options.settingsFile, error);
    if (!settings) return nullptr;
    auto routes = FixtureRoutes::read(options.fixturesFolder, *settings, error);
    if (!routes) return nullptr;
    if (!options.tilesFolder.empty() && !std::filesystem::is_directory(options.tilesFolder)) {
        error = "no tile folder " + options.tilesFolder;
        return nullptr;
    }
    Faults faults;
    // Faults are checked against the peers of the routing tables, so the routes must be read by
    // now. One bad entry stops the start.
    for (const auto& fault : options.faults) {
        if (!faults.add(fault, routes->peers(), error)) return nullptr;
    }
    // The certificates have to cover the hosts of both sources; the set keeps a host named by both
    // just once.
    std::set<std::string> hosts = settings->hosts();
    hosts.merge(routes->hosts());
    auto certificates = DemoCertificates::prepare(options.home + "/demo-server", hosts, error);
    if (!certificates) return nullptr;

    // The constructor is private, which rules out make_unique. From here on the local settings,
    // routes and hosts are moved from, so the code below reads them through the server.
    std::unique_ptr<DemoServer> server(new DemoServer(std::move(*settings), std::move(*routes), std::move(faults),
                                                      std::move(hosts), std::move(*certificates), options.slowDelayMs));
    server->log_ = options.log;
    server->tilesFolder_ = options.tilesFolder;
    server->assistancePartner_ = std::make_unique<DemoAssistancePartner>(
        server->settings_.text(DemoAssistancePartner::kUserNameSetting).value_or(""),
        secretSetting(server->settings_, DemoAssistancePartner::kPasswordSetting), options.clock);
    server->social_ = std::make_unique<DemoSocialNetwork>(server->settings_);
    server->quickBalance_ = std::make_unique<DemoQuickBalance>(
        server->settings_.text(DemoQuickBalance::kConsumerKeySetting).value_or(""),
        secretSetting(server->settings_, DemoQuickBalance::kConsumerSecretSetting));
    try {
        // The handler keeps a bare pointer to the server. That holds because the object stays at
        // its heap address, can be neither copied nor moved, and destroys server_ before the
        // members the handler uses.
        server->server_ = std::make_unique<loopback::LoopbackServer>(
            [self = server.get()](const httplib::Request& request, httplib::Response& response) {
                self->handle(request, response);
            },
            server->certificates_.server().certificate(), server->certificates_.server().key(), options.port);
    } catch (const std::exception& failure) {
        // The listening server reports failure by throwing; callers of start() get it as an error
        // text like the others.
        error = failure.what();
        return nullptr;
    }
    return server;
}

DemoServer::DemoServer(DemoSettings settings, FixtureRoutes routes, Faults faults, std::set<std::string> hosts,
                       DemoCertificates certificates, int slowDelayMs)
    : settings_(std::move(settings)),
      routes_(std::move(routes)),
      faults_(std::move(faults)),
      hosts_(std::move(hosts)),
      certificates_(std::move(certificates)),
      slowDelayMs_(slowDelayMs) {}

// Defined here because the header only declares LoopbackServer, and unique_ptr needs the complete
// type to delete it.
DemoServer::~DemoServer() = default;

int DemoServer::port() const { return server_->port(); }

std::string DemoServer::connectTo() const {
    std::string mapping;
    // Port 80 too: the connectivity probe opens a plain connection there, and a stray http
    // request then fails here instead of leaving the machine.
    for (const auto& host : hosts_) {
        for (const char* from : {":443:", ":80:"}) {
            if (!mapping.empty()) mapping += ',';
            mapping += host + from + "127.0.0.1:" + std::to_string(port());
        }
    }
    return mapping;
}

std::string DemoServer::statusURL() const { return "https://127.0.0.1:" + std::to_string(port()) + kStatusPath; }

std::string DemoServer::geocoder() const { return DemoGeocoder::endpoint(port()); }

std::string DemoServer::tileServer() const { return tilesFolder_.empty() ? std::string() : TileFolder::urlTemplate(port()); }

void DemoServer::handle(const httplib::Request& request, httplib::Response& response) {
    const std::string host = requestHost(request);
    // Recorded before it is served, with status 0, so a slow request already shows on the status
    // page. The page's own request is listed there as unanswered for the same reason.
    const std::size_t entry = status_.recordRequest({request.method, host, request.path, 0});
    const int status = serve(request, response, host);
    status_.setStatus(entry, status);
    if (log_) log_(request.method + " " + host + request.path + " " + std::to_string(status));
}

// Returns the status for handle() to record. The order of the checks matters: a path answered
// early never reaches the routing table or its faults.
int DemoServer::serve(const httplib::Request& request, httplib::Response& response, const std::string& host) {
    if (request.path == kStatusPath) {
        response.set_content(status_.html(), "text/html; charset=utf-8");
        return response.status = 200;
    }
    if (request.path == RateBumps::kPath) {
        // Asking is what moves the rates, so reloading this address in a browser moves them again.
        const int bumps = rateBumps_.bump();
        loopback::writeReply(request, response,
                             loopback::Reply::text("The rates are " + std::to_string(bumps) +
                                                   " % above the fixture's; the app takes them at its next rate update.\n"),
                             *server_);
        return response.status;
    }
    if (request.path == DemoGeocoder::kPath && (request.method == "GET" || request.method == "HEAD")) {
        // Keeps a missing parameter (nullopt) apart from one that is present but empty.
        auto param = [&](const char* name) {
            return request.has_param(name) ? std::optional<std::string>(request.get_param_value(name)) : std::nullopt;
        };
        loopback::writeReply(request, response, DemoGeocoder::reply(param("lat"), param("lon")), *server_);
        return response.status;
    }
    // Without a tile folder, or with another method, a tile path goes on to the routing table like
    // any other.
    if (!tilesFolder_.empty() && TileFolder::isTilePath(request.path) &&
        (request.method == "GET" || request.method == "HEAD")) {
        loopback::writeReply(request, response, tileReply(request, host), *server_);
        return response.status;
    }
    // The same path on another host is left to the routing table. The time passed is the system's;
    // the clock in the options reaches only the assistance partner.
    if (DemoQuickBalance::handles(request.path) && host == settings_.host("BankMobileHost").value_or("")) {
        loopback::writeReply(request, response, quickBalance_->answer(request, host, std::time(nullptr)), *server_);
        return response.status;
    }
    const Route* route = routes_.find(request.method, host, request.path);
    if (!route) {
        // Plain text: the host and path are the request's own.
        loopback::writeReply(request, response,
                             loopback::Reply::text("Not in the demo: " + host + request.path + "\n", 404), *server_);
        return response.status;
    }
    const auto fault = faults_.forPeer(route->peer);
    // The wait comes before the reply is made, so a fixture is read and its placeholders are
    // filled after the delay. When pause() answers false the request ends in a bare 503.
    if (fault == Faults::Kind::Slow && !server_->pause(slowDelayMs_)) return response.status = 503;

    loopback::Reply reply = route->isBuiltIn() ? builtInReply(*route, request, fault) : fileReply(*route, request);
    // Has to follow the finished reply, because a fault overwrites the body and clears the
    // validators that fileReply() sets.
    if (fault) Faults::apply(*fault, reply);
    loopback::writeReply(request, response, reply, *server_);
    return response.status;
}

// The fault is passed in only to decide whether a tracker batch counts; serve() applies it to the
// reply afterwards.
loopback::Reply DemoServer::builtInReply(const Route& route, const httplib::Request& request,
                                         std::optional<Faults::Kind> fault) {
    if (route.reply == "@assistance")
        return assistancePartner_->answer(request.get_header_value("SOAPAction"), request.body);
    if (route.reply == "@assistance-cancel") {
        auto number = orderNumber(request.get_param_value("oppdrag"));
        // Without the parameter, cancel() is called with no number; "12" passes 12; "12x" or an
        // empty value is refused here.
        if (request.has_param("oppdrag") && !number) return loopback::Reply::text("Not an order number\n", 400);
        return assistancePartner_->cancel(number);
    }
    if (route.reply == "@social-signin")
        return social_->signInPage(request.get_param_value("client_id"), request.get_param_value("redirect_uri"),
                                   request.get_param_value("state"));
    // A reply name in the routing table that nothing here knows is shown as a 500.
    if (route.reply != "@tracker") return page(500, "Unknown reply", route.reply);
    // A batch the app is told failed comes again; it is counted when it is taken.
    const bool taken = !fault || fault == Faults::Kind::Slow || fault == Faults::Kind::Garbage;
    // Under a 500 or cut-off fault the body is not even parsed: the accepting reply below is built
    // and serve() then spoils it. Otherwise a malformed batch gets 400 and changes no count.
    if (taken && !status_.recordTrackerBatch(request.body))
        return loopback::Reply::text("{\"error\": \"not a batch of records\"}", 400);
    loopback::Reply reply = loopback::Reply::text("{\"accepted\": true}");
    reply.contentType = "application/json";
    return reply;
}

// Reads the file anew for each request, so an edited fixture is served without a restart.
loopback::Reply DemoServer::fileReply(const Route& route, const httplib::Request& request) const {
    std::ifstream input(route.filePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << input.rdbuf();
    // Tests the input, not `bytes`: inserting an empty file sets the output stream's failbit, yet
    // an empty fixture is a valid reply.
    if (!input) return page(500, "Fixture missing", route.filePath());
    const FileKind& kind = kindOf(route.reply);
    loopback::Reply reply = loopback::Reply::text(bytes.str());
    reply.contentType = kind.contentType;
    if (kind.text && FixtureTemplate::hasPlaceholders(reply.body)) {
        // Filled as it is served: only the content can tell whether it changed.
        reply.body = FixtureTemplate::render(reply.body, settings_, std::time(nullptr));
    } else if (route.peer != RateBumps::kPeer || rateBumps_.count() == 0) {
        // Only content that is the file's own carries the file's time. A rate list that has been
        // bumped differs from its file while the file's time stands still, so a client comparing
        // dates would keep the old rates. If stat fails the date is left out.
        struct stat attributes {};
        if (::stat(route.filePath().c_str(), &attributes) == 0) reply.lastModified = httpDate(attributes.st_mtime);
    }
    // After the placeholders, so that it works on the filled text, and before the hash, so that a
    // bump changes the tag.
    if (route.peer == RateBumps::kPeer) reply.body = rateBumps_.apply(reply.body);
    // Hashes the body as finished above, so the tag changes when a filled-in value does. The
    // quotes are part of the ETag syntax.
    reply.etag = "\"" + core::md5Hex(reply.body, core::HexCase::Lower) + "\"";
    if (kind.text && acceptsGzip(request)) reply.encoding = loopback::Reply::Encoding::Gzip;
    return reply;
}

loopback::Reply DemoServer::tileReply(const httplib::Request& request, const std::string& host) const {
    const auto file = TileFolder::fileFor(request.path);
    if (!file) return loopback::Reply::text("Not a tile: " + request.path + "\n", 404);
    // A route made up for this one request, so that fileReply() can serve the tile with its type,
    // date and tag. Faults do not reach tiles, as serve() answers them before it looks one up.
    const Route tile{"tiles", "GET", host, request.path, *file, tilesFolder_};
    std::error_code error;
    // Checked first because fileReply() answers a missing file with 500, while a tile outside the
    // folder's coverage is an ordinary 404. The error_code form does not throw.
    if (!std::filesystem::is_regular_file(tile.filePath(), error))
        return loopback::Reply::text("No such tile: " + request.path + "\n", 404);
    return fileReply(tile, request);
}

}  // namespace demo
