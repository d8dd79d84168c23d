/*
 * Declares the stored currency that rate-list rows, rate history and the currency picker refer to.
 * APCurrencyParser creates the records and refreshes their rates on each parse; names, country and
 * codes are set only when a record is created. Properties live in the managed object under their
 * keys, not in C++ members.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Decimal.h"
#include "store/ManagedObject.h"

// One currency of the rate list with its rates, all in local currency per `unit`.
class APCurrency : public store::ManagedObject {
public:
    static constexpr const char* kEntityName = "APCurrency";
    static void registerClass();

    std::string iso() const;
    void setIso(const std::string& value);
    std::string currencyCode() const;
    void setCurrencyCode(const std::string& value);
    std::string currencyName() const;
    void setCurrencyName(const std::string& value);
    std::string country() const;
    void setCountry(const std::string& value);

    // Rates apply to this many units of the currency, so a rate means nothing without it. This and
    // the rates below can be empty, and can be not-a-number when the list's text wasn't readable
    // as a number.
    std::optional<core::Decimal> unit() const;
    void setUnit(const std::optional<core::Decimal>& value);
    std::optional<core::Decimal> buyCurrency() const;
    void setBuyCurrency(const std::optional<core::Decimal>& value);
    std::optional<core::Decimal> sellCurrency() const;
    void setSellCurrency(const std::optional<core::Decimal>& value);
    std::optional<core::Decimal> medianCurrency() const;
    void setMedianCurrency(const std::optional<core::Decimal>& value);
    std::optional<core::Decimal> lastCurrency() const;
    void setLastCurrency(const std::optional<core::Decimal>& value);
    std::optional<core::Decimal> currencyChangeSinceLast() const;
    void setCurrencyChangeSinceLast(const std::optional<core::Decimal>& value);
    std::optional<core::Decimal> cashBuyPrice() const;
    void setCashBuyPrice(const std::optional<core::Decimal>& value);
    std::optional<core::Decimal> cashSellPrice() const;
    void setCashSellPrice(const std::optional<core::Decimal>& value);

    // The parser numbers currencies downwards in list order, then overrides the ones on the
    // priority list.
    std::int64_t priority() const;
    void setPriority(std::int64_t value);

    // The translation of "<ISO>-currencyName", else the stored name.
    std::string localizedCurrencyName() const;
    // The translation of "<ISO>-currencyCountryName", else the stored country.
    std::string localizedCountryName() const;
    // The rate of the selected exchange type.
    std::optional<core::Decimal> selectedCurrency() const;

private:
    // The first argument is a plain suffix appended to the uppercased code; no format placeholders
    // are filled in.
    std::string localizedText(const char* keyFormat, const std::string& fallback) const;
    void setDecimal(const char* key, const std::optional<core::Decimal>& value);
    void setString(const char* key, const std::string& value);
};
