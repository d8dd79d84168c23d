/*
 * Keeps the state of one shared keyboard and announces its changes; it draws nothing itself.
 * show() and hide() flip visible_, take a new generation_, post the "will" notification and
 * schedule the "did" one. The delayed callback compares its generation with the current one, so a
 * change overtaken by a later one never reports that it finished.
 */
#include "ui/Keyboard.h"

#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "ui/DisplayState.h"
#include "ui/Screen.h"
#include "ui/Style.h"

namespace ui {

Keyboard& Keyboard::shared() {
    static Keyboard keyboard;
    return keyboard;
}

// On a screen 480 points high, a 216-point keyboard has its top at 264 when shown and at 480 when
// hidden.
gfx::Rect Keyboard::shownFrame() const {
    gfx::Rect screen = Screen::main().bounds();
    return {0, screen.height() - Style::kKeyboardHeight, screen.width(), Style::kKeyboardHeight};
}

gfx::Rect Keyboard::hiddenFrame() const {
    gfx::Rect screen = Screen::main().bounds();
    return {0, screen.height(), screen.width(), Style::kKeyboardHeight};
}

gfx::Rect Keyboard::frame() const { return visible_ ? shownFrame() : hiddenFrame(); }

void Keyboard::show(const TextInputTraits& traits) {
    traits_ = traits;
    // Read before visible_ changes, or the slide would seem to start where it ends. If the
    // keyboard is already up, begin and end are equal.
    gfx::Rect begin = visible_ ? shownFrame() : hiddenFrame();
    visible_ = true;
    DisplayState::noteChange();
    // Taken before posting, so an observer that calls show() or hide() during the post also
    // cancels this call's "did" notification. For example, show() takes 1 and a quick hide() takes
    // 2; the show callback then finds 2 and stays silent.
    std::uint64_t generation = ++generation_;
    post(kWillShowNotification, begin, shownFrame());
    core::dispatchMainAfter(Style::kKeyboardAnimationDuration, [this, generation, begin] {
        if (generation == generation_ && visible_) post(kDidShowNotification, begin, shownFrame());
    });
}

void Keyboard::hide() {
    // A repeated hide() leaves generation_ alone, so the pending "did hide" is still posted.
    if (!visible_) return;
    visible_ = false;
    DisplayState::noteChange();
    std::uint64_t generation = ++generation_;
    post(kWillHideNotification, shownFrame(), hiddenFrame());
    core::dispatchMainAfter(Style::kKeyboardAnimationDuration, [this, generation] {
        if (generation == generation_ && !visible_) post(kDidHideNotification, shownFrame(), hiddenFrame());
    });
}

void Keyboard::post(const char* name, const gfx::Rect& begin, const gfx::Rect& end) {
    core::Value::Dictionary info;
    info[kFrameBeginKey] = valueFromRect(begin);
    info[kFrameEndKey] = valueFromRect(end);
    info[kAnimationDurationKey] = core::Value(Style::kKeyboardAnimationDuration);
    info[kAnimationCurveKey] = core::Value(0);
    core::NotificationCenter::defaultCenter().post(name, nullptr, std::move(info));
}

core::Value Keyboard::valueFromRect(const gfx::Rect& rect) {
    core::Value::Dictionary d;
    d["x"] = core::Value(rect.x());
    d["y"] = core::Value(rect.y());
    d["width"] = core::Value(rect.width());
    d["height"] = core::Value(rect.height());
    return core::Value(std::move(d));
}

// Reads back what valueFromRect() stores; a missing entry or any missing side gives nullopt.
std::optional<gfx::Rect> Keyboard::rectFromUserInfo(const core::Value::Dictionary& userInfo, const std::string& key) {
    auto it = userInfo.find(key);
    if (it == userInfo.end()) return std::nullopt;
    auto number = [&](const char* name) -> std::optional<double> {
        const auto* v = it->second.find(name);
        return v ? v->asDouble() : std::nullopt;
    };
    auto x = number("x"), y = number("y"), w = number("width"), h = number("height");
    if (!x || !y || !w || !h) return std::nullopt;
    return gfx::Rect(*x, *y, *w, *h);
}

void Keyboard::reset() {
    visible_ = false;
    transferring_ = false;
    traits_ = {};
    // Counted up, not set back to 0: a callback still pending from before the reset could
    // otherwise match a later generation.
    ++generation_;
}

}  // namespace ui
