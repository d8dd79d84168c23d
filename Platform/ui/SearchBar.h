#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/SearchBarDelegate.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"

namespace ui {

// A search field on a tinted bar, with an optional Cancel button at its right end. The field's
// return key asks the delegate to search.
class SearchBar : public View, public TextFieldDelegate {
public:
    static constexpr double kHeight = 44;
    static constexpr double kMargin = 6;
    static constexpr double kCancelWidth = 64;

    SearchBar();
    explicit SearchBar(const gfx::Rect& frame);

    std::string className() const override { return "SearchBar"; }

    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    // Also makes the bar its field's delegate: call it once the bar is held by a shared_ptr.
    void setDelegate(std::weak_ptr<SearchBarDelegate> delegate);
    const std::string& text() const { return textField_->text(); }
    void setText(const std::string& text) { textField_->setText(text); }
    void setPlaceholder(const std::string& placeholder) { textField_->setPlaceholder(placeholder); }
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows);
    const gfx::Color& tintColor() const { return tintColor_; }
    void setTintColor(const gfx::Color& color);
    void setCancelTitle(const std::string& title) { cancelButton_->setTitle(title); }

    const std::shared_ptr<TextField>& textField() const { return textField_; }
    const std::shared_ptr<Button>& cancelButton() const { return cancelButton_; }

    bool resignFirstResponder() override;
    void layoutSubviews() override;
    bool textFieldShouldReturn(TextField& field) override;

private:
    void build();
    void wire();
    void ensureHierarchy();

    std::weak_ptr<SearchBarDelegate> delegate_;
    std::shared_ptr<View> content_;
    std::shared_ptr<TextField> textField_;
    std::shared_ptr<Button> cancelButton_;
    bool showsCancelButton_ = false;
    bool wired_ = false;
    gfx::Color tintColor_;
};

}  // namespace ui
