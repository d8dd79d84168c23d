/*
 * Implements a wrapping text editor on top of a scroll view. Typed input becomes a range in
 * editing_ and passes through change, which asks the delegate, replaces the text, resizes the
 * content and then tells listeners. Text, font and width all affect wrapping, so a change to one
 * of them leads to updateContentSize. Focus follows a fixed order around the base class call, with
 * the shared keyboard's transfer flag keeping the keyboard up while it moves.
 */
#include "ui/TextView.h"

#include "core/NotificationCenter.h"
#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"
#include "ui/Keyboard.h"

namespace ui {

TextView::TextView() {
    setBackgroundColor(gfx::Color::white());
    setAlwaysBounceVertical(true);
}

TextView::TextView(const gfx::Rect& frame) : TextView() {
    setFrame(frame);
    updateContentSize();
}

// Built anew for each measuring and drawing, so it cannot go stale but costs a new layout each
// time.
gfx::TextLayout TextView::layout() const {
    gfx::TextLayout text(editing_.text(), font());
    text.setAlignment(textAlignment());
    text.setLineBreakMode(gfx::LineBreakMode::WordWrap);
    return text;
}

void TextView::updateContentSize() {
    double width = std::max(1.0, bounds().width() - 2 * kTextInset);
    // Empty text still counts as one line. In bounds 320 wide the text wraps at 304, and a text
    // height of 40 gives a content size of 320 by 56.
    double height = editing_.text().empty() ? font().lineHeight() : layout().measure({width, 0}).height;
    setContentSize({bounds().width(), height + 2 * kTextInset});
    DisplayState::noteChange();
}

void TextView::setText(const std::string& text) {
    editing_.setText(text);
    updateContentSize();
}

void TextView::setSelectedRange(core::Range range) {
    editing_.setSelection(range);
    if (auto delegate = textDelegate_.lock()) delegate->textViewDidChangeSelection(*this);
}

// One object serves both roles: textDelegate_ receives the editing calls, and the base class gets
// it as the scrolling delegate.
void TextView::setTextViewDelegate(const std::shared_ptr<TextViewDelegate>& delegate) {
    textDelegate_ = delegate;
    setDelegate(delegate);
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto self = sharedView();
    auto delegate = textDelegate_.lock();
    if (delegate && !delegate->textViewShouldBeginEditing(*this)) return false;
    Keyboard& keyboard = Keyboard::shared();
    // An input that loses the focus during the base call sees this flag and leaves the keyboard
    // up.
    keyboard.setTransferringFocus(true);
    bool became = ScrollView::becomeFirstResponder();
    keyboard.setTransferringFocus(false);
    if (!became) return false;
    keyboard.show(traits_);
    if ((delegate = textDelegate_.lock())) delegate->textViewDidBeginEditing(*this);
    core::NotificationCenter::defaultCenter().post(kTextDidBeginEditingNotification, this);
    DisplayState::noteChange();
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto self = sharedView();
    auto delegate = textDelegate_.lock();
    if (delegate && !delegate->textViewShouldEndEditing(*this)) return false;
    if (!ScrollView::resignFirstResponder()) return false;
    if ((delegate = textDelegate_.lock())) delegate->textViewDidEndEditing(*this);
    core::NotificationCenter::defaultCenter().post(kTextDidEndEditingNotification, this);
    if (!Keyboard::shared().isTransferringFocus()) Keyboard::shared().hide();
    DisplayState::noteChange();
    return true;
}

void TextView::change(core::Range range, const std::string& replacement) {
    auto self = sharedView();
    if (auto delegate = textDelegate_.lock();
        delegate && !delegate->textViewShouldChangeTextInRangeReplacementText(*this, range, replacement))
        return;
    editing_.replace(range, replacement);
    // Done before the listeners are told, so they find the new content size.
    updateContentSize();
    if (auto delegate = textDelegate_.lock()) delegate->textViewDidChange(*this);
    core::NotificationCenter::defaultCenter().post(kTextDidChangeNotification, this);
}

void TextView::insertText(const std::string& text) {
    if (!isEditing()) return;
    // A carriage return becomes a line feed before the delegate sees it, but only when it is the
    // whole string.
    change(editing_.rangeForInsertion(), text == "\r" ? "\n" : text);
}

void TextView::deleteBackward() {
    if (!isEditing()) return;
    core::Range range = editing_.rangeForBackspace();
    if (range.length > 0) change(range, {});
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // Wrapping depends on the width and not the height, so a change of height alone needs no new
    // measuring.
    if (contentSize().width != bounds().width()) updateContentSize();
}

void TextView::touchesEnded(const TouchSet& touches, const Event& event) {
    if (!touches.empty() && bounds().contains(touches.front()->locationInView(this))) {
        becomeFirstResponder();
        return;
    }
    ScrollView::touchesEnded(touches, event);
}

void TextView::drawRect(gfx::Context& context, const gfx::Rect&) {
    // The width matches the one in updateContentSize, including its minimum of 1; otherwise the
    // drawn lines could wrap differently from the measured ones.
    gfx::Rect box(kTextInset, kTextInset, std::max(1.0, bounds().width() - 2 * kTextInset),
                  std::max(0.0, contentSize().height - 2 * kTextInset));
    layout().draw(context, box, textColor());
}

void TextView::textStyleDidChange(TextStyleChange change) {
    // Colour and alignment leave the text's height unchanged, so a redraw is enough for them.
    if (change == TextStyleChange::Font) {
        updateContentSize();
    } else {
        DisplayState::noteChange();
    }
}

core::Result<void> TextView::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "text") return V::apply(V::string(value), name, [&](auto t) { setText(t); });
    if (auto styled = setTextStyleProperty(name, value)) return std::move(*styled);
    if (name == "editable") return V::apply(V::boolean(value), name, [&](auto b) { setEditable(b); });
    return ScrollView::setProperty(name, value);
}

}  // namespace ui
