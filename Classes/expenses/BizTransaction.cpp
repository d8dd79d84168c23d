/*
 * Creates shares and looks up those that join one person to one outlay. Neither method saves: a
 * new share starts without amount, person or receipt, and
 * BizReceipt::recalculateTransactionsForReceipt fills it in, attaches it and saves.
 */
#include "expenses/BizTransaction.h"

#include "expenses/ExpenseEntityClasses.h"
#include "persons/StoredRecords.h"

std::shared_ptr<APTransaction> BizTransaction::transaction() {
    ExpenseEntityClasses::registerAll();
    return storedrecords::insert<APTransaction>(storedrecords::mainContext());
}

std::optional<std::vector<std::shared_ptr<APTransaction>>> BizTransaction::transactionsForReceipt(
    const std::shared_ptr<APReceipt>& receipt, const std::shared_ptr<APPerson>& person) {
    ExpenseEntityClasses::registerAll();
    return storedrecords::search<APTransaction>("SELF.receipt = %@ AND SELF.person = %@",
                                                {storedrecords::object(receipt), storedrecords::object(person)}, "", true,
                                                storedrecords::mainContext());
}
