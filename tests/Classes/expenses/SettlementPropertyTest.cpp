/*
 * Checks the arithmetic of settlements on randomly built cases instead of fixed examples. Each
 * round creates people and outlays, confirms that the shares of an outlay and then the balances of
 * all participants cancel out, and finally checks the ledger's payments against those balances.
 * Sums are kept as exact integers, so a difference comes from the code under test and not from the
 * checking. The rounding allowed is gathered outlay by outlay and person by person before the
 * balances are judged.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "ExpenseStoreTest.h"
#include "core/UInt256.h"
#include "persons/StoredRecords.h"

namespace {

using expensestest::dec;
using expensestest::ExpenseStoreTest;

// Sums of decimals without any rounding, in units of 10^kUnitExponent.
class ExactSum {
public:
    // Fine enough for the values here: 0.01 split among 20 people is 0.0005, whose 38th digit lies
    // at 10^-41. Large values fit too, as 10 000 is 10^49 units and 256 bits hold about 10^77.
    static constexpr int kUnitExponent = -45;

    // Scales the coefficient up to whole units, so a value finer than one unit cannot be taken. A
    // failed assertion leaves only this function: the value is not added, and the caller carries
    // on in a test already marked as failed.
    void add(const core::Decimal& value) {
        ASSERT_FALSE(value.isNaN());
        ASSERT_GE(value.exponent(), kUnitExponent);
        const auto units = core::UInt256(value.coefficient()).timesPowerOf10(value.exponent() - kUnitExponent);
        (value.isNegative() ? negative_ : positive_) = (value.isNegative() ? negative_ : positive_).plus(units);
    }
    // The absolute difference of the two sides. The larger is tested first because the integers
    // are unsigned and cannot hold a negative result.
    core::UInt256 magnitude() const { return positive_ >= negative_ ? positive_.minus(negative_) : negative_.minus(positive_); }

    // One unit in the last of 38 digits of a value of this magnitude, in the same units.
    static core::UInt256 lastDigitUnit(const core::UInt256& magnitude) {
        // A magnitude of 50 digits gives 10^12 units. With 38 digits or fewer the answer is one
        // unit, the smallest step this scale can express.
        const int digits = magnitude.decimalDigits();
        return digits > 38 ? core::UInt256(1).timesPowerOf10(digits - 38) : core::UInt256(1);
    }
    static core::UInt256 lastDigitUnit(const core::Decimal& value) {
        ExactSum one;
        one.add(value.abs());
        return lastDigitUnit(one.magnitude());
    }

private:
    // Positive and negative values are summed apart, as the integer type has no sign.
    core::UInt256 positive_, negative_;
};

// A positive amount of exactly 38 significant digits between 0.01 and 10 000.
core::Decimal randomAmount(std::mt19937_64& random) {
    // The first digit is drawn from 1 to 9, since a leading zero would leave fewer than 38
    // significant digits.
    std::string digits(1, static_cast<char>('1' + random() % 9));
    for (int i = 0; i < 37; ++i) digits += static_cast<char>('0' + random() % 10);
    // Exponents run from -39 to -34: the smallest coefficient, 10^37, gives 0.01, and the largest,
    // just below 10^38, stays under 10 000.
    const int exponent = -39 + static_cast<int>(random() % 6);
    return dec(digits + "e" + std::to_string(exponent));
}

class SettlementPropertyTest : public ExpenseStoreTest {};

TEST_F(SettlementPropertyTest, SharesAndBalancesSumToZeroWithinTheCreditorsRoundingAndTheLedgerOverpaysNoOne) {
    // A fixed seed with plain remainders repeats the same cases on each run; the standard
    // distributions may differ between libraries.
    std::mt19937_64 random(20130305);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("settlement " + std::to_string(round));
        freshStores();
        const int personCount = 1 + static_cast<int>(random() % 20);
        std::vector<std::shared_ptr<APPerson>> persons;
        // Seven possible names for up to 20 people make duplicates common, so results have to
        // depend on the person and not on the name.
        for (int i = 0; i < personCount; ++i) persons.push_back(storedPerson("P" + std::to_string(random() % 7)));
        auto settlement = settlementOf(persons);

        core::UInt256 allowed;  // twice the rounding the creditors' additions may leave, summed
        const int outlays = 1 + static_cast<int>(random() % 12);
        for (int o = 0; o < outlays; ++o) {
            const auto creditor = persons[random() % persons.size()];
            std::vector<std::shared_ptr<APPerson>> debtors;
            // Each person shares with a chance of about two in three. The payer may be left out,
            // and the list may even be empty.
            for (const auto& person : persons)
                if (random() % 3 != 0) debtors.push_back(person);
            auto receipt = outlay(settlement, randomAmount(random).toString(), creditor, debtors);

            ExactSum shares;
            size_t added = 0;
            std::optional<core::Decimal> owed;
            for (const auto& transaction : receipt->transactions()) {
                shares.add(*transaction->amount());
                if (transaction->person() == creditor) owed = transaction->amount();
                else ++added;
            }
            // Nobody but the payer shares, so nothing is owed and no transactions may exist. Such
            // an outlay adds nothing to the allowance.
            if (added == 0) {
                EXPECT_TRUE(receipt->transactions().empty());
                continue;
            }
            ASSERT_TRUE(owed);
            // Summing n shares takes n - 1 rounded additions, each off by at most half a last
            // digit. Comparing twice the error avoids the half: three other sharers allow two
            // units, and a single one allows none, so its two amounts must cancel exactly.
            const auto slack = ExactSum::lastDigitUnit(*owed).times(added - 1);
            EXPECT_LE(shares.magnitude().times(2), slack) << "outlay " << o << " of " << added << " shares";
            allowed = allowed.plus(slack);
        }

        ExactSum balances;
        std::map<APPerson*, core::Decimal> balanceOf;
        for (const auto& person : persons) {
            const auto balance = BizSettlement::balanceForPerson(person, settlement);
            balanceOf[person.get()] = balance;
            balances.add(balance);
            // The balance's own additions round too, each by at most half a unit of the largest sum.
            ExactSum largest;
            size_t count = 0;
            for (const auto& transaction : storedrecords::typed<APTransaction>(person->transactions())) {
                // Absolute amounts are added, so the result bounds any running total of the
                // balance, whatever the order and signs of the transactions.
                largest.add(transaction->amount()->abs());
                ++count;
            }
            allowed = allowed.plus(ExactSum::lastDigitUnit(largest.magnitude()).times(count));
        }
        EXPECT_LE(balances.magnitude().times(2), allowed);

        std::map<APPerson*, ExactSum> received;
        // Ledger entries must start from a negative balance and pay people with a positive one,
        // each payment above 0.01. Only overpaying is tested, so a debtor may pay less than the
        // full debt.
        for (const auto& debt : BizSettlement::ledgerDictionaryForSettlement(settlement)) {
            const auto& debtor = debt.debtor->person();
            EXPECT_EQ(debt.debtor->amount(), balanceOf[debtor.get()].abs());
            EXPECT_TRUE(balanceOf[debtor.get()] < core::Decimal::zero());
            ExactSum paid;
            for (const auto& creditor : debt.creditors) {
                EXPECT_GT(creditor->amount(), dec("0.01"));
                EXPECT_TRUE(balanceOf[creditor->person().get()] > core::Decimal::zero());
                paid.add(creditor->amount());
                // One creditor can be paid by several debtors, so receipts are totalled by person
                // here and compared with the balance once all debts are read.
                received[creditor->person().get()].add(creditor->amount());
            }
            ExactSum limit;
            limit.add(debt.debtor->amount());
            const auto rounding = ExactSum::lastDigitUnit(limit.magnitude()).times(persons.size());
            EXPECT_LE(paid.magnitude(), limit.magnitude().plus(rounding)) << "a debtor pays more than owed";
        }
        for (auto& [creditor, sum] : received) {
            ExactSum limit;
            limit.add(balanceOf[creditor]);
            const auto rounding = ExactSum::lastDigitUnit(limit.magnitude()).times(persons.size());
            EXPECT_LE(sum.magnitude(), limit.magnitude().plus(rounding)) << "a creditor gets more than owed";
        }
    }
}

}  // namespace
