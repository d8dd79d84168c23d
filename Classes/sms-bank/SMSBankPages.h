#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "sms-bank/AISMSBankBaseWallCellDelegate.h"
#include "ui/View.h"
#include "ui/ViewController.h"

// The six pages the SMS-bank hosts show side by side, and what both hosts do for them.
class SMSBankPages {
public:
    static constexpr std::size_t kPageCount = 6;
    static const std::array<const char*, kPageCount>& pageClasses();

    // The page of the index: a form card for the host, or a text page's view (its screen
    // kept in `screens`). nullptr for an index out of range.
    static std::shared_ptr<ui::View> makePage(std::size_t index, const std::shared_ptr<AISMSBankBaseWallCellDelegate>& host,
                                              std::vector<std::shared_ptr<ui::ViewController>>& screens);

    // Hands the command to the SMS sender, addressed to the bank's short number alone.
    static void sendToBank(const std::string& message, const std::shared_ptr<ui::ViewController>& presenter,
                           bool holdsSecret);
    static std::string bankShortNumber();
};
