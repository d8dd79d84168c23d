/*
 * Exercises the list of outlays in a settlement: its order, its running total, the contents of a
 * row, starting and abandoning a new outlay, and the tracking values. The fixture saves a
 * settlement with two people and no outlays, and each test adds what it needs. Rows are read
 * through the list's own table methods, while store changes and screen transitions are carried
 * through by the driver before anything is compared. The tracking test works on controllers that
 * are not shown at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SettlementScreenTest.h"
#include "expenses/AISettlementReceiptCell.h"
#include "expenses/AISettlementReceiptEditViewController.h"
#include "expenses/AISettlementReceiptListViewController.h"
#include "ui/Button.h"

namespace {

class SettlementReceiptListTest : public expensestest::SettlementScreenTest {
protected:
    void SetUp() override {
        SettlementScreenTest::SetUp();
        kari = storedPerson("Kari");
        per = storedPerson("Per");
        settlement = settlementOf({kari, per}, "Lofoten");
        save();
    }
    // Lets go of the list before the base class dismantles its own set-up, so the fixture does not
    // keep the screen alive past that point.
    void TearDown() override {
        list.reset();
        SettlementScreenTest::TearDown();
    }
    // The outlays tab as the settlement screen shows it: in a stack, told of it, appeared.
    void showList() {
        list = std::make_shared<AISettlementReceiptListViewController>();
        list->setSettlement(settlement);
        show(list);
        list->setParentNavigationControllerAndNavigationItem(navigation, list->navigationItem());
    }
    // Title and amount of each row in display order, taken as the formatted text the user sees,
    // with a decimal comma.
    std::vector<std::pair<std::string, std::string>> rows() {
        std::vector<std::pair<std::string, std::string>> shown;
        auto& table = *list->receiptTableView();
        for (std::size_t row = 0; row < list->tableViewNumberOfRowsInSection(table, 0); ++row) {
            auto cell = std::dynamic_pointer_cast<AISettlementReceiptCell>(list->tableViewCellForRowAtIndexPath(table, {0, row}));
            shown.emplace_back(cell->titleLabel()->text(), cell->amountLabel()->text());
        }
        return shown;
    }

    std::shared_ptr<APPerson> kari, per;
    std::shared_ptr<APSettlement> settlement;
    // Remains empty until showList() is called, so a test can put outlays in place before the
    // screen first reads them.
    std::shared_ptr<AISettlementReceiptListViewController> list;
};

TEST_F(SettlementReceiptListTest, OutlaysSortByTitleWhateverTheCaseAndThenByTheLargerAmount) {
    outlay(settlement, "10", kari, {kari, per}, "beta");
    outlay(settlement, "5", kari, {kari, per}, "alpha");
    outlay(settlement, "7", kari, {kari, per}, "Alpha");
    outlay(settlement, "20", kari, {kari, per}, "alpha");
    showList();
    // "Alpha" with 7 stands before "alpha" with 20, so a difference in case is settled ahead of
    // the amount. The amount decides only between the two titles spelled alike, where 20 precedes
    // 5.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Alpha", "7,00"}, {"alpha", "20,00"}, {"alpha", "5,00"}, {"beta", "10,00"}};
    EXPECT_EQ(rows(), expected);
}

// After the first showing, the test does not tell the list to reload. Storing outlays and letting
// the driver run until idle has to be enough to update the total, the rows and the placeholder.
TEST_F(SettlementReceiptListTest, TheSumFollowsStoredOutlaysWithoutARefresh) {
    showList();
    // With no outlays the total still reads as a formatted zero, and the placeholder takes the
    // place of the hidden table.
    EXPECT_EQ(list->totalSettlementLabel()->text(), "0,00");
    EXPECT_FALSE(list->noReceiptsView()->isHidden());
    EXPECT_TRUE(list->receiptTableView()->isHidden());

    outlay(settlement, "100", kari, {kari, per}, "Ferry");
    outlay(settlement, "50.50", per, {kari, per}, "Fish");
    driver.runUntilIdle();
    EXPECT_EQ(list->totalSettlementLabel()->text(), "150,50");
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(*list->receiptTableView(), 0), 2u);
    EXPECT_TRUE(list->noReceiptsView()->isHidden());
    EXPECT_EQ(settlement->totalAmount(), expensestest::dec("150.50"));

    // Row 0 is Ferry, which sorts before Fish. Removing it leaves 150.50 - 100 = 50.50, and of the
    // four stored transactions, two for each outlay, the two for Fish remain.
    list->tableViewCommitEditingStyleForRowAtIndexPath(*list->receiptTableView(), ui::TableViewCellEditingStyle::Delete,
                                                       ui::IndexPath{0, 0});
    driver.runUntilIdle();
    EXPECT_EQ(list->totalSettlementLabel()->text(), "50,50");
    EXPECT_EQ(storedTransactionCount(), 2u) << "the deleted outlay's shares went with it";
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(*list->receiptTableView(), 0), 1u);
}

TEST_F(SettlementReceiptListTest, ARowShowsPayerSharersAndAnEmptyNameForAPayerWithoutOne) {
    auto nameless = storedPerson(std::nullopt);
    // The extra person joins the settlement before the outlay names them as payer and sharer.
    settlement->addPersonsObject(nameless);
    outlay(settlement, "30", nameless, {kari, per, nameless}, "");
    showList();
    auto cell = std::dynamic_pointer_cast<AISettlementReceiptCell>(list->tableViewCellForRowAtIndexPath(*list->receiptTableView(), {0, 0}));
    ASSERT_TRUE(cell);
    // The two gaps are treated differently: an empty title is replaced by a text, while a missing
    // payer name stays blank. The count of 3 includes the payer.
    EXPECT_EQ(cell->titleLabel()->text(), "No title");
    EXPECT_EQ(cell->nameLabel()->text(), "");
    EXPECT_EQ(cell->personCountLabel()->text(), "3");
    EXPECT_EQ(cell->currencyLabel()->text(), "NOK");
    EXPECT_EQ(list->settlementTitleLabel()->text(), "Lofoten");
}

// The new outlay is already attached to the settlement while the editor is open, so going back has
// to remove it again and not merely close the screen. The final checks look for it in both the
// settlement and the list.
TEST_F(SettlementReceiptListTest, AddStartsAnOutlaySharedByEveryParticipantAndBackThrowsItAway) {
    showList();
    ui::Button sender;
    list->didPressAddReceiptButton(sender);
    driver.finishAnimations();
    auto editor = std::dynamic_pointer_cast<AISettlementReceiptEditViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->receiptIsNew());
    EXPECT_EQ(editor->navBarTitle(), "New outlay");
    EXPECT_EQ(editor->receipt()->settlement(), settlement);
    // Both participants are preselected, in the order in which they were given to the settlement.
    EXPECT_EQ(editor->debtorsSelected(), (std::vector<std::shared_ptr<APPerson>>{kari, per}));
    EXPECT_EQ(list->navigationIdent(), "SettlementReceiptListViewControllerNew");

    editor->didPressBackButton(sender);
    // The transition back is finished first and the remaining work is then run, so the list is on
    // top and up to date when its rows are counted.
    driver.finishAnimations();
    driver.runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), list);
    EXPECT_TRUE(settlement->receipts().empty());
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(*list->receiptTableView(), 0), 0u);
}

TEST_F(SettlementReceiptListTest, TrackingFollowsHowTheSettlementWasOpened) {
    struct Case {
        const char* path;
        const char* mainPath;
        const char* page;
    };
    // The first two paths differ in how the settlement list was opened, and each yields its own
    // values. A plain list name gives empty strings, and so does the "New" name without "/Menu" in
    // front of it.
    const Case cases[] = {
        {"/Menu/SettlementListViewControllerNew/SettlementViewController", "/VurIrorevuze/Nytt oppgjoer/Utlegg", "Nytt oppgjør"},
        {"/Menu/SettlementListViewControllerEdit/x", "/VurIrorevuze/Utlegg", "Utlegg"},
        {"/Menu/SettlementListViewController/x", "", ""},
        {"/SettlementListViewControllerNew", "", ""},
    };
    for (const auto& c : cases) {
        auto fresh = std::make_shared<AISettlementReceiptListViewController>();
        // The path is set before the tracking set-up is called, since the values are worked out
        // from it. A new controller for each case keeps one result from carrying over to the next.
        fresh->setNavigationPath(std::string(c.path));
        fresh->setupTrackingPathAndPage();
        EXPECT_EQ(fresh->trackMainPath(), c.mainPath) << c.path;
        EXPECT_EQ(fresh->trackPage(), c.page) << c.path;
    }
}

}  // namespace
