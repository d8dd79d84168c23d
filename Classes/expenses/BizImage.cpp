/*
 * Registers the entity classes, then inserts an APImage into the main context.
 */
#include "expenses/BizImage.h"

#include "expenses/ExpenseEntityClasses.h"
#include "persons/StoredRecords.h"

std::shared_ptr<APImage> BizImage::image() {
    ExpenseEntityClasses::registerAll();
    return storedrecords::insert<APImage>(storedrecords::mainContext());
}
