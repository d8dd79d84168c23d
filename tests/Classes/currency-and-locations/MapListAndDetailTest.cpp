/*
 * Covers the list of places with its distances and the detail page of a single place. List tests
 * load the table from its interface, give it places and a user position, and read back order and
 * distance text; both setters can trigger the sort, so either may come first. Detail tests build a
 * place from a record, run it through show() and look at which labels are visible, what they say
 * and where they sit. Phone calls end in a recording opener, so the URL can be compared and
 * nothing is dialled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "currency-and-locations/AIMapDetailViewController.h"
#include "currency-and-locations/AIMapTableCell.h"
#include "currency-and-locations/AIMapTableView.h"
#include "currency-and-locations/AutomatedTellerMachine.h"
#include "currency-and-locations/Branch.h"
#include "currency-and-locations/LocatorClasses.h"
#include "currency-and-locations/SolvraProperty.h"
#include "shell/ShellBaseClasses.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"

namespace {

using Record = ServiceLocation::Record;

// The position is an array with latitude first, the same shape the CSV parser builds from two
// fields.
std::shared_ptr<Branch> branchAt(const std::string& name, double latitude, double longitude) {
    return std::make_shared<Branch>(Record{{"NAVN", name}, {"GEOLOC", core::Value::Array{latitude, longitude}}});
}

// Rows come out in the list's own order, so one comparison checks both sorting and distances. A
// place without a name shows as "?".
std::vector<std::string> namesAndDistances(const AIMapTableView& list) {
    std::vector<std::string> rows;
    for (const auto& place : list.listContent())
        rows.push_back(std::string(place->name().value_or("?")) + " " + AIMapTableCell::distanceText(place->distance()));
    return rows;
}

class MapListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes before loading, so that the classes named in the interface can be
        // created. A failed assertion here keeps the test body from running with a null list.
        ShellBaseClasses::registerAll();
        LocatorClasses::registerAll();
        list = AIMapTableView::loadFromInterface();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->mapListTableView(), nullptr);
    }
    // Feed order: far, near, middle.
    AIMapTableView::Locations places() {
        // Each call makes new places. The distance is read from the place itself, so reusing them
        // could carry a distance from one step into the next.
        return {branchAt("Bergen", 60.39299, 5.32415), branchAt("Oslo", 59.91273, 10.74609),
                branchAt("Drammen", 59.74389, 10.20449)};
    }
    std::shared_ptr<AIMapTableView> list;
};

// A zero in just one coordinate is enough to count as unknown: {59.9, 0} is treated like {0, 0}.
TEST_F(MapListTest, UnknownPositionsKeepTheFeedOrderWithNoDistance) {
    // (-180, -180) is what the map holds before it knows the position.
    for (geo::Coordinate unknown : {geo::Coordinate{0, 0}, geo::Coordinate{59.9, 0}, geo::Coordinate{0, 10.7},
                                    geo::Coordinate{-180, -180}}) {
        list->setListContent(places());
        list->setUserLocationPosition(unknown);
        EXPECT_EQ(namesAndDistances(*list),
                  (std::vector<std::string>{"Bergen 0.0 km", "Oslo 0.0 km", "Drammen 0.0 km"}))
            << unknown.latitude << ", " << unknown.longitude;
    }
}

TEST_F(MapListTest, AKnownPositionSortsNearestFirstWhicheverIsSetFirst) {
    list->setListContent(places());
    // The position is exactly that of the Oslo branch, hence its 0.0 km. Setting it reorders the
    // list already loaded, from Bergen, Oslo, Drammen to Oslo, Drammen, Bergen.
    list->setUserLocationPosition({59.91273, 10.74609});
    EXPECT_EQ(namesAndDistances(*list),
              (std::vector<std::string>{"Oslo 0.0 km", "Drammen 35.7 km", "Bergen 305.0 km"}));
    // The position first, the list after it: sorted as well.
    list->setListContent(places());
    // The position set earlier is kept, so a new list is sorted without setting it again.
    EXPECT_EQ(list->listContent().front()->name(), "Oslo");
    EXPECT_EQ(list->mapListTableView()->numberOfRowsInSection(0), 3u);
    // Section 0, row 1 is the second nearest place, which shows that the cells follow the sorted
    // order and not the feed.
    auto cell = std::dynamic_pointer_cast<AIMapTableCell>(list->mapListTableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->contentNameLabel()->text(), "Drammen");
    EXPECT_EQ(cell->distanceLabel()->text(), "35.7 km");
    EXPECT_EQ(cell->contentTypeLabel()->text(), cell->office()->typeName());
}

TEST(MapListDistance, OneDecimal) {
    EXPECT_EQ(AIMapTableCell::distanceText(12.345), "12.3 km");
    // Anything that rounds below 0.1 reads the same as no distance at all.
    EXPECT_EQ(AIMapTableCell::distanceText(0.04), "0.0 km");
    EXPECT_EQ(AIMapTableCell::distanceText(0), "0.0 km");
}

TEST(MapDetailServices, SplitAtTheCurrencyPart) {
    struct Case {
        std::string services;
        std::string expected;
    };
    // In the part before "Valuta:", commas and break tags become line breaks and entities are
    // decoded. After it, each comma gets a blank and break tags stay. The comma just before
    // "Valuta:" supplies the line break ahead of the currency line.
    const std::vector<Case> cases = {
        {"Bank,Finance", "Bank\nFinance"},
        {"Bank,Finance,Valuta:NOK,EUR,USD", "Bank\nFinance\nCurrency:NOK, EUR, USD"},
        {"Bank,Finance,Valuta:NOK<br/>EUR", "Bank\nFinance\nCurrency:NOK<br/>EUR"},
        {"Bank<br/>Lån &amp; sparing", "Bank\nLån & sparing"},
        // One pass over the blanks, so three become two; a third part is dropped.
        {"Bank,Valuta:NOK,  EUR,Valuta:SEK", "Bank\nCurrency:NOK,  EUR, "},
    };
    // The caller passes the word that replaces "Valuta", so the result doesn't depend on the
    // language set.
    for (const auto& [services, expected] : cases)
        EXPECT_EQ(AIMapDetailViewController::servicesText(services, "Currency"), expected) << services;
}

class MapDetailTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ShellBaseClasses::registerAll();
        LocatorClasses::registerAll();
        // The opener keeps each URL it is given, which lets tests prove that a call was, or was
        // not, started.
        ui::Application::shared().setURLOpener(opener);
        ui::AlertView::dismissAllWithoutNotifying();
        // The expected texts are English, so the language can't be left to whatever an earlier
        // test chose.
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
    }
    void TearDown() override {
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
    }
    // The place is set before the view is asked for, and viewWillAppear is called by hand because
    // no window shows the page. The result of view() is dropped; the call is made for its effect.
    std::shared_ptr<AIMapDetailViewController> show(std::shared_ptr<ServiceLocation> place) {
        auto detail = std::make_shared<AIMapDetailViewController>();
        detail->setOfficeAnnotation(std::move(place));
        detail->view();
        detail->viewWillAppear(false);
        return detail;
    }
    // The test framework builds a new fixture for each test, so the record of opened URLs starts
    // empty.
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
};

TEST_F(MapDetailTest, HoursOfZerosAreHiddenAndCurrenciesTakeTheirPlace) {
    // Hours made up only of zeros count as no hours at all.
    Record machine{{"NAVN", "Minibank Torget"}, {"OPENINGHOURS", "00"}, {"VALUTA", "NOK EUR"}};
    auto noHours = show(std::make_shared<AutomatedTellerMachine>(machine));
    EXPECT_TRUE(noHours->officeAnnotationOpenTimesHeader()->isHidden());
    EXPECT_TRUE(noHours->officeAnnotationOpenTimes()->isHidden());
    EXPECT_FALSE(noHours->officeAnnotationCurrencies()->isHidden());
    EXPECT_EQ(noHours->officeAnnotationCurrencies()->text(), "NOK EUR");
    // With the hours hidden, the currency label and its value move up to the very heights of the
    // hours header and text, leaving no gap.
    EXPECT_EQ(noHours->officeAnnotationCurrencyLabel()->frame().origin.y,
              noHours->officeAnnotationOpenTimesHeader()->frame().origin.y);
    EXPECT_EQ(noHours->officeAnnotationCurrencies()->frame().origin.y,
              noHours->officeAnnotationOpenTimes()->frame().origin.y);
    EXPECT_TRUE(noHours->servicesLabel()->isHidden());
    EXPECT_TRUE(noHours->officeAnnotationCallButton()->isHidden());

    machine["OPENINGHOURS"] = "Etter avtale";
    auto withHours = show(std::make_shared<AutomatedTellerMachine>(machine));
    EXPECT_FALSE(withHours->officeAnnotationOpenTimes()->isHidden());
    const auto& hours = withHours->officeAnnotationOpenTimes()->frame();
    // The label starts 14 below the bottom of the hours and the value 34 below. Hours at y 200
    // with height 40 would put them at 254 and 274, so they move along when the text grows.
    EXPECT_EQ(withHours->officeAnnotationCurrencyLabel()->frame().origin.y, hours.origin.y + hours.size.height + 14);
    EXPECT_EQ(withHours->officeAnnotationCurrencies()->frame().origin.y, hours.origin.y + hours.size.height + 34);
}

TEST_F(MapDetailTest, ABranchShowsItsServicesAndCallsOnlyAfterTheConfirmButton) {
    auto branch = std::make_shared<Branch>(Record{{"NAVN", "Tuv Oslo sentrum"},
                                                  {"TELEFON", "+47 22 48 50 00"},
                                                  {"OPENINGHOURS", "Etter avtale"},
                                                  {"SERVICES", core::Value::Array{"Bank,Finance", "Valuta:NOK,EUR"}}});
    auto detail = show(branch);
    EXPECT_FALSE(detail->servicesLabel()->isHidden());
    // The two entries are joined by a comma before the split, so "Bank,Finance" and
    // "Valuta:NOK,EUR" end up as three lines.
    EXPECT_EQ(detail->servicesLabel()->text(), "Bank\nFinance\nCurrency:NOK, EUR");
    // A branch shows its currencies within the services text, so the separate currency field stays
    // hidden.
    EXPECT_TRUE(detail->officeAnnotationCurrencies()->isHidden());
    ASSERT_FALSE(detail->officeAnnotationCallButton()->isHidden());
    EXPECT_EQ(detail->officeAnnotationCallButton()->titleForState(ui::ControlStateNormal), "Call +47 22 48 50 00");

    ui::InterfaceObject& sender = *detail->officeAnnotationCallButton();
    detail->didPressCallButton(sender);
    ASSERT_NE(detail->callAlert(), nullptr);
    EXPECT_EQ(detail->callAlert()->title(), "Call +47 22 48 50 00?");
    // Cancelling must leave no URL behind; the check has to come before the second press, which
    // does open one.
    detail->callAlert()->tapButtonAtIndex(detail->callAlert()->cancelButtonIndex());
    EXPECT_TRUE(opener->openedURLs().empty());

    detail->didPressCallButton(sender);
    detail->callAlert()->tapButtonAtIndex(detail->callAlert()->firstOtherButtonIndex());
    // The blanks of the displayed number are removed for the URL, while the plus sign stays.
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"tel://+4722485000"});
}

TEST_F(MapDetailTest, NoCallButtonWithoutAPhoneAndNoServicesButABranchs) {
    // The record does have services, but only a branch shows them. It has no phone number, and
    // that hides the call button.
    auto property = show(std::make_shared<SolvraProperty>(Record{{"NAVN", "Tuv Eiendom"}, {"SERVICES", "Bolig"}}));
    EXPECT_TRUE(property->officeAnnotationCallButton()->isHidden());
    EXPECT_TRUE(property->servicesLabel()->isHidden());
    EXPECT_TRUE(property->servicesHeadlineLabel()->isHidden());
}

}  // namespace
