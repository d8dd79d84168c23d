/*
 * Lays a text field and a Cancel button on a tinted strip and passes the return key and the Cancel
 * tap to a weakly held delegate. Construction builds the children inside a content view, but
 * attaching that view and the callbacks needs the bar's own shared pointer, so both wait until
 * later. Setting the delegate, toggling the Cancel button and layout each try to attach the
 * content; only setting the delegate hooks up the callbacks.
 */
#include "ui/SearchBar.h"

namespace ui {

SearchBar::SearchBar() : SearchBar(gfx::Rect(0, 0, 320, kHeight)) {}

SearchBar::SearchBar(const gfx::Rect& frame) : View(frame) { build(); }

void SearchBar::build() {
    textField_ = std::make_shared<TextField>();
    textField_->setBorderStyle(TextBorderStyle::RoundedRect);
    textField_->setReturnKeyType(ReturnKeyType::Search);
    textField_->setBackgroundColor(gfx::Color::fromWhite(1, 1));
    cancelButton_ = std::make_shared<Button>();
    cancelButton_->setTitle("Cancel");
    cancelButton_->setHidden(true);
    content_ = std::make_shared<View>(bounds());
    content_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    content_->addSubview(textField_);
    content_->addSubview(cancelButton_);
    setTintColor(gfx::Color::fromWhite(0.6, 1));
}

void SearchBar::setDelegate(std::weak_ptr<SearchBarDelegate> delegate) {
    delegate_ = std::move(delegate);
    wire();
}

void SearchBar::ensureHierarchy() {
    // The bar must be owned before it can hold subviews, so its content joins it on first use.
    if (content_->superview().get() != this && sharedView()) insertSubview(content_, 0);
}

// Hooks up the callbacks once. While the bar has no shared owner it returns with wired_ still
// false, so a later setDelegate can try again.
void SearchBar::wire() {
    ensureHierarchy();
    if (wired_) return;
    auto self = std::dynamic_pointer_cast<SearchBar>(sharedView());
    if (!self) return;
    textField_->setDelegate(std::static_pointer_cast<TextFieldDelegate>(self));
    // The bar owns the button, so a strong capture here would form a cycle and keep the bar alive.
    std::weak_ptr<SearchBar> weak = self;
    cancelButton_->addAction(TouchUpInside, [weak](Control&) {
        if (auto bar = weak.lock())
            if (auto delegate = bar->delegate()) delegate->searchBarCancelButtonClicked(*bar);
    });
    wired_ = true;
}

void SearchBar::setShowsCancelButton(bool shows) {
    showsCancelButton_ = shows;
    cancelButton_->setHidden(!shows);
    ensureHierarchy();
    setNeedsLayout();
}

void SearchBar::setTintColor(const gfx::Color& color) {
    tintColor_ = color;
    setBackgroundColor(color);
}

bool SearchBar::resignFirstResponder() {
    textField_->resignFirstResponder();
    return View::resignFirstResponder();
}

void SearchBar::layoutSubviews() {
    ensureHierarchy();
    content_->setFrame(bounds());
    const gfx::Rect bounds = this->bounds();
    // At width 320 with Cancel shown, 70 is set aside: the field spans 6 to 244 and the button 250
    // to 314.
    const double cancel = showsCancelButton_ ? kCancelWidth + kMargin : 0;
    textField_->setFrame(gfx::Rect(kMargin, 7, bounds.width() - 2 * kMargin - cancel, 30));
    cancelButton_->setFrame(gfx::Rect(bounds.width() - kMargin - kCancelWidth, 7, kCancelWidth, 30));
}

bool SearchBar::textFieldShouldReturn(TextField&) {
    if (auto delegate = delegate_.lock()) delegate->searchBarSearchButtonClicked(*this);
    return false;
}

}  // namespace ui
