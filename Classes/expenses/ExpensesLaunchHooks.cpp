/*
 * Runs the registrations of the expense code at start-up and passes the persons code a callback
 * for removing someone from a settlement.
 */
#include "expenses/ExpensesLaunchHooks.h"

#include "expenses/APSettlement.h"
#include "expenses/BizSettlement.h"
#include "expenses/ExpenseEntityClasses.h"
#include "expenses/ExpenseScreenClasses.h"
#include "expenses/ReceiptScreenClasses.h"
#include "persons/BizPerson.h"

void ExpensesLaunchHooks::install() {
    ExpenseEntityClasses::registerAll();
    ReceiptScreenClasses::registerAll();
    ExpenseScreenClasses::registerAll();
    BizPerson::setSettlementRemoval(
        [](const std::shared_ptr<APPerson>& person, const std::shared_ptr<store::ManagedObject>& settlement) {
            // The callback gets a plain managed object; one that is no APSettlement reaches
            // removePerson as a null pointer.
            BizSettlement::removePerson(person, std::dynamic_pointer_cast<APSettlement>(settlement));
        });
}
