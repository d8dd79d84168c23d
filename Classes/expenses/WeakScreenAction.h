#pragma once

#include <functional>
#include <memory>

#include "core/Object.h"
#include "ui/InterfaceObject.h"

// A callable for a bar button that runs an action of the screen for as long as the screen lives.
template <class Screen>
std::function<void()> weakScreenAction(Screen& screen, void (Screen::*method)(ui::InterfaceObject&)) {
    std::weak_ptr<core::Object> weak = screen.weak_from_this();
    return [weak, method] {
        auto strong = weak.lock();
        if (auto* self = dynamic_cast<Screen*>(strong.get())) (self->*method)(*self);
    };
}
