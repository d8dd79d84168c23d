#pragma once

#include <memory>

#include "currency-and-locations/APCurrency.h"

// Told the currency chosen in the currency picker.
class AIReceiptCurrencyPickerDelegate {
public:
    virtual ~AIReceiptCurrencyPickerDelegate() = default;
    virtual void didSelectCurrency(const std::shared_ptr<APCurrency>& currency) = 0;
};
