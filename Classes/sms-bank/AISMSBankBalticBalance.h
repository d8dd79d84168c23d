/*
 * Configures the shared password-and-account cell for the balance command by overriding its
 * getters with fixed values; it keeps no state and adds no behaviour of its own.
 */
#pragma once

#include "sms-bank/AISMSPasswordAccountWallCell.h"

// The Baltic balance command.
class AISMSBankBalticBalance : public AISMSPasswordAccountWallCell {
public:
    std::string className() const override { return "AISMSBankBalticBalance"; }
    // The credit list returns 6 and the debit list 7, so this number must stay different from
    // theirs.
    int wallCellType() const override { return 5; }
    std::optional<std::string> smsBankOperationCode() const override { return "L"; }
    std::optional<std::string> wallTitleTextKey() const override { return "AISMSBankBalticBalanceTitleKey"; }
    std::optional<std::string> footerButtonTextKey() const override { return "AISMSBankBalticBalanceFooterButtonKey"; }
    std::optional<std::string> trackingSubPath() const override { return "/BalticBalance"; }
    std::optional<std::string> trackingPageName() const override { return "SMSBalticBalance"; }
};
