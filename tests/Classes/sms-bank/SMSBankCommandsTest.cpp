/*
 * Checks the text of the SMS commands built from form values, and the validation of the transfer
 * of at most 500. The builders take plain values and return strings, so no store or screen is
 * involved. Validation has two steps: checkMax500() judges each field by itself, and
 * max500ErrorMessage() turns that result into text in the current language.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "sms-bank/SMSBankCommands.h"

namespace {

class SMSBankCommandsTest : public ::testing::Test {
protected:
    // The error messages are localized and the expected ones are written in English, so the
    // language is set before each test.
    void SetUp() override { RMLocalizationSystem::sharedLocalSystem()->setLanguage("en"); }
};

TEST_F(SMSBankCommandsTest, CommandTable) {
    const std::optional<std::string> none;
    struct Case {
        std::string command;
        std::string expected;
    };
    // The flag beside an account name marks a predefined account, which is sent as its command
    // text and not by name. The commands are built while the table is filled, and the two Baltic
    // entries may be dereferenced only because their password is not empty.
    const Case cases[] = {
        {SMSBankCommands::balance({"SMSBankAllAccount", true}), "SALDO ALLE"},
        {SMSBankCommands::balance({"SMSBankPrimaryAccount", true}), "SALDO"},
        {SMSBankCommands::balance({"Lønn", false}), "SALDO Lønn"},
        {SMSBankCommands::transfer({"A", false}, "B", std::string("250")), "OVERFØR A B 250"},
        // A predefined from-account by its command text; a missing amount is 0.
        {SMSBankCommands::transfer({"SMSBankPrimaryAccount", true}, "Sparing", none), "OVERFØR SALDO Sparing 0"},
        {SMSBankCommands::transfer({"A", false}, "B", std::string("")), "OVERFØR A B 0"},
        // Pay with an untouched amount: "0" and a trailing blank.
        {SMSBankCommands::pay("kari", none, none), "BETAL kari 0 "},
        {SMSBankCommands::pay("kari", std::string("120"), std::string("Pizza i går")), "BETAL kari 120 Pizza i går"},
        {SMSBankCommands::max500("12345678901", "500", none), "OVERFØR 12345678901 500 "},
        {SMSBankCommands::max500("12345678901", "45", std::string("Kino")), "OVERFØR 12345678901 45 Kino"},
        {*SMSBankCommands::baltic("pwd", "L", std::string("Main")), "LZ pwdLMain"},
        {*SMSBankCommands::baltic("pwd", "N", none), "LZ pwdN"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.command, c.expected);
    EXPECT_EQ(SMSBankCommands::baltic("", "I", std::string("Main")), std::nullopt) << "no command without a password";
}

// The account needs exactly 11 digits that are not all zero, and the amount must lie from 1 to
// 500, both ends included. A missing value counts as invalid. Each field is judged whatever the
// other holds.
TEST_F(SMSBankCommandsTest, Max500ValidationTable) {
    const std::string accountError = "The account number must have 11 digits.";
    const std::string amountError = "The amount must be from 1 to 500.";
    struct Case {
        std::optional<std::string> account;
        std::optional<std::string> amount;
        bool accountValid;
        bool amountValid;
    };
    const Case cases[] = {
        {"12345678901", "500", true, true},
        {"12345678901", "1", true, true},
        {"1234567890", "250", false, true},    // 10 digits
        {"123456789012", "250", false, true},  // 12 digits
        {"00000000000", "250", false, true},   // all zeros
        {std::nullopt, "250", false, true},
        {"12345678901", "0", true, false},
        {"12345678901", "501", true, false},
        {"12345678901", std::nullopt, true, false},
        {"123", "0", false, false},
    };
    for (const auto& c : cases) {
        auto check = SMSBankCommands::checkMax500(c.account, c.amount);
        EXPECT_EQ(check.accountValid, c.accountValid) << c.account.value_or("(none)");
        EXPECT_EQ(check.amountValid, c.amountValid) << c.amount.value_or("(none)");
        if (check.valid()) continue;
        // The case with both fields wrong has to come first: for "123" and "0" the later test on
        // accountValid alone would pick the account error and drop the amount error.
        const std::string expected = !c.accountValid && !c.amountValid ? "Please check both fields. " + accountError + " " + amountError
                                     : c.accountValid                 ? amountError
                                                                      : accountError;
        EXPECT_EQ(SMSBankCommands::max500ErrorMessage(check), expected);
    }
}

}  // namespace
