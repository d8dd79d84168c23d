#pragma once

#include "ui/Button.h"

class UIButtonRM {
public:
    // The normal-state title looked up as a key and replaced by its localized text.
    static void RMLocalize(ui::Button& button);
};
