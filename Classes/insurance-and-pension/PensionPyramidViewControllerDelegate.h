#pragma once

#include <memory>

#include "ui/InterfaceObject.h"
#include "ui/ViewController.h"

// What the pyramid tab asks of the applet that shows it.
class PensionPyramidViewControllerDelegate {
public:
    virtual ~PensionPyramidViewControllerDelegate() = default;
    virtual void closePension(ui::InterfaceObject& sender) = 0;
    virtual void pushViewController(const std::shared_ptr<ui::ViewController>& screen) = 0;
    virtual void popViewController() = 0;
};
