/*
 * Runs a one-line text field: its text, focus, side views and drawing. Typed input arrives through
 * insertText and deleteBackward, which take a range from editing_ and hand it to change, where the
 * delegate may refuse before the text is replaced and listeners are told. Gaining or losing focus
 * follows a fixed order around the base class call, with the shared keyboard's transfer flag
 * keeping the keyboard up while focus moves. Layout and drawing share one visibility test that
 * depends on focus, so a focus change asks for both again.
 */
#include "ui/TextField.h"

#include <algorithm>

#include "core/NotificationCenter.h"
#include "core/UTF16.h"
#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"
#include "ui/Keyboard.h"
#include "ui/Style.h"

namespace ui {

namespace {
constexpr double kClearButtonSize = 19;
constexpr const char* kBullet = "\u2022";

// Callers pass a UTF-16 length, so each unit gives one bullet, and the bullet is itself one UTF-16
// unit. An offset into the text is therefore also an offset into its masked form; a character
// stored as a surrogate pair shows as two bullets.
std::string bullets(std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += kBullet;
    return out;
}
}  // namespace

TextField::TextField() {}

TextField::TextField(const gfx::Rect& frame) : TextField() { setFrame(frame); }

void TextField::setText(const std::string& text) {
    editing_.setText(text);
    DisplayState::noteChange();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    DisplayState::noteChange();
}

void TextField::setBorderStyle(TextBorderStyle style) {
    borderStyle_ = style;
    DisplayState::noteChange();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
    clearButtonMode_ = mode;
    DisplayState::noteChange();
}

void TextField::setSecureTextEntry(bool secure) {
    traits_.secureTextEntry = secure;
    DisplayState::noteChange();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
    // The old view must be detached here: once leftView_ is replaced, placeSideView no longer sees
    // it and it would stay in the field. The new view is added by the layout requested below.
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    setNeedsLayout();
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
    leftViewMode_ = mode;
    setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = std::move(view);
    setNeedsLayout();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
    rightViewMode_ = mode;
    setNeedsLayout();
}

void TextField::setSelectedRange(core::Range range) {
    editing_.setSelection(range);
    DisplayState::noteChange();
}

bool TextField::shows(TextFieldViewMode mode) const {
    switch (mode) {
        case TextFieldViewMode::Never: return false;
        case TextFieldViewMode::WhileEditing: return isEditing();
        case TextFieldViewMode::UnlessEditing: return !isEditing();
        case TextFieldViewMode::Always: return true;
    }
    return false;
}

bool TextField::showsClearButton() const { return !text().empty() && shows(clearButtonMode_); }

// Places the button left of the right view when that is showing. In bounds 200 wide starting at 0,
// with a 40-wide right view, its left edge is 200 - kTextInset - 40 - 19 = 141 - kTextInset. A
// hidden button gives the null rectangle.
gfx::Rect TextField::clearButtonRect() const {
    if (!showsClearButton()) return gfx::Rect::null();
    double right = bounds().maxX() - Style::kTextInset;
    if (rightView_ && shows(rightViewMode_)) right -= rightView_->bounds().width();
    return {right - kClearButtonSize, bounds().midY() - kClearButtonSize / 2, kClearButtonSize, kClearButtonSize};
}

gfx::Rect TextField::textRect() const {
    gfx::Rect b = bounds();
    double inset = borderStyle_ == TextBorderStyle::None ? 0 : Style::kTextInset;
    double left = b.x() + inset, right = b.maxX() - inset;
    // A showing side view takes the place of the border inset instead of adding to it.
    if (leftView_ && shows(leftViewMode_)) left = b.x() + leftView_->bounds().width();
    if (rightView_ && shows(rightViewMode_)) right = b.maxX() - rightView_->bounds().width();
    // Replaces the right edge found above, since the button's position already allows for the
    // right view; 4 is the gap between text and button.
    if (showsClearButton()) right = clearButtonRect().x() - 4;
    return {left, b.y(), std::max(0.0, right - left), b.height()};
}

void TextField::placeSideView(const std::shared_ptr<View>& view, TextFieldViewMode mode, bool left) {
    if (!view) return;
    if (!shows(mode)) {
        view->removeFromSuperview();
        return;
    }
    // Layout can run many times, so the view is added only when it is not already a child.
    if (view->superview().get() != this) addSubview(view);
    gfx::Size size = view->bounds().size;
    double x = left ? bounds().x() : bounds().maxX() - size.width;
    view->setFrame(gfx::Rect(x, bounds().midY() - size.height / 2, size.width, size.height));
}

void TextField::layoutSubviews() {
    placeSideView(leftView_, leftViewMode_, true);
    placeSideView(rightView_, rightViewMode_, false);
}

bool TextField::canBecomeFirstResponder() const { return isEnabled() && isUserInteractionEnabled(); }

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // Holds a strong reference for the rest of the call, because delegates and event handlers may
    // drop the last other one.
    auto self = std::static_pointer_cast<TextField>(sharedView());
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textFieldShouldBeginEditing(*this)) return false;
    Keyboard& keyboard = Keyboard::shared();
    // While the flag is set, a field losing focus inside the base call skips hiding the keyboard.
    // The flag must be lowered before the failure return, or later resigns would leave the
    // keyboard up.
    keyboard.setTransferringFocus(true);
    bool became = Control::becomeFirstResponder();
    keyboard.setTransferringFocus(false);
    if (!became) return false;
    // Emptied before did-begin, so the delegate already sees the empty text. No change event or
    // notification goes out for it.
    if (clearsOnBeginEditing_) editing_.setText({});
    keyboard.show(traits_);
    // Locked again because the calls in between may have replaced the delegate.
    if ((delegate = delegate_.lock())) delegate->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(EditingDidBegin);
    core::NotificationCenter::defaultCenter().post(kTextDidBeginEditingNotification, this);
    setNeedsLayout();
    DisplayState::noteChange();
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto self = sharedView();
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textFieldShouldEndEditing(*this)) return false;
    if (!Control::resignFirstResponder()) return false;
    if ((delegate = delegate_.lock())) delegate->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(EditingDidEnd);
    core::NotificationCenter::defaultCenter().post(kTextDidEndEditingNotification, this);
    // Skipped while another input is taking the focus, since that input calls show itself once it
    // has it.
    if (!Keyboard::shared().isTransferringFocus()) Keyboard::shared().hide();
    setNeedsLayout();
    DisplayState::noteChange();
    return true;
}

// Typing and backspace both come through here. The order is to ask, replace, then send the event
// and the notification, so listeners find the new text. A refusal returns before the replacement
// and sends nothing.
void TextField::change(core::Range range, const std::string& replacement) {
    auto self = sharedView();
    if (auto delegate = delegate_.lock();
        delegate && !delegate->textFieldShouldChangeCharactersInRangeReplacementString(*this, range, replacement))
        return;
    editing_.replace(range, replacement);
    DisplayState::noteChange();
    sendActionsForControlEvents(EditingChanged);
    core::NotificationCenter::defaultCenter().post(kTextDidChangeNotification, this);
}

void TextField::insertText(const std::string& text) {
    if (!isEditing()) return;
    // Only a string that is exactly one line break counts as the return key, and it is not
    // inserted. EditingDidEndOnExit goes out if the delegate agrees or there is none; the field
    // does not resign here.
    if (text == "\n" || text == "\r") {
        auto delegate = delegate_.lock();
        if (!delegate || delegate->textFieldShouldReturn(*this)) sendActionsForControlEvents(EditingDidEndOnExit);
        return;
    }
    change(editing_.rangeForInsertion(), text);
}

void TextField::deleteBackward() {
    if (!isEditing()) return;
    core::Range range = editing_.rangeForBackspace();
    if (range.length == 0) return;
    change(range, {});
}

// Asks textFieldShouldClear instead of going through change, so the should-change question is not
// put. It works whether or not the field is editing, and announces a change even if the text was
// already empty.
bool TextField::clear() {
    auto self = sharedView();
    if (auto delegate = delegate_.lock(); delegate && !delegate->textFieldShouldClear(*this)) return false;
    editing_.setText({});
    DisplayState::noteChange();
    sendActionsForControlEvents(EditingChanged);
    core::NotificationCenter::defaultCenter().post(kTextDidChangeNotification, this);
    return true;
}

std::string TextField::displayedText() const {
    return isSecureTextEntry() ? bullets(core::utf16Length(text())) : text();
}

// A width of 0 or less falls back to the current one. The height follows the font but does not go
// below kTextFieldHeight.
gfx::Size TextField::sizeThatFits(gfx::Size size) const {
    return {size.width > 0 ? size.width : bounds().width(), std::max(Style::kTextFieldHeight, font().lineHeight() + 8)};
}

void TextField::touchesEnded(const TouchSet& touches, const Event& event) {
    bool tracking = isTracking();
    Control::touchesEnded(touches, event);
    if (!tracking || touches.empty()) return;
    gfx::Point p = touches.front()->locationInView(this);
    if (!bounds().contains(p)) return;
    // The 6 added on each side makes the 19-unit button a 31-unit target. Outside editing, a tap
    // there begins editing instead of clearing.
    if (isEditing() && clearButtonRect().insetBy(-6, -6).contains(p)) {
        clear();
        return;
    }
    becomeFirstResponder();
}

void TextField::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    switch (borderStyle_) {
        case TextBorderStyle::None: break;
        case TextBorderStyle::Line:
            context.setStrokeColor(gfx::Color::black());
            context.strokeRect(rect.insetBy(0.5, 0.5));
            break;
        case TextBorderStyle::Bezel:
            context.setFillColor(gfx::Color::white());
            context.fillRect(rect);
            context.setStrokeColor(gfx::Color::fromWhite(0.45));
            context.strokeRect(rect.insetBy(0.5, 0.5));
            break;
        case TextBorderStyle::RoundedRect:
            context.setFillColor(gfx::Color::white());
            context.beginPath();
            context.addRoundedRect(rect.insetBy(0.5, 0.5), Style::kCornerRadius);
            context.fillPath();
            context.setStrokeColor(Style::border());
            context.beginPath();
            context.addRoundedRect(rect.insetBy(0.5, 0.5), Style::kCornerRadius);
            context.strokePath();
            break;
    }
    gfx::Rect box = textRect();
    bool placeholder = text().empty();
    std::string shown = placeholder ? placeholder_ : displayedText();
    gfx::TextLayout layout(shown, font());
    layout.setAlignment(textAlignment());
    layout.setLineLimit(1);
    // While editing, the start of a long text is cut so that its end, where typing usually
    // happens, stays visible.
    layout.setLineBreakMode(isEditing() ? gfx::LineBreakMode::TruncateHead : gfx::LineBreakMode::TruncateTail);
    gfx::Size used = layout.measure({box.width(), 0});
    // The line height is the minimum, so an empty field still gives the caret a full-height,
    // centred place.
    double y = box.midY() - std::max(used.height, font().lineHeight()) / 2;
    if (!shown.empty()) {
        gfx::Color colour = placeholder ? Style::placeholder() : textColor();
        if (!isEnabled()) colour = colour.withAlpha(colour.a() * 0.5);
        layout.draw(context, gfx::Rect(box.x(), y, box.width(), used.height), colour);
    }
    if (isEditing()) {
        // The caret after the text before the selection.
        std::string before = core::substring(shown, {0, placeholder ? 0 : editing_.selection().location});
        if (isSecureTextEntry() && !placeholder) before = bullets(core::utf16Length(before));
        double width = before.empty() ? 0 : gfx::TextLayout(before, font()).measure({0, 0}).width;
        // Right-aligned text starts at box.maxX() - used.width and centred text at box.midX() -
        // used.width / 2; the caret lies width further on. With maxX 200, a used width of 50 and
        // 20 before the caret, the right-aligned caret is at 170.
        double x = textAlignment() == gfx::TextAlignment::Left ? box.x() + std::min(width, box.width())
                   : textAlignment() == gfx::TextAlignment::Right ? box.maxX() - used.width + width
                                                               : box.midX() - used.width / 2 + width;
        // The placeholder is not typed text, so the caret ignores its width and goes to the
        // aligned edge or the centre.
        if (placeholder) x = textAlignment() == gfx::TextAlignment::Left ? box.x() : textAlignment() == gfx::TextAlignment::Right ? box.maxX() : box.midX();
        context.setFillColor(Style::tint());
        context.fillRect(gfx::Rect(std::min(x, box.maxX() - 2), y, 2, font().lineHeight()));
    }
    if (showsClearButton()) {
        gfx::Rect c = clearButtonRect();
        context.setFillColor(gfx::Color::fromWhite(0.7));
        context.fillEllipse(c);
        context.setStrokeColor(gfx::Color::white());
        context.setLineWidth(1.5);
        context.beginPath();
        context.moveTo({c.x() + 6, c.y() + 6});
        context.lineTo({c.maxX() - 6, c.maxY() - 6});
        context.moveTo({c.maxX() - 6, c.y() + 6});
        context.lineTo({c.x() + 6, c.maxY() - 6});
        context.strokePath();
    }
}

void TextField::textStyleDidChange(TextStyleChange) { DisplayState::noteChange(); }

// Uses the public setters where they exist, so a loaded interface asks for the same redraws as
// code does. Names that match nothing here pass to Control.
core::Result<void> TextField::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    // Numbers are clamped so the cast lands on a declared enumerator: for borderStyle, 7 becomes 3
    // (RoundedRect) and -1 becomes 0 (None).
    auto enumeration = [&](int max, auto set) {
        return V::apply(V::integer(value), name, [&](auto n) { set(static_cast<int>(std::clamp<std::int64_t>(n, 0, max))); });
    };
    if (name == "text") return V::apply(V::string(value), name, [&](auto t) { setText(t); });
    if (name == "placeholder") return V::apply(V::string(value), name, [&](auto t) { setPlaceholder(t); });
    if (auto styled = setTextStyleProperty(name, value)) return std::move(*styled);
    if (name == "secureTextEntry") return V::apply(V::boolean(value), name, [&](auto b) { setSecureTextEntry(b); });
    if (name == "clearsOnBeginEditing")
        return V::apply(V::boolean(value), name, [&](auto b) { setClearsOnBeginEditing(b); });
    if (name == "borderStyle") return enumeration(3, [&](int n) { setBorderStyle(static_cast<TextBorderStyle>(n)); });
    if (name == "clearButtonMode")
        return enumeration(3, [&](int n) { setClearButtonMode(static_cast<TextFieldViewMode>(n)); });
    if (name == "keyboardType") return enumeration(8, [&](int n) { setKeyboardType(static_cast<KeyboardType>(n)); });
    if (name == "returnKeyType") return enumeration(10, [&](int n) { setReturnKeyType(static_cast<ReturnKeyType>(n)); });
    if (name == "autocapitalizationType")
        return enumeration(3, [&](int n) { traits_.autocapitalizationType = static_cast<AutocapitalizationType>(n); });
    if (name == "autocorrectionType")
        return enumeration(2, [&](int n) { traits_.autocorrectionType = static_cast<AutocorrectionType>(n); });
    return Control::setProperty(name, value);
}

}  // namespace ui
