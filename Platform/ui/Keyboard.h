#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Value.h"
#include "gfx/Rect.h"
#include "ui/TextInputTraits.h"

namespace ui {

// The synthetic on-screen keyboard: 216 points high along the bottom of the screen. Text
// inputs show it when they begin editing and hide it when editing ends; it posts the keyboard
// notifications with its begin and end frames (screen coordinates) and animation duration.
// Will show and will hide are posted at once, did show and did hide once the slide is over.
// A focus move between inputs posts will show again, without a hide.
class Keyboard {
public:
    static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* kDidShowNotification = "UIKeyboardDidShowNotification";
    static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* kDidHideNotification = "UIKeyboardDidHideNotification";
    static constexpr const char* kFrameBeginKey = "UIKeyboardFrameBeginUserInfoKey";
    static constexpr const char* kFrameEndKey = "UIKeyboardFrameEndUserInfoKey";
    static constexpr const char* kAnimationDurationKey = "UIKeyboardAnimationDurationUserInfoKey";
    static constexpr const char* kAnimationCurveKey = "UIKeyboardAnimationCurveUserInfoKey";

    static Keyboard& shared();

    bool isVisible() const { return visible_; }
    // On screen while visible; just below the screen otherwise.
    gfx::Rect frame() const;
    gfx::Rect shownFrame() const;
    gfx::Rect hiddenFrame() const;
    // The settings of the input it serves.
    const TextInputTraits& traits() const { return traits_; }

    void show(const TextInputTraits& traits);
    void hide();

    // Set by an input while it takes the focus from another, so that the other does not hide it.
    bool isTransferringFocus() const { return transferring_; }
    void setTransferringFocus(bool on) { transferring_ = on; }

    // A frame in a notification's user info.
    static std::optional<gfx::Rect> rectFromUserInfo(const core::Value::Dictionary& userInfo, const std::string& key);
    static core::Value valueFromRect(const gfx::Rect& rect);

    // Hidden, without notifications (between tests).
    void reset();

private:
    void post(const char* name, const gfx::Rect& begin, const gfx::Rect& end);

    bool visible_ = false;
    bool transferring_ = false;
    TextInputTraits traits_;
    std::uint64_t generation_ = 0;
};

}  // namespace ui
