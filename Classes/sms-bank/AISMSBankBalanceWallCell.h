#pragma once

#include "sms-bank/AISMSBankBaseWallCell.h"

// The balance form: asks the bank for the balance of the chosen account.
class AISMSBankBalanceWallCell : public AISMSBankBaseWallCell {
public:
    static constexpr int kForm = 3;

    std::string className() const override { return "AISMSBankBalanceWallCell"; }
    void organizeCellAfterNibLoad() override { organizeForm("SMSBankBalanceHeaderKey", "SMSBankBalanceCorfirmKey"); }
    std::shared_ptr<store::FetchedResultsController> fetchedResultsControllerForWallCell() override;
    void didPressFooterButton(ui::InterfaceObject& sender) override;
};
