/*
 * Builds a centred alert with optional text fields and buttons, and takes it from show() to
 * finishDismissal(). measure() supplies the vertical positions and text heights that sizing,
 * layout and drawing share. Title and message are painted by drawRect, while fields and buttons
 * are subviews added during layout. Shown alerts sit in a shared list that keeps them alive until
 * dismissal, and visible_ with dismissing_ guards against a second show or dismissal.
 */
#include "ui/AlertView.h"

#include <algorithm>

#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/DisplayState.h"
#include "ui/InterfaceValues.h"
#include "ui/Style.h"
#include "ui/Window.h"

namespace ui {

namespace {
constexpr double kPadding = 16;
constexpr double kFieldHeight = 29;
constexpr double kNoButtonsSpace = 64;
constexpr double kDismissDuration = 0.2;

std::vector<std::shared_ptr<AlertView>>& shown() {
    static std::vector<std::shared_ptr<AlertView>> alerts;
    return alerts;
}

gfx::TextLayout textLayout(const std::string& text, const gfx::Font& font) {
    gfx::TextLayout layout(text, font);
    layout.setAlignment(gfx::TextAlignment::Center);
    layout.setLineBreakMode(gfx::LineBreakMode::WordWrap);
    return layout;
}
}  // namespace

AlertView::AlertView() : View(gfx::Rect(0, 0, kWidth, 120)) {
    setBackgroundColor(Style::panel());
    layer().setCornerRadius(12);
    setClipsToBounds(true);
}

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : AlertView() {
    title_ = std::move(title);
    message_ = std::move(message);
    delegate_ = std::move(delegate);
    // A given but empty cancel title still makes a button; only nullopt leaves it out. The cancel
    // button is added first, so it gets index 0 and the others follow from 1.
    if (cancelButtonTitle) cancelIndex_ = addButtonWithTitle(*cancelButtonTitle);
    for (const auto& other : otherButtonTitles) addButtonWithTitle(other);
}

std::shared_ptr<AlertView> AlertView::self() { return std::static_pointer_cast<AlertView>(sharedView()); }

void AlertView::setTitle(std::string title) {
    title_ = std::move(title);
    setNeedsLayout();
    DisplayState::noteChange();
}

void AlertView::setMessage(std::string message) {
    message_ = std::move(message);
    setNeedsLayout();
    DisplayState::noteChange();
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
    style_ = style;
    rebuildFields();
}

// Throws away the current fields with whatever was typed in them, even when the style stays the
// same. The new ones are only collected here; layoutSubviews puts them into the view.
void AlertView::rebuildFields() {
    for (auto& field : fields_) field->removeFromSuperview();
    fields_.clear();
    auto make = [&](const std::string& placeholder, bool secure) {
        auto field = std::make_shared<TextField>(gfx::Rect(0, 0, kWidth - 2 * kPadding, kFieldHeight));
        field->setBorderStyle(TextBorderStyle::Line);
        field->setBackgroundColor(gfx::Color::white());
        field->setFont(Style::detailFont());
        field->setPlaceholder(placeholder);
        field->setSecureTextEntry(secure);
        fields_.push_back(field);
    };
    switch (style_) {
        case AlertViewStyle::Default: break;
        case AlertViewStyle::SecureTextInput: make("", true); break;
        case AlertViewStyle::PlainTextInput: make("", false); break;
        case AlertViewStyle::LoginAndPasswordInput:
            make("Login", false);
            make("Password", true);
            break;
    }
    setNeedsLayout();
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(std::size_t index) const {
    return index < fields_.size() ? fields_[index] : nullptr;
}

int AlertView::addButtonWithTitle(const std::string& title) {
    auto button = std::make_shared<Button>();
    button->setTitle(title);
    button->setTitleColor(Style::tint());
    button->setTitleColor(Style::tint().withAlpha(0.4), ControlStateHighlighted);
    button->titleLabel()->setFont(Style::bodyFont());
    int index = static_cast<int>(buttons_.size());
    button->setTag(index);
    button->addAction(TouchUpInside, [this, index](Control&) {
        // The button lives inside this alert, so the alert outlives the call.
        tapButtonAtIndex(index);
    });
    buttons_.push_back(button);
    setNeedsLayout();
    return index;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
    if (index < 0 || index >= numberOfButtons()) return {};
    return buttons_[static_cast<std::size_t>(index)]->titleForState(ControlStateNormal);
}

std::shared_ptr<Button> AlertView::buttonAtIndex(int index) const {
    if (index < 0 || index >= numberOfButtons()) return nullptr;
    return buttons_[static_cast<std::size_t>(index)];
}

int AlertView::firstOtherButtonIndex() const {
    for (int i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_) return i;
    return -1;
}

// Walks down the alert, keeping a running y. With a title 20 high and a message 32 high, y goes
// 20, 44, 80; without fields the buttons start at 96, with two fields at 166, since fieldsTop is
// 88 and the fields take 58 plus 4.
AlertView::Metrics AlertView::measure() const {
    Metrics m;
    double width = kWidth - 2 * kPadding;
    double y = kPadding + 4;
    if (!title_.empty()) {
        m.titleHeight = textLayout(title_, Style::titleFont()).measure({width, 0}).height;
        y += m.titleHeight + 4;
    }
    if (!message_.empty()) {
        m.messageHeight = textLayout(message_, Style::smallFont()).measure({width, 0}).height;
        y += m.messageHeight + 4;
    }
    // The extra 8 points count only when there are fields, because y itself is not moved here.
    m.fieldsTop = y + 8;
    if (!fields_.empty()) y = m.fieldsTop + double(fields_.size()) * kFieldHeight + 4;
    y += kPadding;
    m.buttonsTop = y;
    m.sideBySide = buttons_.size() == 2;
    // Two buttons share one row, so they add a single button height; one, or three and more, add
    // one each. Without buttons a blank strip of 64 points takes their place.
    if (buttons_.empty()) y += kNoButtonsSpace;
    else y += (m.sideBySide ? 1 : double(buttons_.size())) * Style::kAlertButtonHeight;
    m.height = y;
    return m;
}

gfx::Size AlertView::sizeThatFits(gfx::Size) const { return {kWidth, measure().height}; }

void AlertView::layoutSubviews() {
    Metrics m = measure();
    double y = m.fieldsTop;
    for (auto& field : fields_) {
        if (field->superview().get() != this) addSubview(field);
        field->setFrame(gfx::Rect(kPadding, y, kWidth - 2 * kPadding, kFieldHeight));
        y += kFieldHeight;
    }
    // Two buttons side by side, the cancel one left; otherwise stacked with the cancel one last.
    std::vector<int> order;
    for (int i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_) order.push_back(i);
    // With buttons 0, 1 and 2 and cancel at 0 the order becomes 1, 2, 0; with only 0 and 1 it is
    // 0, 1. A cancel index outside the range adds nothing, so each button is placed once.
    if (cancelIndex_ >= 0 && cancelIndex_ < numberOfButtons()) {
        if (m.sideBySide) order.insert(order.begin(), cancelIndex_);
        else order.push_back(cancelIndex_);
    }
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
        auto& button = buttons_[static_cast<std::size_t>(order[slot])];
        if (button->superview().get() != this) addSubview(button);
        // Set here and not when the button is made, because the constructor assigns cancelIndex_
        // only after addButtonWithTitle returns.
        button->titleLabel()->setFont(order[slot] == cancelIndex_ ? Style::titleFont() : Style::bodyFont());
        gfx::Rect frame = m.sideBySide
                              ? gfx::Rect(double(slot) * kWidth / 2, m.buttonsTop, kWidth / 2, Style::kAlertButtonHeight)
                              : gfx::Rect(0, m.buttonsTop + double(slot) * Style::kAlertButtonHeight, kWidth,
                                          Style::kAlertButtonHeight);
        button->setFrame(frame);
    }
}

void AlertView::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    Metrics m = measure();
    double width = kWidth - 2 * kPadding;
    // Repeats the text offsets of measure(), so the two must change together.
    double y = rect.y() + kPadding + 4;
    if (!title_.empty()) {
        textLayout(title_, Style::titleFont()).draw(context, gfx::Rect(kPadding, y, width, m.titleHeight), Style::text());
        y += m.titleHeight + 4;
    }
    if (!message_.empty())
        textLayout(message_, Style::smallFont()).draw(context, gfx::Rect(kPadding, y, width, m.messageHeight), Style::text());
    if (buttons_.empty()) return;
    context.setFillColor(Style::separator());
    context.fillRect(gfx::Rect(0, m.buttonsTop, kWidth, 1));
    if (m.sideBySide) context.fillRect(gfx::Rect(kWidth / 2, m.buttonsTop, 1, Style::kAlertButtonHeight));
    else
        for (std::size_t i = 1; i < buttons_.size(); ++i)
            context.fillRect(gfx::Rect(0, m.buttonsTop + double(i) * Style::kAlertButtonHeight, kWidth, 1));
}

// With no key window the alert still counts as shown: it is listed, sized to fit and reported to
// the delegate, but gets no backdrop and is added to no view. Nothing is animated here, so
// didPresentAlertView comes before show() returns.
void AlertView::show() {
    if (visible_) return;
    auto me = self();
    if (!me) return;
    visible_ = true;
    dismissing_ = false;
    shown().push_back(me);
    if (auto delegate = delegate_.lock()) delegate->willPresentAlertView(*this);
    if (auto window = Application::shared().keyWindow()) {
        backdrop_ = std::make_shared<View>(window->bounds());
        backdrop_->setBackgroundColor(Style::dimming());
        window->addSubview(backdrop_);
        window->addSubview(me);
        gfx::Size size = sizeThatFits({});
        // 120 is the height from the constructor and counts as unset; a larger height is kept if
        // it exceeds the fit. With a fit of 96, bounds of 120 give 96 and bounds of 200 give 200.
        setBounds(gfx::Rect(0, 0, size.width, std::max(size.height, bounds().height() > 120 ? bounds().height() : 0.0)));
        setCenter(window->bounds().center());
    } else {
        setBounds(gfx::Rect({0, 0}, sizeThatFits({})));
    }
    // An alert removed by dismissAllWithoutNotifying in mid-fade is left with alpha 0, and this
    // makes it visible again.
    setAlpha(1);
    setNeedsLayout();
    if (auto delegate = delegate_.lock()) delegate->didPresentAlertView(*this);
}

void AlertView::tapButtonAtIndex(int index) {
    if (!visible_ || dismissing_) return;
    // Holds the alert while the delegate runs. If the delegate dismisses it there, the call below
    // returns at its first check.
    auto me = self();
    if (auto delegate = delegate_.lock()) delegate->alertViewClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool animated) {
    if (!visible_ || dismissing_) return;
    auto me = self();
    // Raised before the delegate call so that dismissing again from inside it does nothing.
    dismissing_ = true;
    if (auto delegate = delegate_.lock()) delegate->alertViewWillDismissWithButtonIndex(*this, index);
    if (!animated || !Animator::areAnimationsEnabled()) {
        finishDismissal(index);
        return;
    }
    auto backdrop = backdrop_;
    Animator::animate(kDismissDuration, [&] {
        setAlpha(0);
        if (backdrop) backdrop->setAlpha(0);
    }, [me, index](bool) { me->finishDismissal(index); });
}

// The visible_ check drops a late fade completion after dismissAllWithoutNotifying. The local
// pointer is needed because the list and the parent view both give up their references below, and
// the delegate is called after that.
void AlertView::finishDismissal(int index) {
    if (!visible_) return;
    auto me = self();
    visible_ = false;
    dismissing_ = false;
    auto& alerts = shown();
    alerts.erase(std::remove(alerts.begin(), alerts.end(), me), alerts.end());
    removeFromSuperview();
    if (backdrop_) backdrop_->removeFromSuperview();
    backdrop_.reset();
    setAlpha(1);
    if (auto delegate = delegate_.lock()) delegate->alertViewDidDismissWithButtonIndex(*this, index);
}

// Returns a copy, so a caller may dismiss alerts while walking it; one that is fading out is still
// in it.
std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() { return shown(); }

void AlertView::dismissAllWithoutNotifying() {
    auto alerts = std::move(shown());
    shown().clear();
    for (auto& alert : alerts) {
        alert->visible_ = false;
        alert->dismissing_ = false;
        alert->removeFromSuperview();
        if (alert->backdrop_) alert->backdrop_->removeFromSuperview();
        alert->backdrop_.reset();
    }
}

core::Result<void> AlertView::setProperty(const std::string& name, const core::Value& value) {
    using V = InterfaceValues;
    if (name == "title") return V::apply(V::string(value), name, [&](auto t) { setTitle(t); });
    if (name == "message") return V::apply(V::string(value), name, [&](auto t) { setMessage(t); });
    return View::setProperty(name, value);
}

}  // namespace ui
