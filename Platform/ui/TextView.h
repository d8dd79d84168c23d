/*
 * Declares an editable text area that is a scroll view with shared text styling. Edits go through
 * the private change method, which lets the delegate refuse them, while setText and
 * setSelectedRange do not ask. The text and selection live in editing_, and the content size
 * computed from the text tells the scroll view how far it can scroll.
 */
#pragma once

#include <memory>
#include <string>

#include "gfx/Font.h"
#include "gfx/TextLayout.h"
#include "ui/TextStyled.h"
#include "ui/ScrollView.h"
#include "ui/TextEditing.h"
#include "ui/TextInputTraits.h"
#include "ui/TextViewDelegate.h"

namespace ui {

// A scrolling, wrapping, multi-line text input. Editing works as in a text field (the same
// keyboard order and UTF-16 ranges); a return key inserts a line break, through the delegate.
// Its content size is the laid-out text's height.
class TextView : public ScrollView, public TextStyled {
public:
    static constexpr const char* kTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
    static constexpr const char* kTextDidChangeNotification = "UITextViewTextDidChangeNotification";
    static constexpr const char* kTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";
    // Space on all four sides, so it counts twice in each direction: a width of 320 leaves 304 for
    // the text.
    static constexpr double kTextInset = 8;

    TextView();
    explicit TextView(const gfx::Rect& frame);

    std::string className() const override { return "TextView"; }

    const std::string& text() const { return editing_.text(); }
    void setText(const std::string& text);
    bool isEditable() const { return editable_; }
    // Takes effect through canBecomeFirstResponder, when focus is next asked for.
    void setEditable(bool editable) { editable_ = editable; }
    const core::Range& selectedRange() const { return editing_.selection(); }
    void setSelectedRange(core::Range range);
    TextInputTraits& traits() { return traits_; }
    const TextInputTraits& traits() const { return traits_; }

    // Null once the delegate is gone, since only a weak reference is kept.
    std::shared_ptr<TextViewDelegate> textViewDelegate() const { return textDelegate_.lock(); }
    // Also the scroll view's delegate.
    void setTextViewDelegate(const std::shared_ptr<TextViewDelegate>& delegate);

    bool isEditing() const { return isFirstResponder(); }
    bool canBecomeFirstResponder() const override { return editable_ && isUserInteractionEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    std::string displayedText() const override { return text(); }
    void layoutSubviews() override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    gfx::TextLayout layout() const;
    void textStyleDidChange(TextStyleChange change) override;
    // Must follow a change to the text, the font or the width; it also notes the display change,
    // so callers need not.
    void updateContentSize();
    void change(core::Range range, const std::string& replacement);

    TextEditing editing_;
    bool editable_ = true;
    TextInputTraits traits_;
    std::weak_ptr<TextViewDelegate> textDelegate_;
};

}  // namespace ui
