#pragma once

#include <memory>
#include <string>

#include "ui/AlertViewDelegate.h"

// The alerts of the SMS and mail senders: a localized title and message and the one button
// "CommonOkKey".
class BizMessageAlert {
public:
    static void show(const std::string& titleKey, const std::string& messageKey,
                     const std::shared_ptr<ui::AlertViewDelegate>& delegate);
};
