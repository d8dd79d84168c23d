// What the demo server does beyond serving files: hosts, faults, the tracking endpoint and its
// status page, its routing tables and its certificates.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analytics/Tracker.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"
#include "demo-server/DemoCertificates.h"
#include "demo-server/FixtureTemplate.h"
#include "demo-server/TileFolder.h"
#include "geo/MapView.h"
#include "geo/TileLoader.h"
#include "net/URLConnection.h"
#include "net/URLError.h"
#include "support/DemoPeers.h"
#include "support/TilePNG.h"
#include "ui/Renderer.h"

namespace {

using testsupport::DemoPeers;

// The HEAD, fault and bump tests all ask for this one list, which belongs to the peer named rates.
constexpr const char* kRateList = "https://www.tuv.no/portalfront/datafiles/miscellaneous/csv/kursliste_ws.xml";

// Blocks until the reply or the timeout. A timed-out request has an error and no response, so a
// caller that expects one must look at response before it asks for the status code.
net::URLLoadResult fetch(const std::string& url, net::HTTPMethod method = net::HTTPMethod::Get, double timeout = 10) {
    auto request = net::URLRequest::withURLString(url, timeout);
    request.setMethod(method);
    return net::URLConnection::sendSynchronousRequest(request);
}

// Bytes are copied one for one, so this also serves to compare a PNG with what was written to
// disk.
std::string text(const net::URLLoadResult& result) { return std::string(result.data.begin(), result.data.end()); }

// The test's own home folder.
std::string home() { return std::getenv("SOLVRA_HOME"); }

// The path must contain a slash, since everything before the last one is made as a folder. An
// existing file is replaced whole, which lets a loop write the same routes file anew for each
// case.
void writeFile(const std::string& path, const std::string& content) {
    (void)core::FileManager::createDirectory(path.substr(0, path.rfind('/')), true);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace

TEST(DemoServer, EveryHostOfTheSettingsIsServedAndChosenByName) {
    DemoPeers demo;
    const auto& hosts = demo.server().hosts();
    for (const char* host : {"www.tuv.no", "m.tuv.no", "www.tuv.lv", "www.tuv.lt", "www.tuv.ee", "stats.tuv.no",
                             "touch.facebook.com", "mobile.twitter.com", "assistanse.partner.no", "artikler.tuv.no"})
        EXPECT_TRUE(hosts.count(host)) << host;

    // Same path, other host: not in the demo. A host the settings name is mapped even without routes.
    EXPECT_EQ(fetch("https://www.tuv.no/").statusCode(), 404);
    EXPECT_EQ(fetch("https://artikler.tuv.no/").statusCode(), 404);
    auto start = fetch("https://m.tuv.no/");
    EXPECT_EQ(start.statusCode(), 200);
    // Placeholders are filled from the settings as the page is served.
    EXPECT_NE(text(start).find("href=\"bankid:///?autostarttoken="), std::string::npos);
    EXPECT_NE(text(start).find("no.tuv.solvra://kontoluke/frontpage"), std::string::npos);
    // The renderer leaves a placeholder it doesn't know as it stands, so any "{{" left in the page
    // points to a setting or form that could not be filled.
    EXPECT_EQ(text(start).find("{{"), std::string::npos);

    auto head = fetch(kRateList, net::HTTPMethod::Head);
    EXPECT_EQ(head.statusCode(), 200);
    EXPECT_TRUE(head.data.empty());
}

TEST(DemoServer, EveryFixtureRouteAnswersWithItsPlaceholdersFilled) {
    DemoPeers demo;
    // Counts the routes really asked for. Without it the test would pass on an empty table, where
    // the loop checks nothing.
    int served = 0;
    for (const auto& route : demo.server().routes().routes()) {
        // Built-in replies answer to what is asked and have tests of their own.
        if (route.method != "GET" || route.isBuiltIn()) continue;
        auto result = fetch("https://" + route.host + route.path);
        // These are EXPECTs with the route in the message, so one run names every route that
        // fails.
        EXPECT_EQ(result.statusCode(), 200) << route.host << route.path;
        EXPECT_FALSE(result.data.empty()) << route.host << route.path;
        // Pictures are served as they are; their bytes may hold anything.
        if (!route.reply.ends_with(".png")) {
            EXPECT_EQ(text(result).find("{{"), std::string::npos) << route.host << route.path;
        }
        ++served;
    }
    // A lower bound, so new fixture routes don't break the test but a peer that drops out of the
    // table does.
    EXPECT_GE(served, 17);
}

TEST(DemoServer, FaultsOnDemandHitOnlyTheirPeer) {
    struct Case {
        const char* fault;
        int status;     // 0: no response
        long error;     // 0: none
        bool rateList;  // the whole rate list arrived
    };
    // Each kind fails at another layer. The cut-off reply has its status 200 before the connection
    // breaks, so it shows both a status and an error. The garbage reply looks like a success to
    // the connection, and only its content gives it away. The last row puts the fault on another
    // peer and expects the rate list to arrive whole.
    const Case cases[] = {
        {"rates=500", 500, 0, false},
        {"rates=cut-off", 200, net::URLError::NetworkConnectionLost, false},
        {"rates=garbage", 200, 0, false},
        {"rates=slow", 0, net::URLError::TimedOut, false},
        {"locations=500", 200, 0, true},
    };
    for (const auto& c : cases) {
        // Faults are fixed when a server starts, so each row gets a server of its own.
        DemoPeers demo(DemoPeers::withFaults({c.fault}, 5000));
        // Only the slow peer is waited for less long than it takes.
        const bool slow = c.error == net::URLError::TimedOut;
        auto result = fetch(kRateList, net::HTTPMethod::Get, slow ? 1.0 : 10.0);
        // A missing response counts as status 0, which is how the table writes the timed-out row.
        EXPECT_EQ(result.response ? result.statusCode() : 0, c.status) << c.fault;
        EXPECT_EQ(result.error ? result.error->code() : 0, c.error) << c.fault;
        // The closing tag of the root element comes last in the list, so finding it shows that the
        // text was not cut short.
        EXPECT_EQ(text(result).find("</kursliste>") != std::string::npos, c.rateList) << c.fault;
    }
}

TEST(DemoServer, BumpsMoveEveryRateOfTheListsServedAfterThem) {
    DemoPeers demo;
    const std::string before = text(fetch(kRateList));
    EXPECT_NE(before.find("<midtkurs>10.5215</midtkurs>"), std::string::npos);
    // The count belongs to the server, and this one has just been started.
    EXPECT_EQ(demo.server().rateBumps().count(), 0);

    // Bumps add up on one server, and the answer names the total: "1 %" after the first request,
    // "2 %" after the second.
    for (int bump : {1, 2}) {
        auto answer = fetch("https://www.tuv.no/demo/rates/bump");
        EXPECT_EQ(answer.statusCode(), 200);
        EXPECT_NE(text(answer).find(std::to_string(bump) + " %"), std::string::npos) << text(answer);
    }
    // Two bumps are 2 % of the fixture rate, not 1 % taken twice: 10.5215 × 1.02 = 10.73193,
    // written 10.7319, where 1.01 × 1.01 would give 10.7330. The check therefore also shows that
    // each list is worked out from the fixture and not from the last list served.
    const std::string after = text(fetch(kRateList));
    // The dollar at 1.02 times its fixture rates, to four decimals; units and changes stay.
    EXPECT_NE(after.find("<midtkurs>10.7319</midtkurs>"), std::string::npos);
    EXPECT_NE(after.find("<kjop>10.5710</kjop><salg>10.8929</salg>"), std::string::npos);
    EXPECT_NE(after.find("<seddel><kjop>10.1953</kjop><salg>11.2686</salg></seddel>"), std::string::npos);
    EXPECT_NE(after.find("<enhet>1</enhet>"), std::string::npos);
    EXPECT_NE(after.find("<endring>0.0345</endring>"), std::string::npos);
    // The same number of tags before and after shows that the rewriting touched values and neither
    // lost nor added elements.
    EXPECT_EQ(std::count(before.begin(), before.end(), '<'), std::count(after.begin(), after.end(), '<'));
    // Other peers are as they were.
    EXPECT_EQ(fetch("https://www.tuv.no/portalfront/datafiles/offices/atm.csv").statusCode(), 200);
}

// A fault that can't be understood stops the start: no server comes back and the message is left
// in error.
TEST(DemoServer, WrongFaultsAreRefusedWithTheChoices) {
    struct Case {
        const char* fault;
        const char* message;
    };
    // The messages are compared whole, so a peer or fault kind that is added or renamed must be
    // changed here too. The three rows are a text without "=", an unknown peer and an unknown
    // kind.
    const Case cases[] = {
        {"rates", "a fault is PEER=KIND, not rates"},
        {"nobody=500", "no peer nobody (peers: articles, assistance, campaigns, in-app-pages, locations, mobile-bank, more-apps, pension-videos, quick-balance, rates, social, tracker, videos)"},
        {"rates=broken", "no fault broken (faults: slow, 500, cut-off, garbage)"},
    };
    for (const auto& c : cases) {
        std::string error;
        demo::DemoServer::Options options;
        options.home = home();
        options.faults = {c.fault};
        EXPECT_EQ(demo::DemoServer::start(options, error), nullptr) << c.fault;
        EXPECT_EQ(error, c.message);
    }
}

// Sends real tracker records through the app's connection, then checks both the counts kept by the
// server and what its status page shows and hides.
TEST(DemoServer, TheTrackerCountsRecordsAndTheStatusPageListsRequestsButNoBodies) {
    DemoPeers demo;
    analytics::Tracker tracker(core::FileManager::cachesDirectory() + "/queue.json");
    tracker.startTracker("DCS-TEST", 0, *core::URL::parse("https://stats.tuv.no/dcs/solvra"));
    ASSERT_TRUE(tracker.trackPageview("/mobileapp/solvra/iphone/hovedversjon/Startside"));
    ASSERT_TRUE(tracker.trackPageview("/mobileapp/solvra/iphone/hovedversjon/Startside"));
    ASSERT_TRUE(tracker.trackEvent("BalanceApp", "Promotion", "secret-label-7", -1));
    ASSERT_TRUE(tracker.dispatch());
    // Dispatching only starts the sending. The main run loop has to turn until the queue is empty,
    // or the counts below would be read before the batch had arrived.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tracker.pendingCount() == 0; }, 20.0));

    auto counts = demo.server().status().trackerCounts();
    // Two page views and one event went out with a single dispatch, so they make one batch of
    // three records.
    EXPECT_EQ(counts.batches, 1);
    EXPECT_EQ(counts.records, 3);
    EXPECT_EQ(counts.byType, (std::map<std::string, int>{{"event", 1}, {"pageview", 2}}));
    EXPECT_EQ(counts.pageViews, (std::map<std::string, int>{{"/mobileapp/solvra/iphone/hovedversjon/Startside", 2}}));

    // Asked with a query so that the page can be checked for leaving it out: the path must be
    // listed, the token must not.
    fetch("https://www.tuv.no/portalfront/datafiles/offices/atm.csv?token=abc");
    auto page = fetch("https://stats.tuv.no/demo/status");
    ASSERT_EQ(page.statusCode(), 200);
    const std::string html = text(page);
    EXPECT_NE(html.find("1 batches, 3 records"), std::string::npos) << html;
    EXPECT_NE(html.find("POST stats.tuv.no /dcs/solvra → 200"), std::string::npos) << html;
    EXPECT_NE(html.find("GET www.tuv.no /portalfront/datafiles/offices/atm.csv → 200"), std::string::npos) << html;
    // The page lists the request that fetches it. Its reply is still being made at that moment, so
    // an ellipsis stands in place of the status.
    EXPECT_NE(html.find("GET stats.tuv.no /demo/status → …"), std::string::npos) << html;
    // The event's label, the query and the tracker's identifier were all sent to the server, yet
    // none of them may show on the page.
    EXPECT_EQ(html.find("secret-label-7"), std::string::npos);
    EXPECT_EQ(html.find("token=abc"), std::string::npos);
    EXPECT_EQ(html.find("DCS-TEST"), std::string::npos);

    // Not a batch: refused and not counted.
    auto request = net::URLRequest::withURLString("https://stats.tuv.no/dcs/solvra", 10);
    request.setMethod(net::HTTPMethod::Post);
    // Valid JSON but without any records, so the refusal rests on the content and not on a parse
    // error.
    request.setBody(core::Data{'{', '}'});
    EXPECT_EQ(net::URLConnection::sendSynchronousRequest(request).statusCode(), 400);
    EXPECT_EQ(demo.server().status().trackerCounts().batches, 1);
}

TEST(DemoServer, BadRoutingTablesAreReportedWithTheirLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"GET www.tuv.no /a", "expected four fields: METHOD HOST PATH REPLY"},
        {"GET www.tuv.no /a page.html extra", "expected four fields: METHOD HOST PATH REPLY"},
        {"GET <NoSuchHost> /a page.html", "the settings name no host for NoSuchHost"},
        {"GET www.tuv.no a page.html", "the path must start with /"},
        {"GET www.tuv.no /a ../rates/routes", "unknown reply ../rates/routes"},
        {"GET www.tuv.no /a @nothing", "unknown reply @nothing"},
        {"GET www.tuv.no /a missing.html", "no file "},
        {"GET <BankWebHost> /a page.html\nGET www.tuv.no /a page.html", "a second route for GET www.tuv.no/a"},
    };
    const std::string fixtures = home() + "/bad-fixtures";
    // The page exists, so the rows that name it fail for their own reason, and only missing.html
    // fails for want of a file.
    writeFile(fixtures + "/peer/page.html", "<p>page</p>");
    for (const auto& c : cases) {
        // The comment and the blank line before the route check that skipped lines still count in
        // the line number.
        writeFile(fixtures + "/peer/routes", std::string("# a comment\n\n") + c.line + "\n");
        std::string error;
        demo::DemoServer::Options options;
        options.home = home();
        options.fixturesFolder = fixtures;
        EXPECT_EQ(demo::DemoServer::start(options, error), nullptr) << c.line;
        const std::string at = fixtures + "/peer/routes:" + (std::string(c.line).find('\n') != std::string::npos ? "4: " : "3: ");
        // Only the start is compared, which leaves room for a message such as "no file " to go on
        // with more text.
        EXPECT_EQ(error.substr(0, at.size() + std::string(c.message).size()), at + c.message) << c.line;
    }
}

TEST(DemoServer, CertificatesAreKeptAndRemadeOnlyForNewHosts) {
    const std::string folder = home() + "/demo-server";
    std::string error;
    auto first = demo::DemoCertificates::prepare(folder, {"www.tuv.no"}, error);
    ASSERT_TRUE(first) << error;
    // A second call with the same hosts must find the kept files, and so return the very same
    // certificate.
    auto again = demo::DemoCertificates::prepare(folder, {"www.tuv.no"}, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->server().certificatePEM(), first->server().certificatePEM());

    // Read before the next call, so that the comparison is with the authority as it was when the
    // first certificate was made.
    auto authority = core::FileManager::read(first->authorityFile());
    auto wider = demo::DemoCertificates::prepare(folder, {"www.tuv.no", "new.tuv.no"}, error);
    ASSERT_TRUE(wider) << error;
    EXPECT_NE(wider->server().certificatePEM(), first->server().certificatePEM());
    // Only the server's certificate is remade. A client that trusts the authority accepts the new
    // certificate as well, which it could not if the authority had changed.
    EXPECT_EQ(core::FileManager::read(wider->authorityFile()).take(), authority);
    // The loopback address and localhost are there without being asked for. The names come out
    // sorted, new before www, although they were passed the other way round.
    EXPECT_EQ(wider->server().alternativeNames(),
              (std::vector<std::string>{"IP:127.0.0.1", "DNS:localhost", "DNS:new.tuv.no", "DNS:www.tuv.no"}));
    // The keys are the owner's alone.
    for (const char* key : {"/authority-key.pem", "/server-key.pem"}) {
        struct stat attributes {};
        ASSERT_EQ(::stat((folder + key).c_str(), &attributes), 0) << key;
        // The mask drops the file type bits from the mode. What is left, 0600, is read and write
        // for the owner and nothing for group or others.
        EXPECT_EQ(attributes.st_mode & 0777, 0600u) << key;
    }
}

TEST(DemoServer, TemplatesFillTimeAndSettingsAndKeepWhatTheyDoNotKnow) {
    demo::DemoSettings settings(std::map<std::string, std::string>{{"BankWebHost", "www.tuv.no"}});
    std::tm noon{};
    // The tm structure counts years from 1900 and months from 0, so January 2014 is 114 and 0.
    noon.tm_year = 2014 - 1900;
    noon.tm_mon = 0;
    noon.tm_mday = 10;
    noon.tm_hour = 12;
    // A negative value leaves it to mktime to find out whether summer time applies. The time is
    // taken as local, so the expected 12:00 holds in whatever time zone the test runs.
    noon.tm_isdst = -1;
    const std::time_t when = std::mktime(&noon);
    struct Case {
        const char* text;
        const char* rendered;
    };
    // The third row keeps four forms untouched: a setting that isn't there, an unknown kind, a
    // time without a format and a placeholder that is never closed.
    const Case cases[] = {
        {"<oppdatert>{{now:%d.%m.%Y %H:%M}}</oppdatert>", "<oppdatert>10.01.2014 12:00</oppdatert>"},
        {"https://{{setting:BankWebHost}}/x", "https://www.tuv.no/x"},
        {"{{setting:Missing}} {{other:x}} {{now:}} {{open", "{{setting:Missing}} {{other:x}} {{now:}} {{open"},
        {"no placeholders", "no placeholders"},
    };
    for (const auto& c : cases) EXPECT_EQ(demo::FixtureTemplate::render(c.text, settings, when), c.rendered) << c.text;
}

namespace {

using testsupport::tilePNG;

// Sets no home folder. A test that passes the options to start() itself has to add one.
demo::DemoServer::Options withTiles(const std::string& folder) {
    demo::DemoServer::Options options;
    options.tilesFolder = folder;
    return options;
}

}  // namespace

TEST(DemoTiles, OnlyPlainNumberedTilePathsNameAFileOfTheFolder) {
    // fileFor gets no folder, so it judges the text of the path alone, and an accepted name need
    // not exist. A null pointer marks a refusal. Only three runs of digits and ".png" pass: a
    // minus sign, an empty part, a fourth level, encoded dots and a number of ten digits are all
    // turned down.
    const std::pair<const char*, const char*> cases[] = {
        {"/demo/tiles/3/4/5.png", "3/4/5.png"},
        {"/demo/tiles/0/0/0.png", "0/0/0.png"},
        {"/demo/tiles/../../secret.png", nullptr},
        {"/demo/tiles/3/../../../secret.png", nullptr},
        {"/demo/tiles/3/4/../5.png", nullptr},
        {"/demo/tiles/3/4/..png", nullptr},
        {"/demo/tiles/3/4/5.png/../../x.png", nullptr},
        {"/demo/tiles/%2e%2e/4/5.png", nullptr},
        {"/demo/tiles/3//5.png", nullptr},
        {"/demo/tiles//4/5.png", nullptr},
        {"/demo/tiles/3/4/-5.png", nullptr},
        {"/demo/tiles/3/4/5", nullptr},
        {"/demo/tiles/3/4/5.jpg", nullptr},
        {"/demo/tiles/3/4/5/6.png", nullptr},
        {"/demo/tiles/1234567890/0/0.png", nullptr},
        {"/demo/tiles/.png", nullptr},
        {"/demo/tile/3/4/5.png", nullptr},
    };
    for (const auto& [path, file] : cases) {
        auto found = demo::TileFolder::fileFor(path);
        if (file) EXPECT_EQ(found, std::optional<std::string>(file)) << path;
        else EXPECT_EQ(found, std::nullopt) << path;
    }
    // The braces stay in the address, for the map to put in zoom, column and row for each tile.
    EXPECT_EQ(demo::TileFolder::urlTemplate(8443), "https://127.0.0.1:8443/demo/tiles/{z}/{x}/{y}.png");
}

TEST(DemoTiles, ATileOfTheFolderIsServedAndNothingOutsideIt) {
    const std::string folder = home() + "/tiles";
    const std::string tile = tilePNG(gfx::Color(0, 0, 1));
    writeFile(folder + "/1/0/0.png", tile);
    // The file lies in the home folder, right beside the tiles. If dots were followed,
    // %2e%2e/secret.png would reach it, so a 404 below means a refusal and not merely a file that
    // isn't there.
    writeFile(home() + "/secret.png", "outside the tile folder");
    // This one lies inside the folder and must still not be served, as its name is not a numbered
    // tile.
    writeFile(folder + "/1/0/notes.txt", "plain notes");
    DemoPeers demo(withTiles(folder));
    const std::string base = "https://127.0.0.1:" + std::to_string(demo.server().port()) + "/demo/tiles/";
    EXPECT_EQ(demo.server().tileServer(), base + "{z}/{x}/{y}.png");

    auto served = fetch(base + "1/0/0.png");
    EXPECT_EQ(served.statusCode(), 200);
    EXPECT_EQ(text(served), tile);
    ASSERT_TRUE(served.response);
    EXPECT_EQ(served.response->valueForHTTPHeaderField("Content-Type"), std::optional<std::string>("image/png"));
    EXPECT_EQ(fetch(base + "1/1/0.png").statusCode(), 404) << "a tile the folder lacks";

    // Encoded so that the client sends them as they stand and the server sees the dots.
    for (const char* outside : {"%2e%2e/secret.png", "1/%2e%2e/%2e%2e/%2e%2e/secret.png",
                                "1/0/%2e%2e%2f%2e%2e%2f%2e%2e%2fsecret.png", "1/0/notes.txt"}) {
        auto refused = fetch(base + outside);
        EXPECT_EQ(refused.statusCode(), 404) << outside;
        // The body is checked as well as the status, as a 404 could still carry the file's
        // content.
        EXPECT_EQ(text(refused).find("outside the tile folder"), std::string::npos) << outside;
        EXPECT_EQ(text(refused).find("plain notes"), std::string::npos) << outside;
    }
    // Guards the loop above: had the client resolved the dots itself, the server would have seen
    // harmless paths and the 404s would prove nothing. The first path arrives decoded as
    // /demo/tiles/../secret.png, which is what is searched for.
    bool traversalSeen = false;
    for (const auto& request : demo.server().status().requests())
        traversalSeen = traversalSeen || request.path.find("/demo/tiles/../") == 0;
    EXPECT_TRUE(traversalSeen) << "the server was asked for a path outside the folder";
}

TEST(DemoTiles, WithoutAFolderThereAreNoTilesAndAMissingFolderStopsTheStart) {
    DemoPeers demo;
    // An empty template is how the server says that it has no tiles.
    EXPECT_EQ(demo.server().tileServer(), "");
    EXPECT_EQ(fetch("https://127.0.0.1:" + std::to_string(demo.server().port()) + "/demo/tiles/1/0/0.png").statusCode(),
              404);

    std::string error;
    auto options = withTiles(home() + "/no-such-folder");
    options.home = home();
    EXPECT_EQ(demo::DemoServer::start(options, error), nullptr);
    // The message must name the folder, so that whoever starts the server can see which path was
    // wrong.
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

TEST(DemoTiles, TheMapShowsTheServersTiles) {
    const std::string folder = home() + "/tiles";
    writeFile(folder + "/1/0/0.png", tilePNG(gfx::Color(0, 0, 1)));
    DemoPeers demo(withTiles(folder));
    // Has to be set before the map is made and is removed right after, so that maps made later in
    // the same process don't turn to this server.
    setenv("SOLVRA_TILE_SERVER", demo.server().tileServer().c_str(), 1);
    auto map = std::make_shared<geo::MapView>(gfx::Rect(0, 0, 512, 512));
    unsetenv("SOLVRA_TILE_SERVER");
    // The region spans almost the whole world on 512 points. With the usual tiles of 256 points
    // that is two across, 2 to the power of 1, hence zoom 1. Tile 1/0/0 is then the upper left
    // quarter.
    map->setRegion({{0, 0}, {170, 360}});
    auto loader = map->tileLoader();
    ASSERT_NE(loader, nullptr);
    ui::Renderer::renderToImage(*map, 1);  // asks for the tiles in view
    // Tiles arrive through the run loop after the first drawing. Waiting for no loads in flight
    // also lets the requests for tiles the folder lacks come to their end.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return loader->tile({1, 0, 0}) && loader->loadsInFlight() == 0; }, 10));
    // The second drawing is the one that can show the tile, as the first only started the loading.
    auto image = ui::Renderer::renderToImage(*map, 1);
    EXPECT_EQ(image->pixel(100, 100), (gfx::PixelRGBA{0, 0, 255, 255})) << "the served tile";
    // The point lies in the quarter to the right, tile 1/1/0. The blue tile has no red at all, so
    // a high red value can't come from it.
    EXPECT_GT(image->pixel(400, 100).r, 200) << "the plain background where the folder has no tile";
}
