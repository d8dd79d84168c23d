#pragma once

#include "RMSortExpression.h"
#include "core/Value.h"

// Sorting an array of records in place by a sort expression.
class NSMutableArrayRMSorting {
public:
    // Stable: records equal under every key keep their order.
    static void sortUsingExpression(core::Value::Array& array, const RMSortExpression& expression);
};
