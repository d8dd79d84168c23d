/*
 * Builds several kinds of location from feed records and checks the texts, positions, colours,
 * pins, phone numbers and opening hours they report. Sending one record through different classes
 * shows what depends on the kind and not on the data. The shape of the position also matters: a
 * record with an x and y point has no opening hours object of its own, and a Branch then looks in
 * the list given to setOpeningHoursArray, where today's date picks the entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "currency-and-locations/AutomatedTellerMachine.h"
#include "currency-and-locations/Branch.h"
#include "currency-and-locations/InStoreBankingOutlet.h"
#include "currency-and-locations/LegacyOpeningHours.h"
#include "currency-and-locations/OpeningHours.h"
#include "currency-and-locations/SolvraProperty.h"
#include "currency-and-locations/TUVInsurance.h"
#include "core/Calendar.h"
#include "core/Clock.h"

namespace {

using Record = ServiceLocation::Record;

TEST(ServiceLocation, ZipcodePadding) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"7", "0007"}, {"12", "0012"}, {"123", "0123"}, {"0123", "0123"}, {"12345", "12345"}, {"", ""}};
    // Codes shorter than four characters are filled with zeros on the left, so 7 becomes 0007.
    // Longer ones stay whole, and an empty one stays empty instead of becoming 0000.
    for (const auto& [given, expected] : cases) {
        Branch branch({{"POSTNR", given}, {"POSTSTED", "Oslo"}});
        EXPECT_EQ(branch.zipcode(), expected) << given;
        EXPECT_EQ(branch.postAddress(), expected + " Oslo");
    }
    // The separating space stays even when both postcode and city are missing.
    EXPECT_EQ(Branch(Record{}).postAddress(), " ");
}

TEST(ServiceLocation, Position) {
    Branch fromPoint({{"GEOLOC", Record{{"x", 24.1}, {"y", "56.95"}}}});
    // Coordinate takes y first and x second, and a value may be a number or numeric text.
    EXPECT_EQ(fromPoint.coordinate(), (ServiceLocation::Coordinate{56.95, 24.1}));
    EXPECT_EQ(fromPoint.openingHours(), nullptr);

    Branch fromList({{"GEOLOC", core::Value::Array{"59.91273", "10.74609"}}});
    // A list is already in Coordinate order, so nothing is swapped.
    EXPECT_EQ(fromList.coordinate(), (ServiceLocation::Coordinate{59.91273, 10.74609}));
    EXPECT_NE(fromList.openingHours(), nullptr);

    // A missing position, plain text and a list with one element all fall back to 0, 0, and such
    // records still get an opening hours object.
    for (const Record& record : {Record{}, Record{{"GEOLOC", "59.9"}}, Record{{"GEOLOC", core::Value::Array{"x"}}}}) {
        Branch branch(record);
        EXPECT_EQ(branch.coordinate(), (ServiceLocation::Coordinate{0, 0}));
        EXPECT_NE(branch.openingHours(), nullptr);
    }
}

TEST(ServiceLocation, TextsAndServices) {
    AutomatedTellerMachine machine({{"NAVN", "Minibank Storgata &amp; Minibank Torget"},
                                    {"ADRESSE", "<b>Storgata</b> 1"},
                                    {"POSTSTED", "Troms\xC3\xB8"},
                                    {"SERVICES", core::Value::Array{"ATM", "NOK,EUR"}},
                                    {"VALUTA", "NOK EUR"},
                                    {"TELEFON", "22 00 00 00"}});
    EXPECT_EQ(machine.name(), "Minibank Storgata & Minibank Torget");
    // The title drops the word Minibank at both places, while the name keeps it.
    EXPECT_EQ(machine.title(), "Storgata & Torget");
    EXPECT_EQ(machine.address(), "Storgata 1");
    EXPECT_EQ(machine.city(), "Troms\xC3\xB8");
    EXPECT_EQ(machine.services(), "ATM,NOK,EUR");
    EXPECT_EQ(machine.currencyString(), "NOK EUR");
    // The record has a telephone number, but this kind does not report it.
    EXPECT_EQ(machine.phoneNumber(), std::nullopt);
    EXPECT_EQ(machine.phoneNumberURL(), std::nullopt);

    // Empty elements are left out of the joined text, so no trailing comma appears. If nothing but
    // empty elements is given there is no value at all, and plain text is accepted in place of a
    // list.
    EXPECT_EQ(Branch(Record{{"SERVICES", core::Value::Array{"Bank,Finance", ""}}}).services(), "Bank,Finance");
    EXPECT_EQ(Branch(Record{{"SERVICES", core::Value::Array{"", ""}}}).services(), std::nullopt);
    EXPECT_EQ(Branch(Record{{"SERVICES", "Bank"}}).services(), "Bank");
    EXPECT_EQ(Branch(Record{}).address(), "");
}

TEST(ServiceLocation, KindsAndPhones) {
    const Record record = {{"NAVN", "Kontor"}, {"TELEFON", "+47 (22) 48-50 00"}, {"TELEFAX", "22 48 50 01"}};
    std::vector<std::shared_ptr<ServiceLocation>> kinds = {
        Branch::locationFromDictionary(record), AutomatedTellerMachine::locationFromDictionary(record),
        InStoreBankingOutlet::locationFromDictionary(record), SolvraProperty::locationFromDictionary(record),
        std::make_shared<TUVInsurance>(record), std::make_shared<ServiceLocation>(record)};
    struct Expected {
        const char* subtitle;
        int red, green, blue;
        const char* pin;
        int level;
        bool phone;
    };
    // Rows are matched to kinds by index, so a new kind needs its row at the same position in both
    // lists.
    const std::vector<Expected> expected = {
        {"Branch", 0, 114, 114, "poi_fillial", 3, true},
        {"ATM", 0, 160, 214, "poi_minibank", 2, false},
        {"Banking in a shop", 137, 79, 155, "poi_bankbutikk", 1, false},
        {"Estate agent", 169, 159, 149, "poi_eiendom", 0, true},
        {"Insurance office", 181, 86, 30, "poi_insurance", 4, false},
        {"subtitle", 102, 102, 102, "poi_eiendom", 0, false},
    };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const ServiceLocation& kind = *kinds[i];
        EXPECT_EQ(kind.subtitle(), expected[i].subtitle) << kind.className();
        EXPECT_EQ(kind.ServiceLocationColor(), gfx::Color::fromRGB255(expected[i].red, expected[i].green, expected[i].blue));
        EXPECT_EQ(kind.pinImageName(), expected[i].pin);
        EXPECT_EQ(kind.pinLevel(), expected[i].level);
        EXPECT_EQ(kind.phoneNumber().has_value(), expected[i].phone) << kind.className();
        // The URL is dereferenced, so it is read just for the kinds that are expected to have a
        // number.
        if (expected[i].phone) {
            // Spaces, brackets and hyphens are dropped and the leading plus is kept: +47 (22)
            // 48-50 00 becomes +4722485000.
            EXPECT_EQ(kind.phoneNumberURL()->absoluteString(), "tel://+4722485000");
        }
    }
    EXPECT_EQ(kinds[5]->typeName(), "Other place: ServiceLocation");
    // The cast relies on index 3 of kinds being the SolvraProperty.
    EXPECT_EQ(static_cast<SolvraProperty&>(*kinds[3]).faxNumber(), "22 48 50 01");
    EXPECT_NE(kinds[0]->description().find("name = 'Kontor'"), std::string::npos);
}

TEST(ServiceLocation, HoursTextPrefersTheRecordsHoursThenTheFeedsTable) {
    // 1 July lies within the summer entry, June to August, and outside the winter entry, which
    // runs from September over New Year to May.
    core::ManualClock::install(core::Calendar::date({2024, 7, 1, 12, 0, 0})->timeIntervalSince1970());
    const Record summerEntry = {{"TIDKEY", "K"}, {"PERIODBEGINMONTH", 6}, {"PERIODBEGINDAY", 1},
                                {"PERIODENDMONTH", 8}, {"PERIODENDDAY", 31}, {"HTMLLINE1", "Sommer"}};
    const Record winterEntry = {{"TIDKEY", "K"}, {"PERIODBEGINMONTH", 9}, {"PERIODBEGINDAY", 1},
                                {"PERIODENDMONTH", 5}, {"PERIODENDDAY", 31}, {"HTMLLINE1", "Vinter"}};
    const Record xmlRecord = {{"AAPNINGSTID", "K"}, {"GEOLOC", Record{{"x", 1.0}, {"y", 2.0}}}};

    Branch branch(xmlRecord);
    EXPECT_EQ(branch.openingHoursText(), "Unknown");
    // The entries match the branch because their TIDKEY equals its AAPNINGSTID. Winter comes first
    // in the list, so getting the summer text proves that the date decides and not the position.
    branch.setOpeningHoursArray(ServiceLocation::LegacyOpeningHoursList{
        LegacyOpeningHours::openingHoursFromDictionary(winterEntry),
        LegacyOpeningHours::openingHoursFromDictionary(summerEntry)});
    EXPECT_EQ(branch.openingHoursText(), "Sommer\n");
    // The new list replaces the old one. With no entry valid in July, the text falls back to
    // Unknown.
    branch.setOpeningHoursArray(
        ServiceLocation::LegacyOpeningHoursList{LegacyOpeningHours::openingHoursFromDictionary(winterEntry)});
    EXPECT_EQ(branch.openingHoursText(), "Unknown");

    AutomatedTellerMachine machine(xmlRecord);
    // This kind shows the AAPNINGSTID value itself and needs no list.
    EXPECT_EQ(machine.openingHoursText(), "K");
    EXPECT_EQ(machine.legacyAMTOpeningHours(), "K");

    EXPECT_EQ(Branch(Record{{"OPENINGHOURS", "2:08:00:16:00"}}).openingHoursText(), "Monday: 08:00-16:00\n");
    // Empty hours in the record give no text, unlike the Unknown of a branch that finds no entry
    // in its list.
    EXPECT_EQ(Branch(Record{{"OPENINGHOURS", ""}}).openingHoursText(), std::nullopt);
    EXPECT_EQ(InStoreBankingOutlet(xmlRecord).openingHoursText(), std::nullopt);
}

}  // namespace
