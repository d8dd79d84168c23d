#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gfx/Point.h"
#include "ui/Event.h"
#include "ui/InterfaceObject.h"

namespace ui {

class View;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Watches the touches of its view (and the view's subviews) before the view gets them. When it
// recognizes its gesture it calls its actions and, by default, cancels the touches in the view.
class GestureRecognizer : public InterfaceObject {
public:
    using Handler = std::function<void(GestureRecognizer&)>;

    std::string className() const override { return "GestureRecognizer"; }

    void addTarget(Handler handler) { handlers_.push_back(std::move(handler)); }
    bool sendsEvent(const std::string& event) const override { return event == "action"; }
    bool connectAction(const std::string& event, Action action) override;

    GestureState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }

    std::shared_ptr<View> view() const { return view_.lock(); }
    void setView(const std::shared_ptr<View>& view) { view_ = view; }
    // Where the gesture is, in the coordinates of `view` (window coordinates for nullptr).
    gfx::Point locationInView(const View* view) const;

    // Fed by the window.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);
    // Back to Possible after a gesture ended or failed.
    virtual void reset();

    bool isActive() const;
    bool hasRecognized() const { return state_ == GestureState::Began || state_ == GestureState::Changed || state_ == GestureState::Ended; }

protected:
    // Moves to a state; Began, Changed, Ended and Cancelled call the actions.
    void setState(GestureState state);
    std::shared_ptr<Touch> touch_;

private:
    std::vector<Handler> handlers_;
    std::weak_ptr<View> view_;
    GestureState state_ = GestureState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
};

}  // namespace ui
