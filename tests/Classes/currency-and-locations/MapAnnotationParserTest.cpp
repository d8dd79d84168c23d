/*
 * Feeds of bank places, as tab-separated text or XML, are turned into lists of service locations,
 * and the results are compared field by field. Most tests go through read(), which picks a parser
 * by path and returns its places, and then cast a place to the class they expect; a wrong class
 * makes the reference cast throw and the test fail. The step from one row or one table to records
 * is also tested directly, without a file. Opening-hours text depends on the current date, so
 * tests that compare it install a manual clock first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "currency-and-locations/AutomatedTellerMachine.h"
#include "currency-and-locations/Branch.h"
#include "currency-and-locations/InStoreBankingOutlet.h"
#include "currency-and-locations/MapAnnotationCSVParser.h"
#include "currency-and-locations/MapAnnotationXMLParser.h"
#include "currency-and-locations/SolvraProperty.h"
#include "core/Calendar.h"
#include "core/Clock.h"
#include "core/FileManager.h"
#include "support/TemporaryHome.h"
#include "xml/Document.h"

namespace {

using Locations = MapAnnotationParser::Locations;

// A path without a parser gives the same empty list as a feed without places. Tests that expect an
// empty result can't tell the two apart, so the choice of parser has its own test below.
Locations read(const std::string& path) {
    auto parser = MapAnnotationParser::parserForFileWithPath(path);
    return parser ? parser->parseServiceLocations() : Locations{};
}

TEST(MapAnnotationParser, ReaderByFileSuffix) {
    EXPECT_TRUE(dynamic_cast<MapAnnotationXMLParser*>(MapAnnotationParser::parserForFileWithPath("a/b.xml").get()));
    EXPECT_TRUE(dynamic_cast<MapAnnotationCSVParser*>(MapAnnotationParser::parserForFileWithPath("a/b.csv").get()));
    // The match is case-sensitive and needs the dot: "a/xml" ends in the right letters but has no
    // suffix.
    for (const char* path : {"a/b.XML", "a/b.Csv", "a/b.txt", "a/xml"}) {
        EXPECT_EQ(MapAnnotationParser::parserForFileWithPath(path), nullptr) << path;
    }
    // The base class can be created and used on its own; it reads nothing, even for a path with a
    // known suffix.
    EXPECT_TRUE(MapAnnotationParser("x.csv").parseServiceLocations().empty());
}

TEST(MapAnnotationCSVParser, UTF8FeedWithQuotedTabShortRowsAndUnknownTypes) {
    // A set day keeps the expected hours the same whenever the tests run, as a place may have
    // separate summer hours.
    core::ManualClock::install(core::Calendar::date({2024, 9, 2, 12, 0, 0})->timeIntervalSince1970());
    Locations places = read(testsupport::fixturePath("locations/branches-utf8.csv"));
    ASSERT_EQ(places.size(), 4u);

    auto& oslo = dynamic_cast<Branch&>(*places[0]);
    EXPECT_EQ(oslo.name(), "Tuv Oslo sentrum");
    EXPECT_EQ(oslo.zipcode(), "0150");
    EXPECT_EQ(oslo.city(), "OSLO");
    EXPECT_EQ(oslo.phoneNumber(), "+47 22 48 50 00");
    // The break tag from the feed is still in the text at this stage; turning services into
    // display lines is left to the detail screen.
    EXPECT_EQ(oslo.services(), "Bank,Finance,Valuta:NOK<br/>EUR");
    EXPECT_EQ(oslo.coordinate(), (ServiceLocation::Coordinate{59.91273, 10.74609}));
    // Neighbouring days with equal hours share one line, and each line, the last included, ends
    // with a newline.
    EXPECT_EQ(oslo.openingHoursText(),
              "Monday-Thursday: 09:00-16:00\nFriday: 09:00-15:00\nSaturday-Sunday: Closed\n");

    auto& tromso = dynamic_cast<Branch&>(*places[1]);
    // A tab inside quotes belongs to the name and doesn't start a new field.
    EXPECT_EQ(tromso.name(), "Tuv Troms\xC3\xB8\tHavna");
    EXPECT_EQ(tromso.city(), "TROMS\xC3\xB8");
    // Hours written as free text come back unchanged, without the day lines or the closing
    // newline.
    EXPECT_EQ(tromso.openingHoursText(), "Etter avtale");

    // Eleven fields: the type is the only service and there is no position.
    auto& shortRow = dynamic_cast<Branch&>(*places[2]);
    EXPECT_EQ(shortRow.services(), "Bank,Finance");
    EXPECT_EQ(shortRow.coordinate(), (ServiceLocation::Coordinate{0, 0}));
    // The hours object exists even when the row stops early, unlike for XML places, where it is
    // null.
    EXPECT_NE(shortRow.openingHours(), nullptr);

    EXPECT_EQ(places[3]->className(), "InStoreBankingOutlet");
}

TEST(MapAnnotationCSVParser, Latin1Feed) {
    Locations places = read(testsupport::fixturePath("locations/atm-latin1.csv"));
    ASSERT_EQ(places.size(), 2u);
    auto& machine = dynamic_cast<AutomatedTellerMachine&>(*places[0]);
    // Places hold UTF-8 whatever the file's encoding: the single Latin-1 byte F8 becomes the two
    // bytes C3 B8.
    EXPECT_EQ(machine.name(), "Minibank Gr\xC3\xBCnerl\xC3\xB8kka");
    // The title is the name without its leading "Minibank ".
    EXPECT_EQ(machine.title(), "Gr\xC3\xBCnerl\xC3\xB8kka");
    EXPECT_EQ(machine.zipcode(), "0553");
    EXPECT_EQ(machine.currency(), "NOK, EUR");
    // An absent phone number is nullopt, not an empty string.
    EXPECT_EQ(machine.phoneNumber(), std::nullopt);
    EXPECT_EQ(places[1]->city(), "BERGEN");
    EXPECT_EQ(places[1]->address(), "Fl\xC3\xB8ien 1");
}

TEST(MapAnnotationCSVParser, FilesWithoutPlaces) {
    const std::string documents = core::FileManager::documentsDirectory();
    ASSERT_TRUE(core::FileManager::write(documents + "/empty.csv", std::string_view(""), true));
    // An empty file, a nonexistent one and a header with no rows all end in an empty list rather
    // than an error.
    EXPECT_TRUE(read(documents + "/empty.csv").empty());
    EXPECT_TRUE(read(documents + "/missing.csv").empty());
    EXPECT_TRUE(read(testsupport::fixturePath("locations/header-only.csv")).empty());
}

// Texts longer than a place keeps within itself, in a UTF-8 file (fields taken as they stand)
// and in a Latin-1 one (fields widened), quoted or not.
TEST(MapAnnotationCSVParser, LongTextsAreKeptWhole) {
    const std::string name(300, 'n');
    // Forty items of 13 characters with 39 commas between them make 559 characters.
    const std::string hours = [] {
        std::string items;
        for (int i = 0; i < 40; ++i) items += std::string(items.empty() ? "" : ",") + "2:08:00:16:00";
        return items;
    }();
    const std::string documents = core::FileManager::documentsDirectory();
    struct Case {
        const char* file;
        std::string city;      // as the file spells it
        std::string cityText;  // as the place holds it
    };
    // A lone byte F8 is not valid UTF-8, which is what sets the second file apart as Latin-1. The
    // expected text is the same for both.
    const std::vector<Case> cases = {
        {"long-utf8.csv", "TROMS\xC3\xB8", "TROMS\xC3\xB8"},
        {"long-latin1.csv", "TROMS\xF8", "TROMS\xC3\xB8"},
    };
    for (const Case& c : cases) {
        // The row has 18 fields, counted from 0: the postal code is 6, the phone 7, services 10
        // and 11, the position 12 and 13, and the summer period 17. Fields 9 and 14 both carry
        // hours, and 15, the holiday hours, is left empty. Adding or dropping a tab shifts every
        // later field.
        const std::string row = "1\t " + name + " &amp; co\t\"Storgata \"\"1\"\"\"\t" + c.city + "\t\t\t7\t22 00 00 00\t\t" + hours +
                                "\tBank,Finance\t" + std::string(200, 's') + "\t59.5\t10.25\t" + hours + "\t\tNOK\t0601-0815\n";
        const std::string path = documents + "/" + c.file;
        // The first line is skipped as a header, so two lines give one place.
        ASSERT_TRUE(core::FileManager::write(path, "header\n" + row, true));
        Locations places = read(path);
        ASSERT_EQ(places.size(), 1u) << c.file;
        const auto& branch = dynamic_cast<const Branch&>(*places[0]);
        // The blank before the name is trimmed and the entity is decoded.
        EXPECT_EQ(branch.name(), name + " & co") << c.file;
        // The outer quotes go and each doubled quote inside becomes one.
        EXPECT_EQ(branch.streetname(), "Storgata \"1\"") << c.file;
        EXPECT_EQ(branch.city(), c.cityText) << c.file;
        // Short postal codes are filled with zeros to four digits, so "7" becomes "0007".
        EXPECT_EQ(branch.zipcode(), "0007") << c.file;
        EXPECT_EQ(branch.services(), "Bank,Finance," + std::string(200, 's')) << c.file;
        EXPECT_EQ(branch.phoneNumber(), "22 00 00 00") << c.file;
        EXPECT_EQ(branch.coordinate(), (ServiceLocation::Coordinate{59.5, 10.25})) << c.file;
        ASSERT_NE(branch.openingHours(), nullptr);
        EXPECT_EQ(branch.openingHours()->openingHoursSourceString(), hours) << c.file;
        EXPECT_EQ(branch.openingHours()->summerOpeningHoursSourceString(), hours) << c.file;
        EXPECT_EQ(branch.openingHours()->holidayOpeningHoursSourceString(), "") << c.file;
        EXPECT_EQ(branch.openingHours()->summerTimeDurationSourceString(), "0601-0815") << c.file;
    }
}

TEST(MapAnnotationCSVParser, RecordDictionaryOfARow) {
    MapAnnotationCSVParser::Row row(20);
    // Each value spells its own column number, so a failed comparison shows at once which column
    // was taken.
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = "f" + std::to_string(i);
    auto record = MapAnnotationCSVParser::dictionaryForCVSLine(row);
    // Twelve keys come from twenty fields: some fields are not used, and services and position
    // take two each.
    EXPECT_EQ(record.size(), 12u);
    EXPECT_EQ(record.at("SERVICES"), (core::Value::Array{"f10", "f11"}));
    EXPECT_EQ(record.at("GEOLOC"), (core::Value::Array{"f12", "f13"}));
    EXPECT_EQ(record.at("SUMMERTIME_DURATION"), core::Value("f17"));
    EXPECT_EQ(record.at("POSTNR"), core::Value("f6"));

    // With 13 fields the last index is 12, so only the first half of the position is there. The
    // value is then a plain text instead of an array, and code that reads the key has to cope with
    // both forms.
    row.resize(13);
    EXPECT_EQ(MapAnnotationCSVParser::dictionaryForCVSLine(row).at("GEOLOC"), core::Value("f12"));
}

TEST(MapAnnotationXMLParser, FeatureCollection) {
    // The clock stands in July here and moves to December at the end of the test.
    core::ManualClock::install(core::Calendar::date({2024, 7, 1, 12, 0, 0})->timeIntervalSince1970());
    Locations places = read(testsupport::fixturePath("locations/offices.xml"));
    ASSERT_EQ(places.size(), 5u);

    auto& riga = dynamic_cast<Branch&>(*places[0]);
    EXPECT_EQ(riga.name(), "Tuv R\xC4\xAB" "ga & Centrs");
    // Whole numbers keep their digits as written.
    EXPECT_EQ(riga.zipcode(), "01050");
    EXPECT_EQ(riga.coordinate(), (ServiceLocation::Coordinate{56.9496, 24.1052}));
    // XML places keep their hours as an array instead of the hours object used for CSV places.
    EXPECT_EQ(riga.openingHours(), nullptr);
    ASSERT_TRUE(riga.openingHoursArray());
    ASSERT_EQ(riga.openingHoursArray()->size(), 2u);
    EXPECT_EQ(riga.openingHoursText(), "P.-Pk. 9-17\n");
    EXPECT_EQ(riga.phoneNumberURL()->absoluteString(), "tel://+37167000000");

    auto& jurmala = dynamic_cast<Branch&>(*places[1]);
    EXPECT_FALSE(jurmala.openingHoursArray());
    // A place without hours still gives a text to show.
    EXPECT_EQ(jurmala.openingHoursText(), "Unknown");

    auto& origo = dynamic_cast<AutomatedTellerMachine&>(*places[2]);
    EXPECT_EQ(origo.title(), "Origo");
    EXPECT_EQ(origo.openingHoursText(), "24/7");
    EXPECT_EQ(origo.currencyString(), "EUR");
    EXPECT_EQ(origo.zipcode(), "1050.5");

    EXPECT_EQ(places[3]->className(), "InStoreBankingOutlet");
    EXPECT_EQ(places[4]->className(), "SolvraProperty");
    EXPECT_EQ(places[4]->phoneNumber(), "6700 0001");

    // The place was parsed under the July clock, yet its text changes now: the period is chosen
    // when the text is asked for, not when the feed is read.
    core::ManualClock::install(core::Calendar::date({2024, 12, 1, 12, 0, 0})->timeIntervalSince1970());
    EXPECT_EQ(riga.openingHoursText(), "P.-Pk. 9-18\nS. 10-14\n");
}

TEST(MapAnnotationXMLParser, TableDefinitionsAndValueTypes) {
    // A definition ties an id to a field name and a value type. Each F is one record, and its A
    // elements name their field by that id.
    const std::string document = R"(<FC><BANKKONTOR><FT>
        <AT id="1" name="NAVN" vt="FITYPESTRING"/>
        <AT id="2" name="N" vt="FITYPEINT"/>
        <AT id="3" name="R" vt="FITYPEFLOAT"/>
        <AT id="4" name="D" vt="FITYPEDATE"/>
        <AT id="5" name="OLD" vt="FITYPESTRING"/>
        <ST id="5" name="NEW" gt="FITYPESTRING"/>
        <F><A idref-to-at="1" value="x"/><A idref-to-at="2" value="12abc"/><A idref-to-at="3" value="0.1"/>
           <A idref-to-at="4" value="2024"/><A idref-to-at="5" value="replaced"/></F>
        <F><A idref-to-at="2" value="abc"/></F>
        </FT></BANKKONTOR></FC>)";
    auto parsed = xml::Document::parse(document);
    ASSERT_TRUE(parsed.document);
    auto records = MapAnnotationXMLParser::tableFromElement(*parsed.document->first("/FC/BANKKONTOR/FT"));
    ASSERT_EQ(records.size(), 2u);
    // A later definition with the same id replaces the earlier one; a date type is not read.
    EXPECT_EQ(records[0].size(), 4u);
    // The name from the replaced definition is gone, which leaves NAVN, N, R and NEW as the four
    // fields.
    EXPECT_EQ(records[0].at("NEW"), core::Value("replaced"));
    // Reading stops at the first character that isn't a digit, so "12abc" gives 12 and "abc" below
    // gives 0; neither drops the field.
    EXPECT_EQ(records[0].at("N").asInt64(), 12);
    // The value passes through single precision, so it equals 0.1f widened to double and not 0.1.
    EXPECT_EQ(records[0].at("R").asDouble(), static_cast<double>(0.1f));
    EXPECT_EQ(records[1].at("N").asInt64(), 0);
}

TEST(MapAnnotationXMLParser, BrokenOrMissingFilesGiveNoPlaces) {
    // One list serves all rounds and is never cleared, so a place added by any of the inputs would
    // also fail the rounds after it.
    Locations places;
    for (const char* data : {"", "<FC><BANKKONTOR>", "not xml", "<FC/>", "<OTHER><BANKKONTOR><FT/></BANKKONTOR></OTHER>"}) {
        MapAnnotationXMLParser::doParseXMLData(data, places);
        EXPECT_TRUE(places.empty()) << data;
    }
    EXPECT_TRUE(read(core::FileManager::documentsDirectory() + "/missing.xml").empty());
}

}  // namespace
