/*
 * Turns a wall card from its front to the back with the transactions and home again, and checks
 * what the back shows on the way. A tap on a ready account loads the back and starts a fetch; the
 * back then follows the account's card-back status through loading, ready and failed. Tests either
 * let the fetch end with settle or set the status by hand to reach a state directly. The accounts
 * live in the shared service, so changing one there acts on a card that is already flipped.
 */
#include "campaigns/AICampaignTransactionListView.h"

#include <string>

#include "CampaignCardTest.h"
#include "campaigns/TransactionListTableCell.h"

namespace {

// Accounts must be made, and the wanted one made ready, before a card is flipped. The cards' close
// blocks capture the fixture and count into closes.
class AICampaignTransactionListViewTest : public CampaignCardTest {
protected:
    // The entries differ only in their numbered description, "Kiwi 0" onwards, which lets a test
    // tell which entry a row shows.
    static core::Value::Array transactions(int count) {
        core::Value::Array list;
        for (int k = 0; k < count; ++k) {
            core::Value::Dictionary entry;
            entry["shortDescription"] = core::Value("Kiwi " + std::to_string(k));
            entry["amount"] = core::Value(std::string("-99.9"));
            entry["accountingDate"] = core::Value(std::int64_t{1385899200000});
            list.emplace_back(std::move(entry));
        }
        return list;
    }
    // A flipped card for ready account n; counts the close block's runs.
    std::shared_ptr<AICampaignWallCell> flipped(int n) {
        // The cell comes back even when the tap was refused, as for an account that is not ready;
        // the caller checks transactionView to see whether it flipped.
        auto cell = card(element("Account" + std::to_string(n)));
        cell->accountClicked(n, [this] { ++closes; });
        return cell;
    }
    // The cell's own pointer names only one back, so a second one left among the subviews would be
    // seen only by counting them.
    int childrenThatAreBacks(const AICampaignWallCell& cell) const {
        int count = 0;
        for (const auto& view : cell.subviews())
            if (std::dynamic_pointer_cast<AICampaignTransactionListView>(view)) ++count;
        return count;
    }
    // The string is static so that the pointer outlives the call, but the next call overwrites it:
    // use the result at once. Account 0 has the id 'A', account 1 'B'.
    static const char* transactionsPath(char id) {
        static std::string path;
        path = std::string("/api/nbp/public/transactions/") + id;
        return path.c_str();
    }

    int closes = 0;
};

TEST_F(AICampaignTransactionListViewTest, ReadyCardFlipsToOneBackAndFetchesOnce) {
    makeAccounts(1);
    readyAccount(0, {});
    auto cell = flipped(0);
    auto back = cell->transactionView();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->superview(), cell);
    EXPECT_EQ(AICampaignTransactionListView::currentAccountIndex(), 0);
    // The fetch the flip started shows as loading.
    ASSERT_TRUE(back->spinner());
    EXPECT_EQ(back->boldText()->text(), "Fetching transactions...");
    EXPECT_TRUE(back->tableView()->isHidden());
    ASSERT_TRUE(cell->transition());
    EXPECT_EQ(cell->transition()->kind, ui::TransitionKind::FlipFromLeft);

    // A second tap while the back shows loads no second back.
    cell->accountClicked(0, [this] { ++closes; });
    EXPECT_EQ(cell->transactionView(), back);
    EXPECT_EQ(childrenThatAreBacks(*cell), 1);
    auto account = service()->getAccount(0);
    // The request count means something only when the fetch has ended, so the test waits for that
    // whatever the outcome.
    settle([&] { return account->cardBackStatus() != BizBalanceInAppAccount::Loading; });
    EXPECT_EQ(requestsTo(transactionsPath('A')), 1);
}

TEST_F(AICampaignTransactionListViewTest, OnlyAReadyFrontFlips) {
    makeAccounts(1);
    auto account = service()->getAccount(0);
    // Loading and Failed are both refused; the other tests cover Ready.
    for (int state : {BizBalanceInAppAccount::Loading, BizBalanceInAppAccount::Failed}) {
        account->setCardFrontStatus(state);
        auto cell = flipped(0);
        EXPECT_FALSE(cell->transactionView()) << state;
    }
    // Index 4 with only one account made: the card points past the end of the list, and the tap
    // must be ignored.
    auto stale = card(element("Account4"));
    stale->accountClicked(4, {});
    EXPECT_FALSE(stale->transactionView());
    // A refused tap must not have started a fetch either.
    EXPECT_TRUE(bank.requests().empty());
}

TEST_F(AICampaignTransactionListViewTest, TitlesNameTheBalance) {
    makeAccounts(1);
    struct {
        const char* currency;
        // Kroner go without a code, and another currency has its code before the amount. Both use
        // a space between thousands and a comma for decimals.
        const char* title;
    } cases[] = {{"NOK", "Brukskonto (1 234,56)"}, {"EUR", "Brukskonto (EUR 1 234,56)"}};
    for (const auto& c : cases) {
        AccountFields fields;
        fields.currency = c.currency;
        readyAccount(0, fields);
        auto back = flipped(0)->transactionView();
        ASSERT_TRUE(back && back->topTitle());
        EXPECT_EQ(back->topTitle()->text(), c.title);
        EXPECT_EQ(back->topTitle()->center(), gfx::Point(160, 25));
        // Drawn once per back.
        back->updateUI();
        EXPECT_EQ(back->topTitle()->text(), c.title);
    }
}

TEST_F(AICampaignTransactionListViewTest, RowsAreTheTransactionsAndTheLogInRow) {
    makeAccounts(1);
    auto account = readyAccount(0, {});
    auto back = flipped(0)->transactionView();
    ASSERT_TRUE(back);
    auto& table = *back->tableView();
    const auto row = [](std::size_t r) { return ui::IndexPath::forRow(r, 0); };

    // The list is put in before the status turns Ready, so that the back draws from the new list.
    account->setTransactions({});
    account->setCardBackStatus(BizBalanceInAppAccount::Ready);
    EXPECT_FALSE(table.isHidden());
    EXPECT_FALSE(back->spinner());
    EXPECT_FALSE(table.scrollsToTop());
    // Even with no transactions there is one row, the one that asks the customer to log in.
    ASSERT_EQ(back->tableViewNumberOfRowsInSection(table, 0), 1u);
    EXPECT_EQ(back->tableViewHeightForRowAtIndexPath(table, row(0)), 60);
    auto last = back->tableViewCellForRowAtIndexPath(table, row(0));
    EXPECT_EQ(last->reuseIdentifier(), "SimpleTableCell");
    EXPECT_EQ(last->textLabel()->text(), "Log in to the mobile bank\nto see more transactions");
    EXPECT_EQ(last->textLabel()->numberOfLines(), 2);
    EXPECT_EQ(last->textLabel()->textAlignment(), gfx::TextAlignment::Center);

    account->setTransactions(transactions(10));
    account->setCardBackStatus(BizBalanceInAppAccount::Ready);
    ASSERT_EQ(back->tableViewNumberOfRowsInSection(table, 0), 11u);
    for (std::size_t r = 0; r < 11; ++r) {
        // Rows 0 to 9 are transactions of height 20, and row 10 is the taller log-in row.
        EXPECT_EQ(back->tableViewHeightForRowAtIndexPath(table, row(r)), r < 10 ? 20 : 60) << r;
        auto cell = back->tableViewCellForRowAtIndexPath(table, row(r));
        // The shading is applied just before display and not when the cell is made, so the test
        // makes that call itself. Odd rows are grey; the log-in row, number 10, is therefore
        // white.
        back->tableViewWillDisplayCellForRowAtIndexPath(table, *cell, row(r));
        const bool shaded = r % 2 == 1;
        EXPECT_EQ(cell->backgroundColor(), shaded ? gfx::Color(0.965, 0.965, 0.965, 1) : gfx::Color::white()) << r;
    }
    auto first = std::dynamic_pointer_cast<TransactionListTableCell>(back->tableViewCellForRowAtIndexPath(table, row(0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->reuseIdentifier(), "TransactionListTableCell");
    EXPECT_EQ(first->transactionLabel()->text(), "Kiwi 0");
    // "-99.9" from the bank is filled up to two decimals and gets a comma.
    EXPECT_EQ(first->amountLabel()->text(), "-99,90");
    // Compared with the account's own text for the date, so the check does not fix a format or
    // time zone. The next line keeps two empty texts from passing as equal.
    EXPECT_EQ(first->dateLabel()->text(), account->getTransactionDate(0));
    EXPECT_FALSE(first->dateLabel()->text().empty());
}

TEST_F(AICampaignTransactionListViewTest, FailedBackReloadsOnce) {
    makeAccounts(2);
    // The second account is used, so that a reload aimed at the wrong index would show as a
    // request for 'A'.
    readyAccount(1, {});
    auto cell = flipped(1);
    auto back = cell->transactionView();
    auto account = service()->getAccount(1);
    // Nothing is routed: the fetch fails.
    settle([&] { return account->cardBackStatus() == BizBalanceInAppAccount::Failed; });
    ASSERT_EQ(account->cardBackStatus(), BizBalanceInAppAccount::Failed);
    ASSERT_TRUE(back->reloadButton());
    EXPECT_EQ(back->boldText()->text(), "Tap to try again");
    EXPECT_EQ(back->boldText()->center().y, 125);
    EXPECT_EQ(back->boldText2()->text(), "The transactions could not be fetched.");
    EXPECT_EQ(back->boldText2()->center().y, 65);
    EXPECT_TRUE(back->tableView()->isHidden());
    const int before = requestsTo(transactionsPath('B'));

    // The reload acts on touch down, unlike the close button, which waits for the finger to lift
    // inside it.
    back->reloadButton()->sendActionsForControlEvents(ui::TouchDown);
    // Checked before the run loop turns: the spinner replaces the button within the same touch,
    // which leaves nothing to press twice.
    EXPECT_TRUE(back->spinner());
    EXPECT_FALSE(back->reloadButton());
    settle([&] { return account->cardBackStatus() != BizBalanceInAppAccount::Loading; });
    EXPECT_EQ(requestsTo(transactionsPath('B')), before + 1);
    EXPECT_EQ(requestsTo(transactionsPath('A')), 0);
}

TEST_F(AICampaignTransactionListViewTest, CloseFlipsBackAndRunsTheBlockOnce) {
    makeAccounts(1);
    readyAccount(0, {});
    auto cell = flipped(0);
    // This pointer keeps the back alive after it is closed, so its missing superview can be
    // checked. It also makes the last comparison sound, since a new back cannot get the same
    // address.
    auto back = cell->transactionView();
    ASSERT_TRUE(back);
    back->closeButton()->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_FALSE(cell->transactionView());
    EXPECT_FALSE(back->superview());
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(cell->transition());
    EXPECT_EQ(cell->transition()->kind, ui::TransitionKind::FlipFromLeft);
    // The card flips again afterwards.
    cell->accountClicked(0, {});
    EXPECT_TRUE(cell->transactionView());
    // A closed back is not used again; the next flip loads a new one.
    EXPECT_NE(cell->transactionView(), back);
}

TEST_F(AICampaignTransactionListViewTest, RedrawnFrontDropsTheBackAndReleasesTheWall) {
    makeAccounts(1);
    auto account = readyAccount(0, {});
    auto cell = flipped(0);
    // Held weakly, because the test is about the back really being released when the front
    // changes.
    std::weak_ptr<AICampaignTransactionListView> back = cell->transactionView();
    account->setCardFrontStatus(BizBalanceInAppAccount::Loading);
    EXPECT_FALSE(cell->transactionView());
    EXPECT_EQ(childrenThatAreBacks(*cell), 0);
    // The close block runs although nobody pressed close, so the wall hears that the card is no
    // longer flipped.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(back.expired());
    // The dropped back no longer follows the account.
    account->setCardBackStatus(BizBalanceInAppAccount::Failed);
}

TEST_F(AICampaignTransactionListViewTest, StaleBackAnswersNoAccount) {
    makeAccounts(3);
    readyAccount(2, {});
    auto cell = flipped(2);
    auto back = cell->transactionView();
    ASSERT_TRUE(back);
    auto account = service()->getAccount(2);
    // The fetch from the flip has to be over before the requests are counted, or it could be
    // mistaken for one sent by the stale back.
    settle([&] { return account->cardBackStatus() != BizBalanceInAppAccount::Loading; });
    const auto sent = bank.requests().size();
    // The account list shrinks while the card is flipped.
    service()->fetchedAccounts(core::JSON::read(R"({"accountList":[{"name":"a","currency":"NOK","id":"A"}]})").value());
    // The list now has one account while the back still stands for index 2. It has to show neither
    // spinner nor reload button.
    back->updateUI();
    EXPECT_FALSE(back->spinner());
    EXPECT_FALSE(back->reloadButton());
    // Zero, where a ready account without transactions gives one: without an account even the
    // log-in row is left out.
    EXPECT_EQ(back->tableViewNumberOfRowsInSection(*back->tableView(), 0), 0u);
    // With no account at its index the reload has nothing to fetch and must send nothing.
    back->reloadAccount();
    EXPECT_EQ(bank.requests().size(), sent);
}

}  // namespace
