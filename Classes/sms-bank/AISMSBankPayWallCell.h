#pragma once

#include "sms-bank/AISMSBankBaseWallCell.h"

// Pay a friend: the SMS friend, the amount and a message.
class AISMSBankPayWallCell : public AISMSBankBaseWallCell {
public:
    static constexpr int kForm = 1;

    std::string className() const override { return "AISMSBankPayWallCell"; }
    void organizeCellAfterNibLoad() override { organizeForm("SMSBankPayHeaderKey", "SMSBankPayConfrimKey"); }
    std::shared_ptr<store::FetchedResultsController> fetchedResultsControllerForWallCell() override;
    void didPressFooterButton(ui::InterfaceObject& sender) override;

    // The settlement ledger's payment: friend, amount text and message set on the rows.
    void fillInCellWithPerson(const std::shared_ptr<APPerson>& person, const std::string& amount,
                              const std::string& message);
};
