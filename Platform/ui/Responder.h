#pragma once

#include <memory>
#include <string>

#include "ui/Event.h"
#include "ui/InterfaceObject.h"

namespace ui {

// An object in the responder chain: touches it does not handle go to its next responder
// (a view's controller or superview, a controller's view's superview, the window, the
// application). One responder at a time is the first responder and receives typed text.
class Responder : public InterfaceObject {
public:
    // Views and controllers live on the main thread: making one elsewhere stops in an assertion.
    Responder();

    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // False when this responder cannot become first, or the current one will not resign.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static std::shared_ptr<Responder> firstResponder();

    // Each passes the touches to the next responder unless overridden.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);

    // Keyboard input for the first responder.
    virtual void insertText(const std::string&) {}
    virtual void deleteBackward() {}

    // Forgets the first responder (between tests).
    static void resetFirstResponder();

protected:
    std::shared_ptr<Responder> sharedResponder() const;
};

}  // namespace ui
