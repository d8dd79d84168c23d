/*
 * Makes BizCurrency's number format the amount format of the base screens; a missing amount gives
 * an empty text, not a zero.
 */
#include "currency-and-locations/CurrencyAmountLayout.h"

#include "currency-and-locations/BizCurrency.h"
#include "shell/AIBaseViewController.h"

void CurrencyAmountLayout::install() {
    AIBaseViewController::setAmountFormatter([](const std::optional<core::Decimal>& amount) {
        return amount ? BizCurrency::stringFromNumber(*amount) : std::string();
    });
}
