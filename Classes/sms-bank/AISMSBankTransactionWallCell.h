#pragma once

#include "sms-bank/AISMSBankBaseWallCell.h"

// The transfer between own accounts: from-account, to-account and amount.
class AISMSBankTransactionWallCell : public AISMSBankBaseWallCell {
public:
    static constexpr int kForm = 2;

    std::string className() const override { return "AISMSBankTransactionWallCell"; }
    void organizeCellAfterNibLoad() override { organizeForm("SMSBankTransactionHeaderKey", "SMSBankTransactionConfirmKey"); }
    std::shared_ptr<store::FetchedResultsController> fetchedResultsControllerForWallCell() override;
    void didPressFooterButton(ui::InterfaceObject& sender) override;

    // A predefined account by its command text, an own account by its name as stored.
    static std::string accountNameFromAccount(const APAccount& account);
};
