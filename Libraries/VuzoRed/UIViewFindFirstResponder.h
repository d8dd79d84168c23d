#pragma once

#include <memory>

#include "ui/View.h"
#include "ui/ViewController.h"

class UIViewFindFirstResponder {
public:
    // The view when it is the first responder, else the first one found depth-first among
    // its subviews in order; nullptr when none.
    static std::shared_ptr<ui::View> findFirstResonder(const std::shared_ptr<ui::View>& view);
    // Going up from the view's superview, the controller of the first view that has one.
    static std::shared_ptr<ui::ViewController> viewController(const ui::View& view);
};
