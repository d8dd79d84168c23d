#pragma once

#include <memory>
#include <string>

class AISMSBankBaseWallCell;
namespace ui {
class ViewController;
}

// The host of the SMS form cards: sends their commands to the bank and presents their screens.
class AISMSBankBaseWallCellDelegate {
public:
    virtual ~AISMSBankBaseWallCellDelegate() = default;
    virtual void smsBankBaseWallCellDidWantToSendMessage(AISMSBankBaseWallCell& cell, const std::string& message,
                                                        bool holdsSecret) = 0;
    virtual void smsBankBaseWallCellDidWantToPresentViewController(AISMSBankBaseWallCell& cell,
                                                                  const std::shared_ptr<ui::ViewController>& screen) = 0;
};
