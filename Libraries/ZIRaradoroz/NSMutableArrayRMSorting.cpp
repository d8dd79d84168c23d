/*
 * Sorts an array of values in place, with the expression deciding the order.
 */
#include "NSMutableArrayRMSorting.h"

#include <algorithm>

void NSMutableArrayRMSorting::sortUsingExpression(core::Value::Array& array, const RMSortExpression& expression) {
    // Equal records must compare as false, hence the strict "< 0".
    std::stable_sort(array.begin(), array.end(),
                     [&](const core::Value& a, const core::Value& b) { return expression.compare(a, b) < 0; });
}
