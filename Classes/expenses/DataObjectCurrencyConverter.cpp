/*
 * Converts outlays and shares to a new local currency by dividing by the rate, and keeps an
 * outlay's first amount and currency so that a later return to it is exact. Receipts and shares
 * are converted by separate calls.
 */
#include "expenses/DataObjectCurrencyConverter.h"

#include "core/Log.h"
#include "expenses/BizReceipt.h"

DataObjectCurrencyConverter::DataObjectCurrencyConverter(std::optional<core::Decimal> conversionRate,
                                                         std::string oldLocalCurrencyCode,
                                                         std::string currentLocalCurrencyCode)
    : conversionRate_(std::move(conversionRate)),
      oldLocalCurrencyCode_(std::move(oldLocalCurrencyCode)),
      currentLocalCurrencyCode_(std::move(currentLocalCurrencyCode)) {}

bool DataObjectCurrencyConverter::canConvert() const {
    return conversionRate_ && !conversionRate_->isNaN() && !conversionRate_->isZero();
}

bool DataObjectCurrencyConverter::refusesRate() const {
    if (canConvert()) return false;
    if (conversionRate_ && conversionRate_->isZero()) core::Log::write("DataObjectCurrencyConverter - Conversion rate was zero - 0");
    return true;
}

// Callers must have passed refusesRate first, as the rate is dereferenced here. It counts old
// units per new unit: 100 at 1.25 becomes 80.
std::optional<core::Decimal> DataObjectCurrencyConverter::converted(const std::optional<core::Decimal>& amount) const {
    if (!amount) return amount;
    return amount->divide(*conversionRate_);
}

void DataObjectCurrencyConverter::convertCurrencyForReceipt(const std::shared_ptr<APReceipt>& receipt) {
    if (!receipt || refusesRate()) return;
    const auto foreignAmount = receipt->foreignAmount();
    const auto foreignCurrency = receipt->foreignCurrency().value_or("");
    if ((!foreignAmount || foreignAmount->isZero()) && foreignCurrency.empty()) {
        receipt->setForeignAmount(receipt->amount());
        receipt->setForeignCurrency(oldLocalCurrencyCode_);
    }
    // The kept amount is already in the new currency, so it is taken undivided and the shares are
    // split again from it, which also saves. The other path only divides the amount and does not
    // save; its shares need convertCurrencyForTransaction.
    if (receipt->foreignCurrency() == currentLocalCurrencyCode_) {
        receipt->setAmount(receipt->foreignAmount());
        BizReceipt::recalculateTransactionsForReceipt(receipt, receipt->creditor(), receipt->debtors());
        return;
    }
    receipt->setAmount(converted(receipt->amount()));
}

void DataObjectCurrencyConverter::convertCurrencyForTransaction(const std::shared_ptr<APTransaction>& transaction) {
    if (!transaction || refusesRate()) return;
    const auto receipt = transaction->receipt();
    // convertCurrencyForReceipt splits these shares anew from the kept amount, so they are not
    // divided here.
    if (receipt && receipt->foreignCurrency() == currentLocalCurrencyCode_) return;
    transaction->setAmount(converted(transaction->amount()));
}
