#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ui/View.h"

namespace ui {

class GestureRecognizer;
class ViewController;

// The root of a view tree on screen: holds the root view controller's view, becomes the key
// window, and delivers touches: to the gesture recognizers of the touched view and its
// ancestors first, then to the view through the responder chain.
class Window : public View {
public:
    // The main screen's bounds.
    Window();
    explicit Window(const gfx::Rect& frame);

    std::string className() const override { return "Window"; }

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    // Shows the controller's view in the application frame; it appears when the window is visible.
    void setRootViewController(const std::shared_ptr<ViewController>& controller);
    // Puts the root controller's view in the application frame again (the status bar came or went).
    void placeRootView();
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // A touch of the one finger the host has (the mouse), in window coordinates.
    void sendTouch(TouchPhase phase, gfx::Point location);
    // Told by a recognizer that it recognized its gesture.
    void gestureRecognized(GestureRecognizer& recognizer);

    std::shared_ptr<Responder> nextResponder() const override;

private:
    struct Sequence {
        std::shared_ptr<Touch> touch;
        std::shared_ptr<View> view;
        std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
        bool viewCancelled = false;
    };

    void deliver(TouchPhase phase);

    std::shared_ptr<ViewController> root_;
    std::optional<Sequence> sequence_;
    core::TimeInterval lastTapTime_ = -1;
    gfx::Point lastTapPoint_;
    int lastTapCount_ = 0;
};

}  // namespace ui
