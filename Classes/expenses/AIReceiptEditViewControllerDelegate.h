#pragma once

#include <string>

#include "expenses/ReceiptScratch.h"

// Hears every finished edit of the receipt form.
class AIReceiptEditViewControllerDelegate {
public:
    virtual ~AIReceiptEditViewControllerDelegate() = default;
    virtual void titleChanged(const std::string&) {}
    virtual void amountChanged(const std::string&) {}
    virtual void changeCurrencySelected() {}
    // The form's scratch receipt with the amount, foreign amount and foreign currency typed.
    virtual void currencyChanged(const ReceiptScratch&) {}
    virtual void noteChanged(const std::string&) {}
};
