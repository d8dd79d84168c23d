#pragma once

#include <optional>
#include <string>

// The SMS commands of the forms, composed from the row values, and the checks of the
// transfer of at most 500. Texts of the code-word keys come from the string tables.
class SMSBankCommands {
public:
    static constexpr int kMax500Limit = 500;
    static constexpr std::size_t kMax500AccountLength = 11;

    // An account as the commands name it.
    struct Account {
        std::string name;
        bool predefined = false;
    };

    // A predefined account's whole command is the text of "<name>SMSSend"; an own account's
    // is "SALDO <name>".
    static std::string balance(const Account& account);
    // How the transfer names its from-account: a predefined one by its "<name>SMSSend" text.
    static std::string accountNameFromAccount(const Account& account);
    // "<transfer word> <from> <to> <amount or 0>"; the to-account by its stored name.
    static std::string transfer(const Account& from, const std::string& toName, const std::optional<std::string>& amount);
    // "<pay word> <SMS name> <amount or 0> <message or nothing>".
    static std::string pay(const std::string& nickName, const std::optional<std::string>& amount,
                           const std::optional<std::string>& message);

    struct Max500Check {
        bool accountValid = false;
        bool amountValid = false;
        bool valid() const { return accountValid && amountValid; }
    };
    // 11 digits not all zero; an amount from 1 to 500.
    static Max500Check checkMax500(const std::optional<std::string>& accountNumber, const std::optional<std::string>& amount);
    static std::string max500(const std::string& accountNumber, const std::string& amount,
                              const std::optional<std::string>& message);
    // The alert text for a check with at least one invalid input.
    static std::string max500ErrorMessage(const Max500Check& check);

    // "LZ <password><code><account name>"; none without a password.
    static std::optional<std::string> baltic(const std::string& password, const std::string& operationCode,
                                             const std::optional<std::string>& accountName);

private:
    // The leading integer of a text, as a number field's integer value reads it (0 for none).
    static long long leadingInteger(const std::string& text);
};
