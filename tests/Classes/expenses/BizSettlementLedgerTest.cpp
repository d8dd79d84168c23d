/*
 * Checks the sums drawn from a settlement's shares: balances, costs, expenditures and the ledger
 * of who pays whom. Outlays are entered first and split into shares, a person's balance follows
 * from those shares, and the ledger sets the negative balances against the positive ones. The last
 * test removes a person and verifies that just that settlement is divided anew.
 */
#include <gtest/gtest.h>

#include <map>

#include "ExpenseStoreTest.h"

namespace {

using expensestest::dec;
using expensestest::ExpenseStoreTest;

class BizSettlementLedgerTest : public ExpenseStoreTest {
protected:
    // "Debtor: Creditor amount, Creditor amount" per debtor, in the ledger's order; persons
    // are named by their first name and the order they were made in.
    static std::vector<std::string> lines(const BizSettlement::LedgerDictionary& ledger) {
        std::vector<std::string> result;
        for (const auto& debt : ledger) {
            // The colon is written even when no creditor follows, so a debtor with an empty
            // creditor list still shows up as a line.
            std::string line = debt.debtor->person()->fullName() + " " + debt.debtor->amount().toString() + ":";
            for (const auto& creditor : debt.creditors)
                line += " " + creditor->person()->fullName() + " " + creditor->amount().toString();
            result.push_back(line);
        }
        return result;
    }
};

TEST_F(BizSettlementLedgerTest, DebtorsPayCreditorsByFirstNameThenTheLargerClaimAndResiduesVanish) {
    struct Outlay {
        // Creditor and debtors are positions in the names of the same case, counted from 0.
        int creditor;
        const char* amount;
        std::vector<int> debtors;
    };
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<Outlay> outlays;
        std::vector<std::string> balances;  // per person
        std::vector<std::string> ledger;
    };
    // Carl owes 200 and pays Anne 150 before Bente 50, although Bente was made first. Half a cent
    // is too small for a creditor entry, yet its debtor keeps a line, while 100.004 is passed on
    // unrounded. In the last case X gains 10 from the first outlay and loses 5 through the second,
    // so Y owes 5, and Z, at zero, appears nowhere.
    const Case cases[] = {
        {"A pays 300 for three", {"A", "B", "C"}, {{0, "300", {0, 1, 2}}}, {"200", "-100", "-100"},
         {"B 100: A 100", "C 100: A 100"}},
        {"two creditors", {"Carl", "Bente", "Anne"}, {{2, "150", {0}}, {1, "50", {0}}}, {"-200", "50", "150"},
         {"Carl 200: Anne 150 Bente 50"}},
        {"equal first names, the larger claim first", {"Carl", "Anne", "Anne"}, {{1, "50", {0}}, {2, "150", {0}}},
         {"-200", "50", "150"}, {"Carl 200: Anne 150 Anne 50"}},
        {"residues of half a cent", {"X", "Y"}, {{0, "0.005", {1}}}, {"0.005", "-0.005"}, {"Y 0.005:"}},
        {"just above a cent", {"X", "Y"}, {{0, "100.004", {1}}}, {"100.004", "-100.004"}, {"Y 100.004: X 100.004"}},
        {"settled persons are in no line", {"X", "Y", "Z"}, {{0, "20", {0, 1}}, {1, "10", {0, 1}}},
         {"5", "-5", "0"}, {"Y 5: X 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own stores, since persons and outlays of an earlier one would
        // otherwise remain.
        freshStores();
        std::vector<std::shared_ptr<APPerson>> persons;
        for (const auto& name : c.names) persons.push_back(storedPerson(name));
        auto settlement = settlementOf(persons);
        for (const auto& o : c.outlays) {
            std::vector<std::shared_ptr<APPerson>> debtors;
            for (int d : o.debtors) debtors.push_back(persons[static_cast<size_t>(d)]);
            outlay(settlement, o.amount, persons[static_cast<size_t>(o.creditor)], debtors);
        }
        // Balances are checked before the ledger, so a wrong split can be told apart from a wrong
        // pairing of debtors and creditors.
        for (size_t i = 0; i < persons.size(); ++i)
            EXPECT_EQ(BizSettlement::balanceForPerson(persons[i], settlement), dec(c.balances[i])) << c.names[i];
        const auto ledger = BizSettlement::ledgerDictionaryForSettlement(settlement);
        EXPECT_EQ(lines(ledger), c.ledger);
        for (const auto& debt : ledger) {
            EXPECT_EQ(debt.debtor->settlement(), settlement);
            EXPECT_EQ(debt.debtor->idForSorting(), debt.debtor->person()->objectID().uriPath());
            // The settlement hangs on the debtor entry alone; the creditor entries below it have
            // none.
            for (const auto& creditor : debt.creditors) EXPECT_EQ(creditor->settlement(), nullptr);
        }
    }
}

TEST_F(BizSettlementLedgerTest, CostIncludesTheCreditorsOwnShareAndExpenditureIsWhatWasPaid) {
    auto a = storedPerson("A"), b = storedPerson("B"), c = storedPerson("C");
    auto settlement = settlementOf({a, b, c});
    outlay(settlement, "300", a, {a, b, c});
    outlay(settlement, "50", b, {a, b});
    auto elsewhere = settlementOf({a, b});
    // This large outlay shares persons with the first settlement, so any sum that forgot to filter
    // by settlement would be far off.
    outlay(elsewhere, "1000", a, {b});

    struct Case {
        std::shared_ptr<APPerson> person;
        const char *paid, *cost, *balance;
    };
    // The first outlay costs each person 100 and the second costs a and b 25 each, hence 125, 125
    // and 100. The balance is what was paid minus that cost, for a 300 - 125 = 175, and the three
    // balances add up to zero.
    for (const auto& [person, paid, cost, balance] : std::vector<Case>{
             {a, "300", "125", "175"}, {b, "50", "125", "-75"}, {c, "0", "100", "-100"}}) {
        SCOPED_TRACE(person->fullName());
        EXPECT_EQ(BizSettlement::expendituresForPerson(person, settlement), dec(paid));
        EXPECT_EQ(BizSettlement::debtForPerson(person, settlement), dec(cost));
        EXPECT_EQ(BizSettlement::balanceForPerson(person, settlement), dec(balance));
    }
    EXPECT_EQ(settlement->totalAmount(), dec("350"));
    EXPECT_EQ(BizSettlement::absFromDecimal(dec("-12.5")), dec("12.5"));
    EXPECT_EQ(BizSettlement::absFromDecimal(dec("0.01")), dec("0.01"));
}

TEST_F(BizSettlementLedgerTest, RemovingAPayerDeletesTheirOutlaysAndASharerIsSplitOut) {
    auto a = storedPerson("A"), b = storedPerson("B"), c = storedPerson("C");
    auto settlement = settlementOf({a, b, c});
    auto paidByC = outlay(settlement, "30", c, {a, b, c});
    auto sharedByC = outlay(settlement, "90", a, {a, b, c});
    auto withoutC = outlay(settlement, "10", b, {a, b});
    auto other = settlementOf({a, c});
    auto elsewhere = outlay(other, "40", c, {a, c});

    // An outlay paid by c is deleted whole. One that c merely shared is split among the remaining
    // debtors, so 90 now goes by two and b owes 45 instead of 30.
    BizSettlement::removePerson(c, settlement);
    EXPECT_TRUE(paidByC->isDeleted());
    EXPECT_EQ(settlement->receipts().size(), 2u);
    EXPECT_EQ(sharedByC->debtors().size(), 2u);
    EXPECT_EQ(shareOf(sharedByC, b), dec("-45"));
    EXPECT_EQ(shareOf(sharedByC, a), dec("45"));
    EXPECT_FALSE(shareOf(sharedByC, c));
    // An outlay in which c had no part keeps its shares.
    EXPECT_EQ(shareOf(withoutC, a), dec("-5"));
    EXPECT_EQ(settlement->persons().size(), 2u);
    EXPECT_FALSE(c->isDeleted()) << "the person stays stored";
    EXPECT_EQ(shareOf(elsewhere, a), dec("-20")) << "other settlements are left alone";
    EXPECT_FALSE(APCoreData::sharedInstance()->managedObjectContext()->hasChanges());
    // Three outlays remain with two shares each: the one split again, the one without c and the
    // one in the other settlement.
    EXPECT_EQ(storedTransactionCount(), 6u);
}

}  // namespace
