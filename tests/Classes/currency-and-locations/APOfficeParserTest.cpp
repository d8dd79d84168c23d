/*
 * Reads bank, cash machine and post office lists through their parsers into the shared APCoreData
 * store and checks the offices that BizOffice gives back. The text and degree helpers are tested
 * on their own, while the store tests parse fixture files and then fetch. The order of parses
 * matters, since a machine is left out when an office already stands at its point. Tests that
 * parse on another thread wait for it and then drain the main run loop before they look at the
 * store.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "VuzoRed/APCoreData.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "core/Thread.h"
#include "currency-and-locations/APBankParser.h"
#include "currency-and-locations/APMiniBankParser.h"
#include "currency-and-locations/APOfficeParser.h"
#include "currency-and-locations/APPostParser.h"
#include "currency-and-locations/BizOffice.h"
#include "support/TemporaryHome.h"

namespace {

core::Data bytes(const std::string& text) { return core::Data(text.begin(), text.end()); }

// A file that cannot be read gives empty data, so the failure shows up in the test's own checks
// and not as a bad access here.
core::Data fixture(const std::string& name) {
    auto data = core::FileManager::read(testsupport::fixturePath("locations/" + name));
    return data.valueOr(core::Data{});
}

// Makes a new parser for each file, so no parsing state passes from one list to the next.
template <typename Parser>
bool parseFixture(const std::string& name) {
    auto parser = std::make_shared<Parser>();
    return parser->boolByParsingData(fixture(name));
}

std::vector<std::string> names(const BizOffice::Offices& offices) {
    std::vector<std::string> result;
    // An office without a name still takes a place in the result, so it cannot go unnoticed in a
    // comparison.
    for (const auto& office : offices) result.push_back(office->name().value_or("?"));
    return result;
}

// Gives null both when no office has the name and when the one found is of another type. A check
// for non-null therefore covers the entity type too.
template <typename Kind>
std::shared_ptr<Kind> officeNamed(const BizOffice::Offices& offices, const std::string& name) {
    for (const auto& office : offices) {
        if (office->name() == name) return std::dynamic_pointer_cast<Kind>(office);
    }
    return nullptr;
}

TEST(APOfficeParser, OpeningTimeTexts) {
    // Line breaks become a newline, along with a semicolon before or a space after them, and other
    // tags vanish. Text from "Sommertid" or from the second question onwards is cut off.
    const std::vector<std::pair<std::string, std::string>> cleaned = {
        {"Man-fre 9-16;<br>Tor 9-18", "Man-fre 9-16\nTor 9-18"},
        {"Man-fre 9-16<BR> Tor 9-18", "Man-fre 9-16\nTor 9-18"},
        {"Man-fre 9-16 Sommertid: 9-15", "Man-fre 9-16"},
        {"Man-fre 9-16 Vil du m\xC3\xB8te oss? \xC3\x98nsker du", "Man-fre 9-16 Vil du m\xC3\xB8te oss?"},
        {"<b>Man-fre</b> 9-16", "Man-fre 9-16"},
    };
    for (const auto& [text, expected] : cleaned) EXPECT_EQ(APOfficeParser::parseOpenTimeFromText(text), expected);

    // Bank 1 to Bank 21 map to keys with the same number. Text outside that range, in another
    // letter case or of another form comes back unchanged.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"Bank 7", "OpeningTime7"}, {"Bank 1", "OpeningTime1"}, {"Bank 21", "OpeningTime21"},
        {"Bank 22", "Bank 22"},     {"Bank 0", "Bank 0"},       {"Bank x", "Bank x"},
        {"bank 7", "bank 7"},       {"9-16", "9-16"},
    };
    for (const auto& [text, expected] : keys) EXPECT_EQ(APOfficeParser::getOpentimeFromString(text), expected);
}

TEST(APOfficeParser, ParseReportsFailure) {
    auto parser = std::make_shared<APOfficeParser>();
    EXPECT_TRUE(parser->boolByParsingData(bytes("<FC><F><A idref-to-at=\"x2\" value=\"Kontor\"/></F></FC>")));
    core::LogCapture log;
    EXPECT_FALSE(parser->boolByParsingData(bytes("<FC><F>")));
    EXPECT_TRUE(log.contains("APOfficeParser: Unable to parse data. (Error code "));
}

TEST(APPostParser, PackedDegrees) {
    // The digits are degrees, minutes and seconds, two of each. 593000 is 59 + 30/60 = 59.5, and
    // 100036 is 10 + 36/3600 = 10.01. Text with four digits does not fit the pattern and gives 0.
    EXPECT_DOUBLE_EQ(APPostParser::fromUmtToCoord("593000"), 59.5);
    EXPECT_DOUBLE_EQ(APPostParser::fromUmtToCoord("100036"), 10.01);
    EXPECT_DOUBLE_EQ(APPostParser::fromUmtToCoord("5930"), 0);
}

// Starts and ends with a fresh Core Data stack. The reset drops the stack but not what was saved,
// as the first test relies on. Queued main thread work is run before the last reset, so it cannot
// reach the next test's stack.
class LegacyOfficeStore : public ::testing::Test {
protected:
    void SetUp() override { APCoreData::sharedInstance()->resetInstance(); }
    void TearDown() override {
        core::RunLoop::main().runUntilIdle();
        APCoreData::sharedInstance()->resetInstance();
    }
};

TEST_F(LegacyOfficeStore, ListsAreReadIntoTheirEntitiesAndFetchedAsOffices) {
    // The banks come first, because the machine parser compares its points with the offices
    // already stored.
    ASSERT_TRUE(parseFixture<APBankParser>("legacy-banks.xml"));
    ASSERT_TRUE(parseFixture<APMiniBankParser>("legacy-minibanks.xml"));
    ASSERT_TRUE(parseFixture<APPostParser>("legacy-posts.xml"));

    // A fresh stack reads what the parses saved.
    APCoreData::sharedInstance()->resetInstance();
    BizOffice::Offices all;
    auto fetched = APCoreData::getObjectsFromContext("APOffice", "name", true,
                                                     APCoreData::sharedInstance()->managedObjectContext());
    ASSERT_TRUE(fetched);
    // The fetch names the base entity and returns banks, machines and posts together, so their own
    // types are recovered by casting later.
    for (const auto& object : *fetched) all.push_back(std::dynamic_pointer_cast<APOffice>(object));
    // The machines at a branch's point and at another machine's point are left out.
    EXPECT_EQ(names(all), (std::vector<std::string>{"Bryggen", "Minibank Torget", "Post i butikk Majorstuen",
                                                    "Storgata"}));

    auto storgata = officeNamed<APBank>(all, "Storgata");
    ASSERT_TRUE(storgata);
    EXPECT_EQ(storgata->address(), "Storgata 1");
    // The zip code is a number, so leading zeros are not kept and have to be restored for display.
    EXPECT_EQ(storgata->zipcode(), 150);
    EXPECT_EQ(storgata->postArea(), "OSLO");
    EXPECT_EQ(storgata->telephone(), "+47 915 04800");
    EXPECT_EQ(storgata->region(), "Oslo");
    EXPECT_EQ(storgata->officeKey(), "K12");
    EXPECT_EQ(storgata->openTime(), "Man-fre 9-16\nTor 9-18");
    EXPECT_EQ(storgata->latitude(), 59.912);
    EXPECT_EQ(storgata->longitude(), 10.746);
    EXPECT_FLOAT_EQ(static_cast<float>(storgata->coordinate().latitude), 59.912f);

    auto bryggen = officeNamed<APBank>(all, "Bryggen");
    ASSERT_TRUE(bryggen);
    EXPECT_EQ(bryggen->openTime(), "Ring kundeservice for \xC3\xA5pningstider.");
    // A missing latitude and a zero one are treated alike here: both mean no position, which keeps
    // Bryggen out of officesInDatabase below.
    EXPECT_EQ(bryggen->latitude().value_or(0), 0);

    auto torget = officeNamed<APMiniBank>(all, "Minibank Torget");
    ASSERT_TRUE(torget);
    // The title is the name without its leading "Minibank", while the name itself stays whole.
    EXPECT_EQ(torget->title(), "Torget");
    EXPECT_EQ(torget->zipcode(), 0);
    EXPECT_EQ(torget->region(), "Oslo");
    EXPECT_EQ(torget->officeKey(), "M7");
    EXPECT_EQ(torget->valutaString(), "NOK EUR");
    EXPECT_EQ(torget->openTime(), "D\xC3\xB8gn\xC3\xA5pen");

    auto post = officeNamed<APPost>(all, "Post i butikk Majorstuen");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->zipcode(), 367);
    EXPECT_EQ(post->unitDescription(), "Post i butikk");
    // The later field gives the hours, unchanged.
    EXPECT_EQ(post->openTime(), "Man-fre 8-20 <br>");
    // The post parser's degrees pass through single precision. Widening 59.92f does not give the
    // double 59.92, so the expected value takes the same route.
    EXPECT_EQ(post->latitude(), static_cast<double>(59.92f));
    EXPECT_EQ(post->longitude(), static_cast<double>(10.71f));

    // Only offices with a position, by name.
    EXPECT_EQ(names(BizOffice::officesInDatabase()),
              (std::vector<std::string>{"Minibank Torget", "Post i butikk Majorstuen", "Storgata"}));
}

TEST_F(LegacyOfficeStore, MachineOpeningCodesBecomeKeys) {
    ASSERT_TRUE(parseFixture<APMiniBankParser>("legacy-minibanks.xml"));
    // No banks are stored in this test, so the machine at the Storgata branch's point is kept.
    // After the bank list it would be left out.
    auto storgata = officeNamed<APMiniBank>(BizOffice::officesInDatabase(), "Minibank Storgata");
    ASSERT_TRUE(storgata);
    EXPECT_EQ(storgata->openTime(), "OpeningTime7");
    EXPECT_EQ(storgata->title(), "Storgata");
}

TEST_F(LegacyOfficeStore, BrokenOrCancelledListsLeaveTheStoreAsItWas) {
    ASSERT_TRUE(parseFixture<APBankParser>("legacy-banks.xml"));
    auto broken = fixture("legacy-minibanks.xml");
    // Cutting the data in half leaves elements open, so the parser fails after it has already read
    // part of the list.
    broken.resize(broken.size() / 2);
    EXPECT_FALSE(std::make_shared<APMiniBankParser>()->boolByParsingData(broken));
    EXPECT_EQ(names(BizOffice::officesInDatabase()), (std::vector<std::string>{"Storgata"}));

    std::atomic<bool> done{false};
    // Starts as true, so the false expected below must come from the parser. It is written before
    // the atomic flag, which makes it readable once the flag is seen.
    bool parsed = true;
    core::Thread::detach("legacy parse", [&] {
        core::Thread::current()->cancel();
        parsed = std::make_shared<APPostParser>()->boolByParsingData(fixture("legacy-posts.xml"));
        done = true;
    });
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return done.load(); }, 15));
    core::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(parsed);
    EXPECT_EQ(names(BizOffice::officesInDatabase()), (std::vector<std::string>{"Storgata"}));
}

TEST_F(LegacyOfficeStore, AParseOnItsOwnThreadReachesTheMainContext) {
    std::atomic<bool> done{false};
    bool parsed = false;
    core::Thread::detach("legacy parse", [&] {
        parsed = std::make_shared<APPostParser>()->boolByParsingData(fixture("legacy-posts.xml"));
        done = true;
    });
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return done.load(); }, 15));
    // Changes saved on the other thread reach the main context through the run loop, so it is
    // drained before the fetch.
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(parsed);
    auto offices = BizOffice::officesInDatabase();
    ASSERT_EQ(offices.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<APPost>(offices.front()));
}

TEST_F(LegacyOfficeStore, OfficesSortedByDistance) {
    ASSERT_TRUE(parseFixture<APBankParser>("legacy-banks.xml"));
    ASSERT_TRUE(parseFixture<APPostParser>("legacy-posts.xml"));
    BizOffice biz;
    auto offices = BizOffice::officesInDatabase();
    // Bryggen has no position, which leaves Storgata and the post office.
    ASSERT_EQ(offices.size(), 2u);
    // From the post office's own position.
    auto sorted = biz.sortArrayOfOffices(offices, {59.92, 10.71});
    EXPECT_EQ(names(sorted), (std::vector<std::string>{"Post i butikk Majorstuen", "Storgata"}));
    EXPECT_NEAR(sorted[0]->distance(), 0, 0.01);
    // The points differ by 0.008 degrees of latitude, about 0.9 km, and 0.036 of longitude, about
    // 2.0 km at this latitude. Together that is roughly 2.2 km.
    EXPECT_NEAR(sorted[1]->distance(), 2.2, 0.3);
    // Sorting stores the distance in each office and remembers the position it was given, so a
    // later call for one office measures from the same point.
    EXPECT_FLOAT_EQ(biz.distanceFromUserLocationToOffice(*sorted[1]), sorted[1]->distance());
    EXPECT_EQ(biz.userLocationCoordinate().latitude, 59.92);
}

}  // namespace
