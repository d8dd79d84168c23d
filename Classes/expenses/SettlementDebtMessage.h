#pragma once

#include <memory>
#include <string>

#include "core/Decimal.h"
#include "persons/APPerson.h"

// The ready-written texts of one debt: the pay message of an owner who owes, the demand
// message to someone else who owes, and the amount and message as the SMS bank's
// pay-a-friend form takes them.
class SettlementDebtMessage {
public:
    // The pay message stays short enough for the bank's SMS command.
    static constexpr std::size_t kPayMessageLimit = 40;

    // Paying when the owner owes; demanding otherwise.
    static bool isPayMode(const std::shared_ptr<APPerson>& debtor, const std::shared_ptr<APPerson>& owner);
    // The owner's name for the signature; empty without an owner or a first or last name.
    static std::string signatureName(const std::shared_ptr<APPerson>& owner);
    // The settlement's title may be empty; so may the signature name.
    static std::string payMessage(const std::string& title, const std::string& signatureName);
    static std::string demandMessage(const std::string& payeeName, const core::Decimal& amount, const std::string& title,
                                     const std::string& signatureName);
    // The amount as shown read back and written without grouping or no-break spaces; "0"
    // formatted when the text cannot be read.
    static std::string friendPaymentAmount(const std::string& shownAmount);
    // Every line break becomes one blank.
    static std::string singleLine(const std::string& text);

private:
    static std::string signature(const std::string& signatureName);
};
