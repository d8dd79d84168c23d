/*
 * Configures the shared password-and-account cell for the credit list through getters that return
 * constants; sending and layout are left to the base class.
 */
#pragma once

#include "sms-bank/AISMSPasswordAccountWallCell.h"

// The Baltic list of credits.
class AISMSBankBalticCreditList : public AISMSPasswordAccountWallCell {
public:
    std::string className() const override { return "AISMSBankBalticCreditList"; }
    int wallCellType() const override { return 6; }
    // This code sets the command apart from its siblings, which return "L" for the balance and "N"
    // for the debits.
    std::optional<std::string> smsBankOperationCode() const override { return "I"; }
    std::optional<std::string> wallTitleTextKey() const override { return "AISMSBankBalticCreditListTitleKey"; }
    std::optional<std::string> footerButtonTextKey() const override { return "AISMSBankBalticCreditListFooterButtonKey"; }
    std::optional<std::string> trackingSubPath() const override { return "/BalticCreditList"; }
    std::optional<std::string> trackingPageName() const override { return "SMSBalticCreditList"; }
};
