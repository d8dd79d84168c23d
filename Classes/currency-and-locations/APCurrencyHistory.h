/*
 * Declares a history point that links a rate and a date to its currency, each of which may be
 * missing.
 */
#pragma once

#include <memory>
#include <optional>

#include "core/Date.h"
#include "core/Decimal.h"
#include "currency-and-locations/APCurrency.h"
#include "store/ManagedObject.h"

// One rate of a currency at a time.
class APCurrencyHistory : public store::ManagedObject {
public:
    static constexpr const char* kEntityName = "APCurrencyHistory";
    static void registerClass();

    // Only the number is held here; the unit it applies to is stored on the linked currency.
    std::optional<core::Decimal> value() const;
    void setValue(const std::optional<core::Decimal>& rate);
    std::optional<core::Date> date() const;
    void setDate(const std::optional<core::Date>& when);
    std::shared_ptr<APCurrency> currency() const;
    void setCurrency(const std::shared_ptr<APCurrency>& owner);
};
