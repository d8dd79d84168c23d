#pragma once

#include <memory>
#include <string>

#include "currency-and-locations/APCurrency.h"
#include "expenses/ReceiptScratch.h"

// Puts the typed amount text into a scratch receipt. In a foreign currency the typed number
// becomes the foreign amount and the amount is its worth in the local currency; without a rate
// the amount stays as it was. In the local currency the number is the amount and the foreign
// code goes.
class ReceiptAmountConversion {
public:
    // False, changing nothing, when the text reads as no number.
    static bool apply(ReceiptScratch& scratch, const std::string& amountText, const std::shared_ptr<APCurrency>& currency);
};
