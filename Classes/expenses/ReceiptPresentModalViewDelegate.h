#pragma once

#include <memory>

#include "ui/ViewController.h"

// Presents a screen for a tab of the receipt screen.
class ReceiptPresentModalViewDelegate {
public:
    virtual ~ReceiptPresentModalViewDelegate() = default;
    virtual void presentModalViewController(const std::shared_ptr<ui::ViewController>& controller) = 0;
};
