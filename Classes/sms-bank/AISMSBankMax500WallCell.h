#pragma once

#include "sms-bank/AISMSBankBaseWallCell.h"
#include "ui/AlertView.h"

// The transfer of at most 500 to an account number, checked before it is sent; the fields are emptied after.
class AISMSBankMax500WallCell : public AISMSBankBaseWallCell {
public:
    static constexpr int kForm = 0;

    std::string className() const override { return "AISMSBankMax500WallCell"; }
    void organizeCellAfterNibLoad() override { organizeForm("SMSBankMax500HeaderKey", "SMSBankMax500ConfirmKey"); }
    std::shared_ptr<store::FetchedResultsController> fetchedResultsControllerForWallCell() override;
    void didPressFooterButton(ui::InterfaceObject& sender) override;

    // The last alert shown for invalid input.
    const std::shared_ptr<ui::AlertView>& errorAlert() const { return errorAlert_; }

private:
    std::shared_ptr<ui::AlertView> errorAlert_;
};
