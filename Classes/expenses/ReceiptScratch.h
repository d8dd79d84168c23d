#pragma once

#include <optional>
#include <string>

#include "core/Decimal.h"
#include "expenses/APReceipt.h"

// A receipt's editable values, held apart from the stored receipt while they are edited; never
// stored itself. `amount` is in the local currency, the foreign pair what was typed.
struct ReceiptScratch {
    std::optional<std::string> title;
    std::optional<core::Decimal> amount;
    std::optional<std::string> note;
    std::optional<core::Decimal> foreignAmount;
    std::optional<std::string> foreignCurrency;

    static ReceiptScratch of(const APReceipt& receipt) {
        return {receipt.title(), receipt.amount(), receipt.note(), receipt.foreignAmount(), receipt.foreignCurrency()};
    }
    // Writes every value into the receipt.
    void copyInto(APReceipt& receipt) const {
        receipt.setTitle(title);
        receipt.setAmount(amount);
        receipt.setNote(note);
        receipt.setForeignAmount(foreignAmount);
        receipt.setForeignCurrency(foreignCurrency);
    }
};
