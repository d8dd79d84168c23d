/*
 * Searches the view tree, downwards for the first responder and upwards for a controller.
 */
#include "VuzoRed/UIViewFindFirstResponder.h"

std::shared_ptr<ui::View> UIViewFindFirstResponder::findFirstResonder(const std::shared_ptr<ui::View>& view) {
    if (!view) return nullptr;
    if (view->isFirstResponder()) return view;
    for (const auto& subview : view->subviews()) {
        if (auto found = findFirstResonder(subview)) return found;
    }
    return nullptr;
}

std::shared_ptr<ui::ViewController> UIViewFindFirstResponder::viewController(const ui::View& view) {
    // The search starts at the superview, so a controller that is the next responder of the view
    // itself is not considered.
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        if (auto controller = std::dynamic_pointer_cast<ui::ViewController>(ancestor->nextResponder())) return controller;
    }
    return nullptr;
}
