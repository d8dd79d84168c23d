// The app's own classes reach the demo server through the connect-to mapping and trust it
// through the demo authority, with certificate checks on.
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "campaigns/BizCampaign.h"
#include "support/SleepPassing.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "VuzoRed/APCoreData.h"
#include "VuzoRed/APURLConnection.h"
#include "core/Clock.h"
#include "core/Date.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"
#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/MapAnnotationModel.h"
#include "currency-and-locations/ServiceLocation.h"
#include "demo-server/DemoCertificates.h"
#include "net/URLConnection.h"
#include "net/URLError.h"
#include "net/Reachability.h"
#include "net/SystemReachability.h"
#include "support/DemoPeers.h"
#include "support/RateUpdateOutcome.h"

namespace {

// Gives each test its own demo peers, an empty currency store and a manual clock. The app objects
// used here are process-wide singletons, so both the constructor and the destructor put them into
// a known state.
class AppThroughDemoServer : public ::testing::Test {
protected:
    AppThroughDemoServer() {
        APCoreData::sharedInstance()->resetInstance();
        // The parse's start pause passes on this clock when an update is waited for.
        core::ManualClock::install(core::RealClock().now());
        // Clears the stored date, so a date read after an update must come from that update.
        BizCurrencyUpdater::sharedInstance()->saveLastUpdated(std::nullopt);
    }
    // The order matters: the updater is stopped, then tasks already queued run out, and only then
    // is the data they might use reset. The demo peers are a member, so they are still there
    // during all of this and go afterwards.
    ~AppThroughDemoServer() override {
        BizCurrencyUpdater::sharedInstance()->stopUpdating();
        core::RunLoop::main().runUntilIdle();
        APCoreData::sharedInstance()->resetInstance();
    }

    // Runs the app's rate update to its end.
    std::string updateRates() {
        // Returns the outcome as a word; the tests here compare it with "finished" and "failed".
        testsupport::RateUpdateOutcome update;
        BizCurrencyUpdater::sharedInstance()->startUpdatingCurrencies();
        return update.wait();
    }

    // The status the demo answered to the last request for the path.
    int lastStatus(const std::string& path) const {
        // Walks the requests from the newest back, so a path asked for twice gives its latest
        // status. The result is -1 when the path was never requested, which no HTTP status can
        // equal.
        auto requests = demo->server().status().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->path == path) return it->status;
        return -1;
    }

    // A member initializer runs before the constructor's body, so the peers exist before any app
    // singleton is touched.
    std::unique_ptr<testsupport::DemoPeers> demo = std::make_unique<testsupport::DemoPeers>();
};

// Sorted, so that comparisons do not depend on the order in which the store lists its currencies.
std::vector<std::string> storedCodes() {
    std::vector<std::string> codes;
    for (const auto& currency : BizCurrency::currencies()) codes.push_back(currency->iso());
    std::sort(codes.begin(), codes.end());
    return codes;
}

// A rough circle measured in plain degrees, with latitude and longitude weighted alike. For Oslo,
// a place at 59.91, 11.25 is 0.5 away and inside 0.6, while one at 60.61, 10.75 is 0.7 away and
// outside. A place exactly on the edge is outside.
struct Area {
    double latitude, longitude, radiusDegrees;
    bool holds(const ServiceLocation::Coordinate& c) const {
        return std::hypot(c.latitude - latitude, c.longitude - longitude) < radiusDegrees;
    }
};
constexpr Area kOslo{59.91, 10.75, 0.6};
constexpr Area kRiga{56.95, 24.11, 0.15};
constexpr Area kVilnius{54.69, 25.28, 0.15};
constexpr Area kTallinn{59.44, 24.75, 0.15};

}  // namespace

TEST_F(AppThroughDemoServer, TheRateListArrivesWithTodaysDateThroughTheUpdater) {
    EXPECT_EQ(updateRates(), "finished");
    EXPECT_EQ(lastStatus(BizCurrencyUpdater::kRateListPath), 200);
    // The app keeps those it has a flag for, and the local one: each of the list's 30 has its flag.
    EXPECT_EQ(storedCodes(), (std::vector<std::string>{"AE", "AU", "BR", "CA", "CH", "CN", "CZ", "DK", "EG", "EU", "GB",
                                                       "HK", "HU", "IL", "IN", "IS", "JP", "KR", "MA", "MX", "NO", "NZ",
                                                       "PH", "PL", "RU", "SE", "SG", "TH", "TR", "US", "ZA"}));
    auto dollar = BizCurrency::currencyFromISO("US");
    // Stops the test here if the dollar is missing, because the next lines dereference it.
    ASSERT_NE(dollar, nullptr);
    EXPECT_EQ(dollar->medianCurrency()->toString(), "10.5215");
    EXPECT_TRUE(dollar->cashBuyPrice() && dollar->cashSellPrice());
    auto listed = BizCurrencyUpdater::sharedInstance()->getLastUpdated();
    ASSERT_TRUE(listed);
    // The absolute difference lets the list's date lie up to two minutes on either side of now.
    EXPECT_LT(std::abs(core::Date::now().timeIntervalSince1970() - listed->timeIntervalSince1970()), 120.0);
    // Having just succeeded, the updater must not ask for another update.
    EXPECT_FALSE(BizCurrencyUpdater::sharedInstance()->shouldUpdateCurrency());
}

// Each feed goes the whole way: fetched from its public address, written to a file, and parsed
// back from that file. The number of places shows that no entry was lost, and the area check
// catches swapped or misread coordinates.
TEST_F(AppThroughDemoServer, EveryLocationFeedReadsWithPlacesWhereTheyBelong) {
    struct Feed {
        const char* url;
        const char* fileName;
        std::size_t places;
        Area area;
    };
    const Feed feeds[] = {
        {"https://www.tuv.no/portalfront/datafiles/offices/branch.csv", "BranchesNorway.csv", 14, kOslo},
        {"https://www.tuv.no/portalfront/datafiles/offices/atm.csv", "ATMNorway.csv", 16, kOslo},
        {"https://www.tuv.no/portalfront/datafiles/offices/instore.csv", "InstoreNorway.csv", 5, kOslo},
        {"https://www.tuv.no/portalfront/datafiles/offices/realestate.csv", "RealestateNorway.csv", 3, kOslo},
        {"https://www.tuv.no/portalfront/datafiles/offices/insurance.csv", "InsuranceNorway.csv", 2, kOslo},
        {"https://www.tuv.lv/files/mobile_app/Tuv_LV.xml", "OfficesLatvia.xml", 6, kRiga},
        {"https://www.tuv.lt/MobApp/contacts.xml", "OfficesLithuania.xml", 4, kVilnius},
        {"https://www.tuv.ee/MApp/Tuv_EE.xml", "OfficesEstonia.xml", 3, kTallinn},
    };
    auto model = std::make_shared<MapAnnotationModel>();
    std::size_t aroundOslo = 0;
    for (const auto& feed : feeds) {
        const std::string path = core::FileManager::documentsDirectory() + "/" + feed.fileName;
        model->createAnnotationFileFromUrl(*core::URL::parse(feed.url), path);
        // A new list for each feed, so its size counts this feed's places alone.
        MapAnnotationModel::Locations places;
        model->loadAnnotationsFromFile(path, places);
        EXPECT_EQ(places.size(), feed.places) << feed.url;
        for (const auto& place : places) {
            EXPECT_TRUE(feed.area.holds(place->coordinate())) << place->description();
            EXPECT_TRUE(place->name() && !place->name()->empty()) << feed.url;
            // Branches and cash machines say when they are open.
            if (place->className() == "Branch" || place->className() == "AutomatedTellerMachine") {
                auto hours = place->openingHoursText();
                EXPECT_TRUE(hours && !hours->empty() && *hours != "Unknown") << place->description();
            }
        }
        // Exact comparison of doubles works here because both values come from the same constant.
        // The Latvian, Lithuanian and Estonian feeds therefore stay out of the sum.
        if (feed.area.latitude == kOslo.latitude) aroundOslo += places.size();
    }
    // The five Norwegian feeds together: 14 + 16 + 5 + 3 + 2 = 40.
    EXPECT_EQ(aroundOslo, 40u);
}

TEST_F(AppThroughDemoServer, AFeedFetchedAgainIsNotModified) {
    const std::string path = core::FileManager::documentsDirectory() + "/BranchesNorway.csv";
    const core::URL url = *core::URL::parse("https://www.tuv.no/portalfront/datafiles/offices/branch.csv");
    auto model = std::make_shared<MapAnnotationModel>();
    model->createAnnotationFileFromUrl(url, path);
    // The contents after the first fetch are kept to compare with the file after the second.
    const auto first = core::FileManager::read(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(lastStatus(url.path()), 200);

    model->createAnnotationFileFromUrl(url, path);
    // A 304 answers a conditional request, so the second fetch must have told the server which
    // copy it already holds.
    EXPECT_EQ(lastStatus(url.path()), 304);
    // A 304 carries no body, so the file must be left alone; writing the empty answer would lose
    // the places.
    EXPECT_EQ(core::FileManager::read(path).take(), first);
}

TEST_F(AppThroughDemoServer, AnAuthorityOtherThanTheDemosIsRefused) {
    const std::string url = BizCurrencyUpdater::rateListURL();
    std::string error;
    // A second set of certificates for the same hosts, in a folder of its own. The host names
    // therefore match, and only the signer differs from the one the demo uses.
    auto stranger = demo::DemoCertificates::prepare(core::FileManager::documentsDirectory() + "/stranger",
                                                    demo->server().hosts(), error);
    ASSERT_TRUE(stranger) << error;
    struct Case {
        const char* name;
        std::string authorityFile;
    };
    const Case cases[] = {{"another authority", stranger->authorityFile()}, {"the system's only", ""}};
    for (const auto& c : cases) {
        // Set anew in each round, before either request of that round is made.
        setenv("SOLVRA_CA_FILE", c.authorityFile.c_str(), 1);
        auto result = net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString(url, 10));
        // The error is dereferenced on the next line, so a request that succeeds must end the test
        // here.
        ASSERT_FALSE(result.succeeded()) << c.name;
        EXPECT_EQ(result.error->code(), net::URLError::SecureConnectionFailed) << c.name;
        // The updater must report the same refusal as a failed update, not leave its caller
        // waiting.
        EXPECT_EQ(updateRates(), "failed") << c.name;
    }
    // The TLS handshake fails before any HTTP is sent, so the demo has no request to list and the
    // lookup gives -1.
    EXPECT_EQ(lastStatus(BizCurrencyUpdater::kRateListPath), -1);  // no request got through
    // The fixture emptied the store, and a failed update must add nothing to it.
    EXPECT_TRUE(BizCurrency::currencies().empty());
}

TEST_F(AppThroughDemoServer, TheConnectivityProbeReachesTheDemoInsteadOfTheBanksHost) {
    // The shared reachability object is process-wide, so it is replaced for this check and cleared
    // again below.
    net::Reachability::setShared(std::make_shared<net::SystemReachability>(1.0));
    EXPECT_TRUE(APURLConnection::hasConnectivity());
    net::Reachability::setShared(nullptr);
}

namespace {

// Keeps its own copy of the loaded elements. `finished` is set after that copy, so code waiting on
// the flag finds the elements in place.
class CardFeedRecorder : public BizCampaignDelegate {
public:
    void bizCampaignDidFinishLoadingCampaignElements(BizCampaign&, const BizCampaign::Elements& loaded) override {
        elements = loaded;
        finished = true;
    }
    BizCampaign::Elements elements;
    bool finished = false;
};

}  // namespace

TEST_F(AppThroughDemoServer, EveryCardFeedOfTheSettingsReadsWithItsFirstEntry) {
    // The language belongs to a shared object, so the test sets it before loading and puts "en" in
    // place at its end.
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("nb");
    auto loader = std::make_shared<BizCampaign>();
    auto recorder = std::make_shared<CardFeedRecorder>();
    loader->setDelegate(recorder);
    loader->startLoadingAllCampaignElements();
    // The fixture's clock is a manual one, so the wait goes through a helper that lets sleeps
    // pass. Without the assertion, a load that never ended would show up only as an empty list.
    ASSERT_TRUE(testsupport::runPassingSleeps([&] { return recorder->finished; }, 30));
    // A null imageURL means that the element must have no image at all.
    struct Expected {
        const char* type;
        const char* title;
        const char* url;
        const char* imageURL;
    };
    // The last settings entry loads first: the publishable card is element 0.
    const Expected expected[] = {
        {"PublishableContentFeed", "Spar smart i desember", "https://artikler.tuv.no/artikler/3.html",
         "https://artikler.tuv.no/kampanjer/bilder/sparing.png"},
        {"RSSFeed", "Boliglån med grønn rente", "https://artikler.tuv.no/artikler/11.html",
         "https://artikler.tuv.no/kampanjer/bilder/bolig.png"},
        {"YouTube", "Sparetips for studenter", "https://video.tuv.no/watch?v=sparetips-for-studenter",
         "https://img.video.tuv.no/vi/sparetips-for-studenter/hqdefault.jpg"},
        {"FacebookFeed", "Tuv Bank", "https://touch.facebook.com/tuvbank/posts/1234567890",
         "https://touch.facebook.com/tuvbank/bilder/logo.png"},
        {"TwitterFeed", "tuvbank: Nettbanken er oppe igjen etter vedlikehold. Takk for tålmodigheten!",
         "https://mobile.twitter.com/tuvbank/status/1", nullptr},
    };
    // The loop below indexes both lists together, so unequal sizes must stop the test first.
    ASSERT_EQ(recorder->elements.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& element = *recorder->elements[i];
        const auto& e = expected[i];
        EXPECT_EQ(element.typeString(), e.type);
        EXPECT_EQ(element.title(), e.title) << e.type;
        EXPECT_EQ(element.URL(), e.url) << e.type;
        // A std::string cannot be made from a null pointer, so null is turned into an empty
        // optional before the comparison.
        EXPECT_EQ(element.imageURL(), e.imageURL ? std::optional<std::string>(e.imageURL) : std::nullopt) << e.type;
        EXPECT_TRUE(element.publishedDate()) << e.type;
    }
    EXPECT_TRUE(recorder->elements[0]->content());  // so it is the publishable card
    // Element 3 is the FacebookFeed row of the table above; its text and subtitle are checked
    // apart from the fields that all rows share.
    EXPECT_EQ(recorder->elements[3]->content(),
              "Velkommen til julekonsert i banklokalet i Oslo torsdag kl. 18. Kaffe & pepperkaker til alle!");
    EXPECT_EQ(recorder->elements[3]->subTitle(), "Julekonsert & kaffe");
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
}
