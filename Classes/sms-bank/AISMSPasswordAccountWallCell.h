#pragma once

#include <optional>
#include <string>

#include "sms-bank/AISMSBankBaseWallCell.h"
#include "ui/AlertView.h"

// The Baltic password forms: an account and a password that go into one "LZ" command. The
// password is never stored; the field is emptied once the command is handed on.
class AISMSPasswordAccountWallCell : public AISMSBankBaseWallCell {
public:
    std::string className() const override { return "AISMSPasswordAccountWallCell"; }

    virtual int wallCellType() const { return -1; }
    virtual std::optional<std::string> smsBankOperationCode() const { return std::nullopt; }
    virtual std::optional<std::string> wallTitleTextKey() const { return std::nullopt; }
    virtual std::optional<std::string> footerButtonTextKey() const { return std::nullopt; }
    virtual std::optional<std::string> trackingSubPath() const { return std::nullopt; }
    virtual std::optional<std::string> trackingPageName() const { return std::nullopt; }
    std::string trackingPath() const;

    void organizeCellAfterNibLoad() override;
    std::shared_ptr<store::FetchedResultsController> fetchedResultsControllerForWallCell() override;
    // The command, or none (after the alert) without a password.
    std::optional<std::string> buildMessage();
    void didPressFooterButton(ui::InterfaceObject& sender) override;

    const std::shared_ptr<ui::AlertView>& errorAlert() const { return errorAlert_; }

private:
    std::shared_ptr<ui::AlertView> errorAlert_;
};
