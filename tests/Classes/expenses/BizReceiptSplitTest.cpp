/*
 * Checks how an outlay is divided into stored shares. The amount is divided by the number of
 * debtors, each debtor except the creditor gets that part as a negative share, and the creditor
 * gets the opposite of their total. The table test starts every case with fresh stores, then reads
 * the shares per person and counts the stored transactions. The other tests split an existing
 * receipt again, or leave out the settlement or the creditor.
 */
#include <gtest/gtest.h>

#include <map>

#include "ExpenseStoreTest.h"

namespace {

using expensestest::dec;
using expensestest::ExpenseStoreTest;

class BizReceiptSplitTest : public ExpenseStoreTest {};

TEST_F(BizReceiptSplitTest, SharesAreMinusAmountOverNAndTheCreditorGetsTheirSum) {
    struct Case {
        const char* what;
        const char* amount;
        char creditor;
        std::string debtors;
        std::map<char, std::string> shares;  // person -> amount; nobody else has a share
        const char* sum;                     // of the outlay's shares
    };
    // The creditor counts in the divisor when among the debtors: 100 among A, B and C paid by A
    // gives B and C a third each, and A gets two thirds. If D pays from outside, D gets three
    // rounded thirds, 99.99 and so on, not 100, which keeps the total at exactly zero.
    const Case cases[] = {
        {"creditor among the debtors", "100", 'A', "ABC",
         {{'B', "-33.333333333333333333333333333333333333"},
          {'C', "-33.333333333333333333333333333333333333"},
          {'A', "66.666666666666666666666666666666666666"}},
         "0"},
        {"creditor outside the debtors", "100", 'D', "ABC",
         {{'A', "-33.333333333333333333333333333333333333"},
          {'B', "-33.333333333333333333333333333333333333"},
          {'C', "-33.333333333333333333333333333333333333"},
          {'D', "99.999999999999999999999999999999999999"}},
         "0"},
        // The creditor's sum rounds at the 38th digit; the negative share is -S itself.
        {"200 among three", "200", 'A', "ABC",
         {{'B', "-66.666666666666666666666666666666666667"},
          {'C', "-66.666666666666666666666666666666666667"},
          {'A', "133.33333333333333333333333333333333333"}},
         "-4e-36"},
        {"a cent in thirds", "0.01", 'C', "ABC",
         {{'A', "-0.0033333333333333333333333333333333333333"},
          {'B', "-0.0033333333333333333333333333333333333333"},
          {'C', "0.0066666666666666666666666666666666666666"}},
         "0"},
        {"only the creditor", "100", 'A', "A", {}, "0"},
        {"no debtors", "100", 'A', "", {}, "0"},
        {"nothing to share", "0", 'A', "AB", {{'B', "0"}}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without new stores, the transactions of earlier cases would be included in the stored
        // count below.
        freshStores();
        std::map<char, std::shared_ptr<APPerson>> persons;
        for (char name : std::string("ABCD")) persons[name] = storedPerson(std::string(1, name));
        // All four persons join the settlement, even those who take no part, so the loop below can
        // also prove that they have no share.
        auto settlement = settlementOf({persons['A'], persons['B'], persons['C'], persons['D']});
        std::vector<std::shared_ptr<APPerson>> debtors;
        for (char name : c.debtors) debtors.push_back(persons[name]);
        auto receipt = outlay(settlement, c.amount, persons[c.creditor], debtors);

        EXPECT_EQ(receipt->creditor(), persons[c.creditor]);
        EXPECT_EQ(receipt->debtors().size(), debtors.size());
        // With an amount of 0 the other debtor still gets a stored share of 0, but the creditor
        // gets none.
        EXPECT_EQ(receipt->transactions().size(), c.shares.size());
        core::Decimal sum;
        for (auto& [name, person] : persons) {
            const auto share = shareOf(receipt, person);
            const auto expected = c.shares.find(name);
            if (expected == c.shares.end()) {
                EXPECT_FALSE(share) << name;
                continue;
            }
            ASSERT_TRUE(share) << name;
            EXPECT_EQ(share->toString(), dec(expected->second).toString()) << name;
            sum = sum + *share;
        }
        // For 200 among three, each negative share ends in 7 at its 36th decimal. Twice that would
        // need 39 digits, so the creditor's share loses the last one, a 4, and the total is
        // -4e-36.
        EXPECT_EQ(sum.toString(), dec(c.sum).toString());
        EXPECT_EQ(storedTransactionCount(), c.shares.size()) << "saved, and nothing else stored";
    }
}

TEST_F(BizReceiptSplitTest, SplittingAgainReplacesEveryEarlierShare) {
    auto a = storedPerson("A"), b = storedPerson("B"), c = storedPerson("C");
    auto settlement = settlementOf({a, b, c});
    auto receipt = outlay(settlement, "90", a, {a, b, c});
    // This is a copy, so the old shares can still be examined after the receipt has received new
    // ones.
    const auto first = receipt->transactions();
    ASSERT_EQ(first.size(), 3u);

    // The new creditor is no longer a debtor, so 90 is divided by two: 45 owed by each of the
    // others and the full 90 for c.
    BizReceipt::recalculateTransactionsForReceipt(receipt, c, {a, b});
    EXPECT_EQ(receipt->creditor(), c);
    EXPECT_EQ(receipt->debtors().size(), 2u);
    EXPECT_EQ(shareOf(receipt, a), dec("-45"));
    EXPECT_EQ(shareOf(receipt, b), dec("-45"));
    EXPECT_EQ(shareOf(receipt, c), dec("90"));
    for (const auto& old : first) EXPECT_TRUE(old->isDeleted());
    EXPECT_EQ(storedTransactionCount(), 3u);
    // Had the first split's share for a survived, it would be added in here.
    EXPECT_EQ(BizSettlement::balanceForPerson(a, settlement), dec("-45"));
    EXPECT_FALSE(APCoreData::sharedInstance()->managedObjectContext()->hasChanges()) << "the split saves";
}

TEST_F(BizReceiptSplitTest, AReceiptWithoutSettlementOnlyLosesItsShares) {
    auto a = storedPerson("A"), b = storedPerson("B");
    auto settlement = settlementOf({a, b});
    auto receipt = outlay(settlement, "10", a, {a, b});
    ASSERT_EQ(receipt->transactions().size(), 2u);
    receipt->setSettlement(nullptr);

    // The new creditor and debtors passed here are not taken over: the receipt keeps its old ones
    // and just its two shares go.
    BizReceipt::recalculateTransactionsForReceipt(receipt, b, {b});
    EXPECT_TRUE(receipt->transactions().empty());
    EXPECT_EQ(storedTransactionCount(), 0u);
    EXPECT_EQ(receipt->creditor(), a);
    EXPECT_EQ(receipt->debtors().size(), 2u);
}

TEST_F(BizReceiptSplitTest, WithoutACreditorNobodyOwesAnything) {
    auto a = storedPerson("A"), b = storedPerson("B");
    auto receipt = outlay(settlementOf({a, b}), "10", nullptr, {a, b});
    EXPECT_EQ(receipt->creditor(), nullptr);
    // The debtors are recorded even though no share can be made without someone to owe.
    EXPECT_EQ(receipt->debtors().size(), 2u);
    EXPECT_TRUE(receipt->transactions().empty());
}

}  // namespace
