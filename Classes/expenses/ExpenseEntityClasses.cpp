/*
 * Registers the entity classes of persons and expense records, once per process.
 */
#include "expenses/ExpenseEntityClasses.h"

#include <mutex>

#include "expenses/APImage.h"
#include "expenses/APReceipt.h"
#include "expenses/APSettlement.h"
#include "expenses/APTag.h"
#include "expenses/APTransaction.h"
#include "persons/BizPerson.h"

void ExpenseEntityClasses::registerAll() {
    static std::once_flag once;
    // A second caller on another thread waits here until the first has finished, so on return the
    // classes are registered.
    std::call_once(once, [] {
        BizPerson::registerEntityClasses();
        APSettlement::registerClass();
        APReceipt::registerClass();
        APTransaction::registerClass();
        APTag::registerClass();
        APImage::registerClass();
    });
}
