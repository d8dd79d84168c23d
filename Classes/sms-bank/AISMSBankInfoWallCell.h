/*
 * Hands a page name and two text keys to the base class, and adds nothing else but the class name.
 */
#pragma once

#include "sms-bank/AISMSBankTextPageViewController.h"

// The Information page: the bank's text notifications.
class AISMSBankInfoWallCell : public AISMSBankTextPageViewController {
public:
    AISMSBankInfoWallCell() : AISMSBankTextPageViewController("AISMSBankInfoWallCell", "SMSBankTextNotificationsTitleKey", "SMSBankTextNotificationsContentKey") {}
    std::string className() const override { return "AISMSBankInfoWallCell"; }
};
