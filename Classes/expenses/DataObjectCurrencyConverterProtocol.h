#pragma once

#include <memory>

#include "expenses/APReceipt.h"
#include "expenses/APTransaction.h"

// Converts stored records in place from the old local currency into the new one.
class DataObjectCurrencyConverterProtocol {
public:
    virtual ~DataObjectCurrencyConverterProtocol() = default;
    virtual void convertCurrencyForReceipt(const std::shared_ptr<APReceipt>& receipt) = 0;
    virtual void convertCurrencyForTransaction(const std::shared_ptr<APTransaction>& transaction) = 0;
    // False when converting would destroy the amounts (no usable rate): nothing is converted then.
    virtual bool canConvert() const { return true; }
};
