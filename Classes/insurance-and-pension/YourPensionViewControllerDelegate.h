#pragma once

#include "ui/InterfaceObject.h"

// Told when the user closes the calculator screen.
class YourPensionViewControllerDelegate {
public:
    virtual ~YourPensionViewControllerDelegate() = default;
    virtual void closePension(ui::InterfaceObject& sender) = 0;
};
