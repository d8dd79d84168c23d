#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gfx/Font.h"
#include "gfx/TextLayout.h"
#include "ui/TextStyled.h"
#include "ui/Control.h"
#include "ui/TextEditing.h"
#include "ui/TextFieldDelegate.h"
#include "ui/TextInputTraits.h"

namespace ui {

enum class TextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
enum class TextFieldViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

// A one-line text input. A tap makes it first responder; typed text (insertText, deleteBackward,
// a "\n" for the return key) goes through the delegate as a UTF-16 range and a replacement.
//
// Order when it begins editing: should begin, the keyboard's will show, did begin, the
// editing-did-begin event; when it ends: should end, did end, the editing-did-end event, the
// keyboard's will hide. When the focus moves from field A to field B: B should begin, A should
// end, A did end, will show (again), B did begin.
class TextField : public Control, public TextStyled {
public:
    static constexpr const char* kTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
    static constexpr const char* kTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
    static constexpr const char* kTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

    TextField();
    explicit TextField(const gfx::Rect& frame);

    std::string className() const override { return "TextField"; }

    const std::string& text() const { return editing_.text(); }
    // Sets the text without asking the delegate; the caret goes to the end.
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool on) { clearsOnBeginEditing_ = on; }

    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

    TextInputTraits& traits() { return traits_; }
    const TextInputTraits& traits() const { return traits_; }
    KeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(KeyboardType type) { traits_.keyboardType = type; }
    ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { traits_.returnKeyType = type; }
    bool isSecureTextEntry() const { return traits_.secureTextEntry; }
    void setSecureTextEntry(bool secure);

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return isFirstResponder(); }
    const core::Range& selectedRange() const { return editing_.selection(); }
    void setSelectedRange(core::Range range);
    // Asks the delegate, then empties the text.
    bool clear();

    // Where the text, the clear button and the side views go, in the bounds.
    gfx::Rect textRect() const;
    gfx::Rect clearButtonRect() const;
    bool showsClearButton() const;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    std::string displayedText() const override;
    gfx::Size sizeThatFits(gfx::Size size) const override;
    void layoutSubviews() override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    void textStyleDidChange(TextStyleChange change) override;
    bool shows(TextFieldViewMode mode) const;
    void change(core::Range range, const std::string& replacement);
    void placeSideView(const std::shared_ptr<View>& view, TextFieldViewMode mode, bool left);

    TextEditing editing_;
    std::string placeholder_;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    bool clearsOnBeginEditing_ = false;
    std::shared_ptr<View> leftView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> rightView_;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> inputAccessoryView_;
    TextInputTraits traits_;
    std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace ui
