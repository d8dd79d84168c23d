/*
 * Checks the tab that lists who owes whom in a settlement, the debt screen it opens and the report
 * it mails. The tests store outlays, show the tab and compare its sections, where a header row
 * names the debtor and the rows below it name payees and amounts. The sums come from the outlays
 * of the whole trip, balanced against each other, so the expected amounts can be followed by hand.
 * The tab works them out when it appears, except on the way back from a debt.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SettlementScreenTest.h"
#include "expenses/AISettlementLedgerHeaderCell.h"
#include "expenses/AISettlementLedgerTransactionViewController.h"
#include "expenses/AISettlementLedgerViewController.h"
#include "expenses/AISettlementPersonCell.h"
#include "messaging/MailComposeViewController.h"
#include "persons/BizPerson.h"

namespace {

using expensestest::dec;

// Bjørn's name is stored in small letters, so the tests can tell the name as stored from the name
// as shown.
class SettlementLedgerTest : public expensestest::SettlementScreenTest {
protected:
    void SetUp() override {
        SettlementScreenTest::SetUp();
        anna = storedPerson("Anna", "Aas");
        anna->setIsOwner(true);
        bjorn = storedPerson("bjørn", "berg");
        cecilie = storedPerson("Cecilie", "Dahl");
    }
    void TearDown() override {
        tab.reset();
        SettlementScreenTest::TearDown();
    }
    void showTab(const std::shared_ptr<APSettlement>& settlement) {
        tab = std::make_shared<AISettlementLedgerViewController>();
        tab->setSettlement(settlement);
        show(tab);
        // The tab pushes and presents through the navigation controller it is given here, and its
        // mail button is read after this call. Standing alone, it gets its own navigation item as
        // the bar to fill.
        tab->setParentNavigationControllerAndNavigationItem(navigation, tab->navigationItem());
    }
    // Each section as its header text followed by "payee amount" per payment.
    std::vector<std::vector<std::string>> sections() {
        std::vector<std::vector<std::string>> shown;
        auto& table = *tab->settlementTableView();
        for (std::size_t section = 0; section < tab->numberOfSectionsInTableView(table); ++section) {
            std::vector<std::string> rows;
            for (std::size_t row = 0; row < tab->tableViewNumberOfRowsInSection(table, section); ++row) {
                auto cell = tab->tableViewCellForRowAtIndexPath(table, {section, row});
                if (auto header = std::dynamic_pointer_cast<AISettlementLedgerHeaderCell>(cell))
                    rows.push_back(header->headerLabel()->text());
                else if (auto payment = std::dynamic_pointer_cast<AISettlementPersonCell>(cell))
                    rows.push_back(payment->nameLabel()->text() + " " + payment->amountLabel()->text());
            }
            shown.push_back(rows);
        }
        return shown;
    }
    // An entry with a chosen sorting id, made outside the store so that a test can fix the order
    // it expects.
    static std::shared_ptr<APSettlementLedger> entry(const std::shared_ptr<APPerson>& person, const std::string& id) {
        auto made = std::make_shared<APSettlementLedger>();
        made->setPerson(person);
        made->setIdForSorting(id);
        return made;
    }

    std::shared_ptr<APPerson> anna, bjorn, cecilie;
    std::shared_ptr<AISettlementLedgerViewController> tab;
};

// Ids compare character by character: p10 comes before p2 because 1 is less than 2. The owner's p3
// moves to the front; with no owner given it falls back to its place at the end.
TEST_F(SettlementLedgerTest, TheOwnersDebtsComeFirstAndTheOthersInStringOrderOfTheirIds) {
    BizSettlement::LedgerDictionary debts{{entry(bjorn, "/APPerson/p2"), {}},
                                          {entry(anna, "/APPerson/p3"), {}},
                                          {entry(cecilie, "/APPerson/p10"), {}}};
    std::vector<std::string> order;
    for (const auto& debt : AISettlementLedgerViewController::displayOrder(debts, anna))
        order.push_back(debt.debtor->idForSorting());
    EXPECT_EQ(order, (std::vector<std::string>{"/APPerson/p3", "/APPerson/p10", "/APPerson/p2"}));
    order.clear();
    for (const auto& debt : AISettlementLedgerViewController::displayOrder(debts, nullptr))
        order.push_back(debt.debtor->idForSorting());
    EXPECT_EQ(order, (std::vector<std::string>{"/APPerson/p10", "/APPerson/p2", "/APPerson/p3"}));
}

// The ferry leaves Anna and Bjørn owing 100 each. The gum puts 0.01 of Anna's outlay on Bjørn, so
// Anna ends at 99.99 and Bjørn at 100.01, both owed to Cecilie.
TEST_F(SettlementLedgerTest, ADebtorOfOnlyAResidueKeepsAHeaderWithoutPayments) {
    auto trip = settlementOf({anna, bjorn, cecilie}, "Lofoten");
    outlay(trip, "300", cecilie, {anna, bjorn, cecilie}, "Ferry");
    outlay(trip, "0.02", anna, {anna, bjorn}, "Gum");
    save();
    showTab(trip);
    const auto shown = sections();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"From you to:", "Cecilie Dahl 99,99"})) << "the owner first";
    EXPECT_EQ(shown[1], (std::vector<std::string>{"From Bjørn Berg to:", "Cecilie Dahl 100,01"})) << "each word capitalised";
    EXPECT_TRUE(tab->noLedgersView()->isHidden());

    // Here 0.01 is all that is owed. It is too little for a payment row, yet the debtor's header
    // stays.
    auto residue = settlementOf({anna, bjorn}, "Gum");
    outlay(residue, "0.02", anna, {anna, bjorn}, "Gum");
    save();
    showTab(residue);
    EXPECT_EQ(sections(), (std::vector<std::vector<std::string>>{{"From Bjørn Berg to:"}}));
}

TEST_F(SettlementLedgerTest, ReturningFromADebtKeepsTheSectionsAndAnEvenSettlementShowsTheMessage) {
    auto trip = settlementOf({anna, bjorn}, "");
    showTab(trip);
    EXPECT_FALSE(tab->noLedgersView()->isHidden());
    EXPECT_TRUE(tab->settlementTableView()->isHidden());
    EXPECT_EQ(tab->settlementTitleLabel()->text(), "No title");
    ASSERT_NE(tab->mailButton(), nullptr);
    EXPECT_TRUE(AIBaseViewController::buttonOfItem(*tab->mailButton())->isHidden()) << "nothing to mail";

    // Anna paid 100 for two, so Bjørn owes her 50. The tab is told to appear again because it
    // reads outlays at that moment.
    outlay(trip, "100", anna, {anna, bjorn}, "Ferry");
    save();
    tab->viewWillAppear(false);
    ASSERT_EQ(tab->debts().size(), 1u);
    auto& table = *tab->settlementTableView();
    // The row is selected in the table as well as reported to the tab, so that there is a
    // selection to clear on the way back. Row 0 is the header, row 1 the first payment.
    table.selectRowAtIndexPath(ui::IndexPath{0, 1}, false, ui::TableViewScrollPosition::None);
    tab->tableViewDidSelectRowAtIndexPath(table, {0, 1});
    driver.finishAnimations();
    auto debt = std::dynamic_pointer_cast<AISettlementLedgerTransactionViewController>(navigation->topViewController());
    ASSERT_NE(debt, nullptr);
    EXPECT_EQ(debt->fromSettlementLedger(), tab->debts()[0].debtor);

    // Bjørn's 50 for two puts 25 on Anna, which lowers his debt from 50 to 25. It is stored while
    // the debt screen is open, so the old sum can be told from the new one.
    outlay(trip, "50", bjorn, {anna, bjorn}, "Taxi");
    save();
    navigation->popViewControllerAnimated(false);
    driver.finishAnimations();
    EXPECT_EQ(tab->debts()[0].creditors[0]->amount(), dec("50")) << "kept while coming back";
    EXPECT_FALSE(table.indexPathForSelectedRow()) << "the row is deselected";
    // The sections are kept for one return only; this appearance works them out anew.
    tab->viewWillAppear(false);
    EXPECT_EQ(tab->debts()[0].creditors[0]->amount(), dec("25")) << "the next appearance rebuilds";
}

// The mail goes to Bjørn and Cecilie; Anna's empty address counts as none. The body is HTML, so
// names and title are escaped there, while the subject is plain text and keeps its & as it is.
TEST_F(SettlementLedgerTest, TheReportGoesEscapedToEveryAddressThatIsSet) {
    bjorn->setFirstName(std::string("Bjørn <b>"));
    bjorn->setEmailAddress(std::string("bjorn@example.no"));
    anna->setEmailAddress(std::string(""));
    cecilie->setEmailAddress(std::string("cecilie@example.no"));
    auto trip = settlementOf({anna, bjorn, cecilie}, "Lofoten & co");
    outlay(trip, "300", anna, {anna, bjorn, cecilie}, "Ferry");
    save();
    showTab(trip);
    tab->didPressMailButton(*tab);
    driver.finishAnimations();
    auto composer = std::dynamic_pointer_cast<messaging::MailComposeViewController>(navigation->presentedViewController());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->message().subject, "Settlement for Lofoten & co");
    EXPECT_EQ(composer->message().toRecipients, (std::vector<std::string>{"bjorn@example.no", "cecilie@example.no"}));
    EXPECT_TRUE(composer->message().isHTML);
    EXPECT_NE(composer->message().body.find("Bjørn &lt;b&gt;"), std::string::npos);
    // Markup taken over unescaped from the name would be found here.
    EXPECT_EQ(composer->message().body.find("<b>"), std::string::npos);
    EXPECT_NE(composer->message().body.find("Lofoten &amp; co"), std::string::npos);
}

}  // namespace
