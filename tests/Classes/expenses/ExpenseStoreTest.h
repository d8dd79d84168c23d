/*
 * Builds expense records through the app's own business classes and reads the resulting shares
 * back. The fixture is a template over its base, which supplies stores and persons, so plain store
 * tests and screen tests share the same builders. A settlement is made first, an outlay is then
 * attached to it and split, and the readers look at the outcome. The builders do not save; a test
 * that needs stored rows does that itself.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Classes/persons/PersonStoreTest.h"
#include "core/Decimal.h"
#include "expenses/APReceipt.h"
#include "expenses/APSettlement.h"
#include "expenses/APTransaction.h"
#include "expenses/BizReceipt.h"
#include "expenses/BizSettlement.h"

namespace expensestest {

// The text must parse as a decimal, because the result is dereferenced unchecked.
inline core::Decimal dec(const std::string& text) { return *core::Decimal::fromString(text); }

// Settlements and outlays built through the app's own operations, over fresh stores (and, for
// screens, a window of their own).
template <class Base>
class ExpenseStoreTestOn : public Base {
protected:
    static std::shared_ptr<APSettlement> settlementOf(const std::vector<std::shared_ptr<APPerson>>& persons,
                                                      const std::string& title = "Trip") {
        auto settlement = BizSettlement::settlement();
        settlement->setTitle(title);
        for (const auto& person : persons) settlement->addPersonsObject(person);
        return settlement;
    }
    // An outlay of the settlement, split as the outlay editor does when it saves.
    static std::shared_ptr<APReceipt> outlay(const std::shared_ptr<APSettlement>& settlement, const std::string& amount,
                                             const std::shared_ptr<APPerson>& creditor,
                                             const std::vector<std::shared_ptr<APPerson>>& debtors,
                                             const std::string& title = "Outlay") {
        auto receipt = BizReceipt::receipt();
        receipt->setTitle(title);
        receipt->setAmount(dec(amount));
        receipt->setSettlement(settlement);
        // The split comes last, once the amount is set: 75 paid by A for A and B leaves B a share
        // of -37.5.
        BizReceipt::recalculateTransactionsForReceipt(receipt, creditor, debtors);
        return receipt;
    }
    // The amount of the person's share of the outlay; nullopt without one.
    static std::optional<core::Decimal> shareOf(const std::shared_ptr<APReceipt>& receipt,
                                                const std::shared_ptr<APPerson>& person) {
        std::optional<core::Decimal> found;
        // Runs through every share instead of stopping at the first match, so that a second one
        // for the same person is noticed.
        for (const auto& transaction : receipt->transactions())
            if (transaction->person() == person) {
                EXPECT_FALSE(found) << "two shares for one person";
                found = transaction->amount();
            }
        return found;
    }
    static size_t storedTransactionCount() {
        auto all = APCoreData::searchObjectsInContext(APTransaction::kEntityName, std::nullopt, "", true,
                                                      APCoreData::sharedInstance()->managedObjectContext());
        // Counts the shares of all receipts together; a failed search also counts as zero.
        return all ? all->size() : 0;
    }
};

using ExpenseStoreTest = ExpenseStoreTestOn<personstest::PersonStoreTest>;

}  // namespace expensestest
