#pragma once

#include <memory>

#include "shell/AIBaseNavigationController.h"
#include "ui/ViewController.h"

// Pushes a screen onto the navigation stack of `from`, animated; a base navigation controller
// first gives the screen its navigation path.
inline void pushReceiptScreen(const ui::ViewController& from, const std::shared_ptr<ui::ViewController>& screen) {
    auto navigation = from.navigationController();
    if (!navigation) return;
    if (auto base = std::dynamic_pointer_cast<AIBaseNavigationController>(navigation)) base->pushViewController(screen, true);
    else navigation->pushViewController(screen, true);
}
