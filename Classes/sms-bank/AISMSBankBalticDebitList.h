/*
 * Configures the shared password-and-account cell for the debit list; like the balance and credit
 * cells, it differs from the base only in the constants it returns.
 */
#pragma once

#include "sms-bank/AISMSPasswordAccountWallCell.h"

// The Baltic list of debits.
class AISMSBankBalticDebitList : public AISMSPasswordAccountWallCell {
public:
    std::string className() const override { return "AISMSBankBalticDebitList"; }
    int wallCellType() const override { return 7; }
    // The balance cell returns "L" and the credit list "I", so a changed code must not match
    // either of them.
    std::optional<std::string> smsBankOperationCode() const override { return "N"; }
    std::optional<std::string> wallTitleTextKey() const override { return "AISMSBankBalticDebitListTitleKey"; }
    std::optional<std::string> footerButtonTextKey() const override { return "AISMSBankBalticDebitListFooterButtonKey"; }
    std::optional<std::string> trackingSubPath() const override { return "/BalticDebitList"; }
    std::optional<std::string> trackingPageName() const override { return "SMSBalticDebitList"; }
};
