/*
 * Drives the participant screens of a settlement through their table, chooser and button callbacks
 * and compares the texts they display with worked amounts. The fixture stores three people and one
 * shared outlay, and the tests add further outlays or people before they build a screen. A screen
 * gets its settlement, and its person where it has one, before it is shown, and cells are then
 * requested straight from the table methods. Changes made through the list are followed by a run
 * of the driver until idle before the rows are read again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SettlementScreenTest.h"
#include "expenses/AISettlementPersonCell.h"
#include "expenses/AISettlementPersonExpensesViewController.h"
#include "expenses/AISettlementPersonListViewController.h"
#include "expenses/AISettlementPersonViewController.h"
#include "expenses/SettlementColors.h"
#include "gfx/Image.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/BizPerson.h"

namespace {

using expensestest::dec;

// "A pays 300, shared by A, B and C", A being the owner.
class SettlementPersonsTest : public expensestest::SettlementScreenTest {
protected:
    // The base set-up comes first because the records below are made with its helpers. Anna's
    // ferry gives her 300 - 100 = 200 to get back and leaves the other two owing 100 each, the
    // figures that later expectations start from.
    void SetUp() override {
        SettlementScreenTest::SetUp();
        anna = storedPerson("Anna", "Aas");
        anna->setIsOwner(true);
        bjorn = storedPerson("Bjørn", "Berg");
        // The lower-case first name is deliberate input: the list is expected to show it as
        // "Cecilie Dahl".
        cecilie = storedPerson("cecilie", "Dahl");
        trip = settlementOf({anna, bjorn, cecilie}, "Lofoten");
        ferry = outlay(trip, "300", anna, {anna, bjorn, cecilie}, "Ferry");
        save();
    }
    // Gives up the fixture's hold on the list screen before the base class takes down what it set
    // up.
    void TearDown() override {
        tab.reset();
        SettlementScreenTest::TearDown();
    }
    // Puts the list for the trip on screen. The settlement is set before show(), and the
    // navigation controller is handed over afterwards, together with the list's own navigation
    // item.
    void showTab() {
        tab = std::make_shared<AISettlementPersonListViewController>();
        tab->setSettlement(trip);
        show(tab);
        tab->setParentNavigationControllerAndNavigationItem(navigation, tab->navigationItem());
    }
    // What a user can read from one row. The defaulted comparison lets whole lists be compared in
    // one expectation, and GoogleTest finds PrintTo by argument lookup, so a mismatch prints
    // readable rows instead of raw bytes.
    struct Row {
        std::string name, status, amount;
        bool red;
        bool operator==(const Row&) const = default;
        friend void PrintTo(const Row& row, std::ostream* out) {
            *out << row.name << " / " << row.status << " / " << row.amount << (row.red ? " red" : "");
        }
    };
    // Builds the rows by calling the list's table methods directly, so cells come back even for
    // rows that would be scrolled out of view. A row counts as red when its amount has the colour
    // SettlementColors::owes() returns.
    std::vector<Row> rows() {
        std::vector<Row> shown;
        auto& table = *tab->personTableView();
        for (std::size_t row = 0; row < tab->tableViewNumberOfRowsInSection(table, 0); ++row) {
            auto cell = std::dynamic_pointer_cast<AISettlementPersonCell>(tab->tableViewCellForRowAtIndexPath(table, {0, row}));
            shown.push_back({cell->nameLabel()->text(), cell->statusLabel()->text(), cell->amountLabel()->text(),
                             cell->amountLabel()->textColor() == SettlementColors::owes()});
        }
        return shown;
    }
    std::shared_ptr<AISettlementPersonViewController> openPerson(const std::shared_ptr<APPerson>& person) {
        auto screen = std::make_shared<AISettlementPersonViewController>();
        screen->setPerson(person);
        screen->setSettlement(trip);
        return show(screen);
    }
    // Collects the amount column of the person screen from top to bottom: paid, own share, and
    // what comes back.
    static std::vector<std::string> summary(AISettlementPersonViewController& screen) {
        std::vector<std::string> amounts;
        auto& table = *screen.personExpensesSummaryTable();
        for (std::size_t row = 0; row < screen.tableViewNumberOfRowsInSection(table, 0); ++row) {
            auto cell = std::dynamic_pointer_cast<AISettlementPersonCell>(screen.tableViewCellForRowAtIndexPath(table, {0, row}));
            amounts.push_back(cell->amountLabel()->text());
        }
        return amounts;
    }

    std::shared_ptr<APPerson> anna, bjorn, cecilie;
    std::shared_ptr<APSettlement> trip;
    std::shared_ptr<APReceipt> ferry;
    // Empty until showTab() or a test builds a list; a test may replace it with a list for another
    // settlement.
    std::shared_ptr<AISettlementPersonListViewController> tab;
};

TEST_F(SettlementPersonsTest, EachBalanceShowsItsStateAndAmountByFirstName) {
    showTab();
    // Balances of +200, -100 and -100: the amounts carry no minus sign, so the status text and the
    // red colour are what tell a debt from a credit.
    const std::vector<Row> expected{{"Anna Aas", "Gets back", "200,00", false},
                                    {"Bjørn Berg", "Has to pay", "100,00", true},
                                    {"Cecilie Dahl", "Has to pay", "100,00", true}};
    EXPECT_EQ(rows(), expected);
    EXPECT_TRUE(tab->noPersonsView()->isHidden());
}

TEST_F(SettlementPersonsTest, TheChooserAddsAPersonWithoutASaveAndAnEmptyAnswerChangesNothing) {
    auto alone = settlementOf({anna}, "Alone");
    save();
    // Built by hand because showTab() is tied to the three-person trip.
    tab = std::make_shared<AISettlementPersonListViewController>();
    tab->setSettlement(alone);
    show(tab);
    tab->setParentNavigationControllerAndNavigationItem(navigation, tab->navigationItem());
    EXPECT_EQ(tab->tableViewNumberOfRowsInSection(*tab->personTableView(), 0), 1u);
    EXPECT_FALSE(tab->noPersonsView()->isHidden()) << "only the owner takes part";

    // A null person stands for a chooser closed without a choice. The later count of two rows, the
    // owner and Ola, also proves that this call added none.
    tab->didSelectPerson(nullptr);
    auto ola = storedPerson("Ola");
    tab->didSelectPerson(ola);
    driver.runUntilIdle();
    EXPECT_TRUE(APCoreData::sharedInstance()->managedObjectContext()->hasChanges()) << "nothing saved yet";
    EXPECT_EQ(tab->tableViewNumberOfRowsInSection(*tab->personTableView(), 0), 2u);
    EXPECT_TRUE(tab->noPersonsView()->isHidden());
}

// With the taxi, Bjørn stands at -100 + 30 = -70 and Cecilie at -100 - 30 = -130. Removing Bjørn
// drops the taxi he paid and splits the ferry between the two who remain: 300 / 2 = 150, so Anna
// gets back 150 and Cecilie owes 150.
TEST_F(SettlementPersonsTest, TheOwnerCannotBeRemovedAndRemovingAPayerTakesTheirOutlay) {
    outlay(trip, "60", bjorn, {bjorn, cecilie}, "Taxi");
    save();
    showTab();
    auto& table = *tab->personTableView();
    EXPECT_FALSE(tab->tableViewCanEditRowAtIndexPath(table, {0, 0})) << "the owner's row";
    EXPECT_TRUE(tab->tableViewCanEditRowAtIndexPath(table, {0, 1}));
    // The delete is committed although the row reports that it cannot be edited, so the refusal
    // has to hold in the commit method as well.
    tab->tableViewCommitEditingStyleForRowAtIndexPath(table, ui::TableViewCellEditingStyle::Delete, {0, 0});
    EXPECT_EQ(trip->persons().size(), 3u);

    tab->tableViewCommitEditingStyleForRowAtIndexPath(table, ui::TableViewCellEditingStyle::Delete, {0, 1});
    driver.runUntilIdle();
    EXPECT_EQ(trip->receipts().size(), 1u) << "the taxi Bjørn paid went with him";
    const std::vector<Row> expected{{"Anna Aas", "Gets back", "150,00", false}, {"Cecilie Dahl", "Has to pay", "150,00", true}};
    EXPECT_EQ(rows(), expected);
}

TEST_F(SettlementPersonsTest, ContactIconsNeedAPhoneAndAnAddressOfFourCharacters) {
    struct Case {
        const char* phone;
        const char* email;
        bool phoneShown, emailShown;
    };
    // One character is enough for the phone icon, while the address needs four: "a@b" has three
    // and stays hidden, "a@bc" has four and shows. The last case returns to empty values after
    // both icons were shown.
    for (const Case& c : {Case{"", "a@b", false, false}, Case{"1", "a@bc", true, true}, Case{"", "", false, false}}) {
        bjorn->setPhoneNumber(std::string(c.phone));
        bjorn->setEmailAddress(std::string(c.email));
        tab = std::make_shared<AISettlementPersonListViewController>();
        tab->setSettlement(trip);
        show(tab);
        // The factory's result is cast to the settlement cell type, and the assertion stops the
        // test before a failed cast could be dereferenced.
        auto cell = AISettlementPersonCell::makeWithDisclosure();
        auto row = std::dynamic_pointer_cast<AISettlementPersonCell>(cell);
        ASSERT_NE(row, nullptr);
        tab->customizeCell(*row, bjorn);
        EXPECT_EQ(!row->phoneImageView()->isHidden(), c.phoneShown) << c.phone;
        EXPECT_EQ(!row->emailImageView()->isHidden(), c.emailShown) << c.email;
    }
}

TEST_F(SettlementPersonsTest, ThePersonScreenShowsPaidShareAndWhatComesBackNeverBelowZero) {
    EXPECT_EQ(summary(*openPerson(anna)), (std::vector<std::string>{"300,00", "100,00", "200,00"}));
    auto screen = openPerson(bjorn);
    // Bjørn paid 0 and his share is 100, so his balance is -100; the last row is held at zero
    // rather than showing a negative amount.
    EXPECT_EQ(summary(*screen), (std::vector<std::string>{"0,00", "100,00", "0,00"})) << "the negative balance shows as 0";
    EXPECT_EQ(screen->phoneNumberLabel()->text(), "No phone number");
    EXPECT_EQ(screen->emailLabel()->text(), "No e-mail address");
    EXPECT_EQ(screen->mainButton()->titleForState(ui::ControlStateNormal), "Bjørn Berg");
}

TEST_F(SettlementPersonsTest, TheOwnerEditsTheOwnProfileAndOthersAsPersons) {
    struct Case {
        std::shared_ptr<APPerson> person;
        int style, required;
    };
    // Style and required input are compared as plain integers, so renumbering either in the editor
    // breaks these pairs.
    for (const Case& c : {Case{anna, 3, 3}, Case{bjorn, 1, 2}}) {
        auto screen = openPerson(c.person);
        screen->didPressEditPerson(*screen);
        // The editor is looked up at the top of the navigation stack, so the transition is run to
        // its end first.
        driver.finishAnimations();
        auto editor = std::dynamic_pointer_cast<AIPersonEditViewController>(navigation->topViewController());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->editStyle(), c.style);
        EXPECT_EQ(editor->requiredInput(), c.required);
    }
}

TEST_F(SettlementPersonsTest, ALoadedPictureIsKeptAsThePersonsPNG) {
    auto screen = openPerson(bjorn);
    EXPECT_FALSE(bjorn->profileImage());
    auto picture = gfx::Image::blank(8, 8);
    // Calls the load callback directly, so no download takes place. The stored picture is compared
    // by its PNG bytes, the displayed one by identity, as it must be the same image object.
    screen->imageDidLoad(picture, "https://example.org/b.png");
    ASSERT_TRUE(bjorn->profileImage());
    EXPECT_EQ(*bjorn->profileImage(), *picture->pngData());
    EXPECT_EQ(screen->profileImageView()->image(), picture);
}

// Only outlays Anna paid are listed: Coffee is shared by her but paid by Bjørn, so it adds neither
// a row nor an amount. The total is 300 + 45.50 = 345,50, the full outlays and not her shares of
// them.
TEST_F(SettlementPersonsTest, TheExpenseListNamesUntitledOutlaysAndSumsThem) {
    outlay(trip, "45.50", anna, {anna, bjorn}, "");
    outlay(trip, "10", bjorn, {anna, bjorn}, "Coffee");
    save();
    auto list = std::make_shared<AISettlementPersonExpensesViewController>();
    list->setPerson(anna);
    list->setSettlement(trip);
    show(list);
    auto& table = *list->expensesTableView();
    ASSERT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 2u);
    std::vector<std::string> names;
    for (std::size_t row = 0; row < 2; ++row)
        names.push_back(std::dynamic_pointer_cast<AISettlementPersonCell>(list->tableViewCellForRowAtIndexPath(table, {0, row}))
                            ->nameLabel()
                            ->text());
    // Sorting uses the stored title, not the displayed one: by displayed text "Ferry" would come
    // before "No title".
    EXPECT_EQ(names, (std::vector<std::string>{"No title", "Ferry"})) << "the empty title sorts first";
    EXPECT_EQ(list->sumTotalAmountLabel()->text(), "345,50");
}

}  // namespace
