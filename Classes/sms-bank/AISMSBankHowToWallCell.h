#pragma once

#include "sms-bank/AISMSBankTextPageViewController.h"

// The How-to page: how to swipe between the forms.
class AISMSBankHowToWallCell : public AISMSBankTextPageViewController {
public:
    AISMSBankHowToWallCell() : AISMSBankTextPageViewController("AISMSBankHowToWallCell", "SMSBankHowToSwipeTitleKey", "SMSBankHowToSwipeContentKey") {}
    std::string className() const override { return "AISMSBankHowToWallCell"; }
};
