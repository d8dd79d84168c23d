/*
 * Builds a bottom sheet of buttons and runs it from showing to dismissal. A button tap goes
 * through tapButtonAtIndex to dismissWithClickedButtonIndex and ends in finishDismissal, with the
 * delegate told at each stage; visible_ and dismissing_ turn repeated calls into no-ops. Sheets on
 * screen are held by a shared list, which keeps them alive until they are dismissed. Button
 * indexes are positions in buttons_ in the order of adding, while layout alone decides where the
 * cancel button stands.
 */
#include "ui/ActionSheet.h"

#include <algorithm>

#include "ui/Animator.h"
#include "ui/DisplayState.h"
#include "ui/Style.h"
#include "ui/Window.h"

namespace ui {

namespace {
constexpr double kGap = 8;

std::vector<std::shared_ptr<ActionSheet>>& shown() {
    static std::vector<std::shared_ptr<ActionSheet>> sheets;
    return sheets;
}
}  // namespace

ActionSheet::ActionSheet() : View(gfx::Rect(0, 0, 320, 0)) { setBackgroundColor(Style::panel()); }

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : ActionSheet() {
    title_ = std::move(title);
    delegate_ = std::move(delegate);
    if (!destructiveButtonTitle.empty()) destructiveIndex_ = addButtonWithTitle(destructiveButtonTitle);
    for (const auto& other : otherButtonTitles) addButtonWithTitle(other);
    if (!cancelButtonTitle.empty()) cancelIndex_ = addButtonWithTitle(cancelButtonTitle);
    // Each add already styled the buttons, but before its returned index was stored, so the
    // destructive and cancel looks need this last pass. With a destructive title, two others and a
    // cancel title the indexes are 0, then 1 and 2, then 3.
    applyButtonLooks();
}

std::shared_ptr<ActionSheet> ActionSheet::self() { return std::static_pointer_cast<ActionSheet>(sharedView()); }

void ActionSheet::setTitle(std::string title) {
    title_ = std::move(title);
    setNeedsLayout();
    DisplayState::noteChange();
}

void ActionSheet::setActionSheetStyle(ActionSheetStyle style) {
    style_ = style;
    bool dark = style == ActionSheetStyle::BlackTranslucent || style == ActionSheetStyle::BlackOpaque;
    setBackgroundColor(dark ? gfx::Color::fromWhite(0.1, style == ActionSheetStyle::BlackTranslucent ? 0.85 : 1)
                            : Style::panel());
    applyButtonLooks();
}

int ActionSheet::addButtonWithTitle(const std::string& title) {
    auto button = std::make_shared<Button>();
    button->setTitle(title);
    button->layer().setCornerRadius(Style::kCornerRadius);
    int index = static_cast<int>(buttons_.size());
    button->addAction(TouchUpInside, [this, index](Control&) {
        // The button lives inside this sheet, so the sheet outlives the call.
        tapButtonAtIndex(index);
    });
    buttons_.push_back(button);
    applyButtonLooks();
    setNeedsLayout();
    return index;
}

void ActionSheet::applyButtonLooks() {
    for (int i = 0; i < numberOfButtons(); ++i) {
        auto& button = buttons_[static_cast<std::size_t>(i)];
        button->setBackgroundColor(gfx::Color::white());
        button->setTitleColor(i == destructiveIndex_ ? Style::destructive() : Style::tint());
        button->titleLabel()->setFont(i == cancelIndex_ ? Style::titleFont() : Style::bodyFont());
    }
}

std::string ActionSheet::buttonTitleAtIndex(int index) const {
    if (index < 0 || index >= numberOfButtons()) return {};
    return buttons_[static_cast<std::size_t>(index)]->titleForState(ControlStateNormal);
}

std::shared_ptr<Button> ActionSheet::buttonAtIndex(int index) const {
    if (index < 0 || index >= numberOfButtons()) return nullptr;
    return buttons_[static_cast<std::size_t>(index)];
}

// There is no range check: an index that matches no button, such as -1, leaves the sheet without a
// cancel button. Layout must run again because this button's place depends on the index, whereas
// the destructive index changes only colours.
void ActionSheet::setCancelButtonIndex(int index) {
    cancelIndex_ = index;
    applyButtonLooks();
    setNeedsLayout();
}

void ActionSheet::setDestructiveButtonIndex(int index) {
    destructiveIndex_ = index;
    applyButtonLooks();
}

int ActionSheet::firstOtherButtonIndex() const {
    for (int i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_ && i != destructiveIndex_) return i;
    return -1;
}

// The text wraps within the sheet's width less 32 points, so 288 at the initial width of 320, and
// gets 8 points above and below. drawRect relies on the same margins.
double ActionSheet::titleHeight() const {
    if (title_.empty()) return 0;
    gfx::TextLayout text(title_, Style::smallFont());
    text.setAlignment(gfx::TextAlignment::Center);
    return text.measure({bounds().width() - 4 * kGap, 0}).height + 2 * kGap;
}

// Must add up to what layoutSubviews places. Two plain buttons and a cancel one take three button
// heights plus 8 + 8 + 16 for the gaps above them and 8 below the last, 40 points of gaps in all.
double ActionSheet::buttonsHeight() const {
    double h = 0;
    for (int i = 0; i < numberOfButtons(); ++i) h += Style::kSheetButtonHeight + (i == cancelIndex_ ? 2 * kGap : kGap);
    return h + (buttons_.empty() ? 0 : kGap);
}

gfx::Size ActionSheet::sizeThatFits(gfx::Size size) const {
    return {size.width > 0 ? size.width : bounds().width(), titleHeight() + buttonsHeight() + kGap};
}

void ActionSheet::layoutSubviews() {
    double width = bounds().width();
    // The cancel button goes last, set apart.
    std::vector<int> order;
    for (int i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_) order.push_back(i);
    if (cancelIndex_ >= 0 && cancelIndex_ < numberOfButtons()) order.push_back(cancelIndex_);
    double y = bounds().height() - buttonsHeight();
    for (int index : order) {
        auto& button = buttons_[static_cast<std::size_t>(index)];
        if (button->superview().get() != this) addSubview(button);
        if (index == cancelIndex_) y += kGap;
        button->setFrame(gfx::Rect(kGap, y + kGap, width - 2 * kGap, Style::kSheetButtonHeight));
        y += Style::kSheetButtonHeight + kGap;
    }
}

void ActionSheet::drawRect(gfx::Context& context, const gfx::Rect& rect) {
    if (title_.empty()) return;
    gfx::TextLayout text(title_, Style::smallFont());
    text.setAlignment(gfx::TextAlignment::Center);
    bool dark = style_ == ActionSheetStyle::BlackTranslucent || style_ == ActionSheetStyle::BlackOpaque;
    text.draw(context, gfx::Rect(rect.x() + 2 * kGap, rect.y() + kGap, rect.width() - 4 * kGap, titleHeight()),
              dark ? gfx::Color::white() : Style::secondaryText());
}

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
    if (visible_ || !view) return;
    auto me = self();
    if (!me) return;
    std::shared_ptr<View> host = view->window();
    if (!host) host = view;
    visible_ = true;
    dismissing_ = false;
    shown().push_back(me);
    // The delegate hears of it before the size is measured, so buttons or a title it changes here
    // still count in the height.
    if (auto delegate = delegate_.lock()) delegate->willPresentActionSheet(*this);
    backdrop_ = std::make_shared<View>(host->bounds());
    backdrop_->setBackgroundColor(Style::dimming());
    host->addSubview(backdrop_);
    host->addSubview(me);
    double width = host->bounds().width();
    // A height set beforehand wins when larger: 260 against a fitting 150 stays 260, and in a host
    // 480 high the sheet slides from y 480 to 220.
    double height = std::max(bounds().height(), sizeThatFits({width, 0}).height);
    gfx::Rect below(0, host->bounds().maxY(), width, height);
    gfx::Rect up(0, host->bounds().maxY() - height, width, height);
    Animator::performWithoutAnimation([&] { setFrame(below); });
    setNeedsLayout();
    layoutIfNeeded();
    // The completion holds the sheet by shared pointer, and checks visible_ because the sheet may
    // have been dismissed before the slide ended.
    Animator::animate(Style::kPresentDuration, [&] { setFrame(up); }, [me](bool) {
        if (auto delegate = me->delegate_.lock(); delegate && me->visible_) delegate->didPresentActionSheet(*me);
    });
}

void ActionSheet::tapButtonAtIndex(int index) {
    if (!visible_ || dismissing_) return;
    // Keeps the sheet alive through both calls, since the delegate may drop its own references. If
    // it dismisses the sheet itself, the flags turn the second call into a no-op.
    auto me = self();
    if (auto delegate = delegate_.lock()) delegate->actionSheetClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool animated) {
    if (!visible_ || dismissing_) return;
    auto me = self();
    dismissing_ = true;
    if (auto delegate = delegate_.lock()) delegate->actionSheetWillDismissWithButtonIndex(*this, index);
    if (!animated || !Animator::areAnimationsEnabled() || !superview()) {
        finishDismissal(index);
        return;
    }
    gfx::Rect down = frame().offsetBy(0, frame().height());
    Animator::animate(Style::kPresentDuration, [&] { setFrame(down); }, [me, index](bool) { me->finishDismissal(index); });
}

// Also reached from the slide's completion, which does nothing if dismissAllWithoutNotifying has
// cleared visible_ meanwhile. The flags, list and backdrop are reset before the last callback, so
// the delegate may show the sheet again from there.
void ActionSheet::finishDismissal(int index) {
    if (!visible_) return;
    auto me = self();
    visible_ = false;
    dismissing_ = false;
    auto& sheets = shown();
    sheets.erase(std::remove(sheets.begin(), sheets.end(), me), sheets.end());
    removeFromSuperview();
    if (backdrop_) backdrop_->removeFromSuperview();
    backdrop_.reset();
    if (auto delegate = delegate_.lock()) delegate->actionSheetDidDismissWithButtonIndex(*this, index);
}

std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets() { return shown(); }

// Empties the list first and works on the local one, which keeps the sheets alive through the
// loop. clear() is there because a moved-from vector has no guaranteed content.
void ActionSheet::dismissAllWithoutNotifying() {
    auto sheets = std::move(shown());
    shown().clear();
    for (auto& sheet : sheets) {
        sheet->visible_ = false;
        sheet->removeFromSuperview();
        if (sheet->backdrop_) sheet->backdrop_->removeFromSuperview();
        sheet->backdrop_.reset();
    }
}

}  // namespace ui
