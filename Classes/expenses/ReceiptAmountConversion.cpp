/*
 * Parses the typed amount and writes it to the scratch receipt, choosing the foreign or the local
 * path by comparing currency codes.
 */
#include "expenses/ReceiptAmountConversion.h"

#include "currency-and-locations/BizCurrency.h"

bool ReceiptAmountConversion::apply(ReceiptScratch& scratch, const std::string& amountText,
                                    const std::shared_ptr<APCurrency>& currency) {
    const auto number = BizCurrency::numberFromString(amountText);
    if (!number || number->isNaN()) return false;
    const auto local = BizCurrency::getLocalCurrency();
    const bool isLocal = currency && local && currency->currencyCode() == local->currencyCode();
    // When the local currency is unknown, a given currency counts as foreign.
    if (currency && !isLocal) {
        const auto converted = BizCurrency::exchangeToLocalCurrency(*number, currency);
        if (converted && !converted->isNaN()) scratch.amount = converted;
        scratch.foreignAmount = number;
        scratch.foreignCurrency = currency->currencyCode();
        return true;
    }
    scratch.amount = number;
    // With no currency given, the number becomes the amount but an existing foreign code stays.
    if (isLocal) scratch.foreignCurrency.reset();
    return true;
}
