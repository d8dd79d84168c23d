#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Decimal.h"
#include "expenses/DataObjectCurrencyConverterProtocol.h"

// The conversion of one change of the local currency: amounts are divided by the rate (old
// local currency units per unit of the new one). A receipt keeps what it was entered in as
// its foreign amount; one entered in the new currency takes that amount and is split again.
// Without a usable rate (none, zero, not a number) records are left unchanged.
class DataObjectCurrencyConverter : public DataObjectCurrencyConverterProtocol {
public:
    DataObjectCurrencyConverter(std::optional<core::Decimal> conversionRate, std::string oldLocalCurrencyCode,
                                std::string currentLocalCurrencyCode);

    const std::string& oldLocalCurrencyCode() const { return oldLocalCurrencyCode_; }
    void setOldLocalCurrencyCode(std::string code) { oldLocalCurrencyCode_ = std::move(code); }
    const std::string& currentLocalCurrencyCode() const { return currentLocalCurrencyCode_; }
    void setCurrentLocalCurrencyCode(std::string code) { currentLocalCurrencyCode_ = std::move(code); }
    const std::optional<core::Decimal>& conversionRate() const { return conversionRate_; }
    void setConversionRate(std::optional<core::Decimal> rate) { conversionRate_ = std::move(rate); }

    void convertCurrencyForReceipt(const std::shared_ptr<APReceipt>& receipt) override;
    void convertCurrencyForTransaction(const std::shared_ptr<APTransaction>& transaction) override;
    // A rate that is present, a number and not zero.
    bool canConvert() const override;

private:
    // Without a usable rate a record is left as it is (a zero rate would wipe its amount).
    bool refusesRate() const;
    std::optional<core::Decimal> converted(const std::optional<core::Decimal>& amount) const;

    std::optional<core::Decimal> conversionRate_;
    std::string oldLocalCurrencyCode_;
    std::string currentLocalCurrencyCode_;
};
