/*
 * Runs the two-field converter: keys change the text held in input_, and when that calls for it
 * the focused amount is converted into the other field. Both labels are always redrawn from
 * input_, which holds the amounts and the focus, so it is the place to change them. A focus change
 * runs in two animated halves: the arrow moves while the labels fade out, then the amount and
 * colours change sides unseen and the labels fade in.
 */
#include "currency-and-locations/AICurrencyChangerView.h"

#include "VuzoRed/TrackingEventKind.h"
#include "core/Format.h"
#include "currency-and-locations/BizCurrencyCalculator.h"
#include "currency-and-locations/CurrencyFlags.h"
#include "currency-and-locations/CurrencyTracking.h"
#include "shell/IdentifiedSubview.h"
#include "ui/Animator.h"
#include "ui/Touch.h"

namespace {

constexpr ui::AnimationOptions kFocusAnimation = ui::AnimationOptions::BeginFromCurrentState | ui::AnimationOptions::CurveEaseInOut;

struct LabelColors {
    gfx::Color text;
    std::optional<gfx::Color> shadow;
};

LabelColors colorsOf(const ui::Label& label) { return {label.textColor(), label.shadowColor()}; }

// The shadow is written even when it is empty, so a label that takes over colours without a shadow
// loses its own.
void paint(ui::Label* label, const LabelColors& colors) {
    if (!label) return;
    label->setTextColor(colors.text);
    label->setShadowColor(colors.shadow);
}

}  // namespace

void AICurrencyChangerView::awakeFromInterface() {
    ui::View::awakeFromInterface();
    auto self = sharedView();
    leftLabelCashCount_ = IdentifiedSubview::find<ui::Label>(self, "leftLabelCashCount");
    rightLabelCashCount_ = IdentifiedSubview::find<ui::Label>(self, "rightLabelCashCount");
    leftLabelCurrency_ = IdentifiedSubview::find<ui::Label>(self, "leftLabelCurrency");
    rightLabelCurrency_ = IdentifiedSubview::find<ui::Label>(self, "rightLabelCurrency");
    leftFlag_ = IdentifiedSubview::find<ui::ImageView>(self, "leftFlag");
    rightFlag_ = IdentifiedSubview::find<ui::ImageView>(self, "rightFlag");
    focusArrow_ = IdentifiedSubview::find<ui::ImageView>(self, "focusArrow");
    // Puts the initial amounts on the labels, which can be done only now that they have been
    // found.
    showAmounts();
}

void AICurrencyChangerView::showCurrency(const std::shared_ptr<APCurrency>& currency, ui::Label* name, ui::ImageView* flag) {
    if (name) name->setText(currency ? currency->localizedCurrencyName() : std::string());
    // Without a currency the flag is looked up with an empty code, while the name is cleared.
    if (flag) flag->setImage(CurrencyFlags::smallFlag(currency ? currency->iso() : std::string()));
}

void AICurrencyChangerView::setLeftCurrency(std::shared_ptr<APCurrency> currency) {
    leftCurrency_ = std::move(currency);
    showCurrency(leftCurrency_, leftLabelCurrency_.get(), leftFlag_.get());
}

void AICurrencyChangerView::setRightCurrency(std::shared_ptr<APCurrency> currency) {
    rightCurrency_ = std::move(currency);
    showCurrency(rightCurrency_, rightLabelCurrency_.get(), rightFlag_.get());
}

// The input's key methods report whether the amounts need converting. When they don't, the labels
// are still redrawn, because the typed text may look different.
void AICurrencyChangerView::apply(bool converts) {
    if (converts) calculate();
    else showAmounts();
}

void AICurrencyChangerView::doOperationOnChangeFieldForNumber(int tag) { apply(input_.doOperationOnChangeFieldForNumber(tag)); }
void AICurrencyChangerView::setNumber(int digit) { apply(input_.setNumber(digit)); }
void AICurrencyChangerView::setComma() { apply(input_.setComma()); }
void AICurrencyChangerView::removeNumber() { apply(input_.removeNumber()); }
void AICurrencyChangerView::clearField() { apply(input_.clearField()); }

// The focused side is the source: with the focus on the right, the right amount is converted and
// the left field overwritten.
void AICurrencyChangerView::calculate() {
    const bool right = input_.moneyFocusIsRight();
    const auto& from = right ? rightCurrency_ : leftCurrency_;
    const auto& to = right ? leftCurrency_ : rightCurrency_;
    // Text that does not parse as a number goes on as not-a-number, so the conversion and
    // targetText decide what to show for it.
    const auto amount = core::Decimal::fromString(input_.focusedText()).value_or(core::Decimal::notANumber());
    std::optional<core::Decimal> result;
    if (from && to) result = BizCurrencyCalculator(from, to).convert(amount);
    // With a currency missing, the result stays empty. The second argument tells targetText that
    // both sides have the same currency code.
    input_.setTargetText(CurrencyAmountInput::targetText(result, from && to && from->iso() == to->iso()));
    showAmounts();
}

void AICurrencyChangerView::showAmounts() {
    if (leftLabelCashCount_) leftLabelCashCount_->setText(CurrencyAmountInput::displayText(input_.leftCashString()));
    if (rightLabelCashCount_) rightLabelCashCount_->setText(CurrencyAmountInput::displayText(input_.rightCashString()));
}

void AICurrencyChangerView::didPressSwapFocus() {
    if (!leftCurrency_ || !rightCurrency_) return;
    CurrencyTracking::track(TrackingEventKindAction, CurrencyTracking::kConverterPath, "/FlyttMarkoer/", "FlyttMarkør");
    // The focus flips before the animation starts, because the animation block reads the new side
    // to place the arrow.
    input_.flipFocus();
    shiftFocusArrow();
}

void AICurrencyChangerView::shiftFocusArrow() {
    // The view may be gone by the time the fade ends, so the completion holds it weakly and then
    // does nothing.
    std::weak_ptr<ui::View> weak = sharedView();
    ui::Animator::animate(
        kFocusAnimationDuration, 0, kFocusAnimation,
        [this] {
            if (focusArrow_) {
                gfx::Rect frame = focusArrow_->frame();
                frame.origin.x = input_.moneyFocusIsRight() ? kArrowRightX : kArrowLeftX;
                focusArrow_->setFrame(frame);
            }
            for (auto* label : {leftLabelCashCount_.get(), rightLabelCashCount_.get(), leftLabelCurrency_.get(),
                                rightLabelCurrency_.get()})
                if (label) label->setAlpha(0);
        },
        [weak](bool) {
            // The finished flag is ignored: an interrupted animation must also be completed, or
            // the labels would stay at alpha 0.
            if (auto view = std::dynamic_pointer_cast<AICurrencyChangerView>(weak.lock())) view->didFinishShiftAnimation();
        });
}

void AICurrencyChangerView::didFinishShiftAnimation() {
    // The amount is carried over to the newly focused field first; calculate then uses it as the
    // source and fills the field that lost the focus.
    input_.takeOverOtherText();
    calculate();
    if (leftLabelCurrency_ && rightLabelCurrency_) {
        // Both colour sets are copied before painting. Reading the left one after painting it
        // would give the right one back, and the two sides would end up alike. The amount labels
        // take the colours of the currency names.
        const LabelColors formerRight = colorsOf(*rightLabelCurrency_);
        const LabelColors formerLeft = colorsOf(*leftLabelCurrency_);
        paint(rightLabelCurrency_.get(), formerLeft);
        paint(rightLabelCashCount_.get(), formerLeft);
        paint(leftLabelCurrency_.get(), formerRight);
        paint(leftLabelCashCount_.get(), formerRight);
    }
    ui::Animator::animate(kFocusAnimationDuration, 0, kFocusAnimation, [this] {
        for (auto* label :
             {leftLabelCashCount_.get(), rightLabelCashCount_.get(), leftLabelCurrency_.get(), rightLabelCurrency_.get()})
            if (label) label->setAlpha(1);
    });
}

void AICurrencyChangerView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    // Only a single tap moves the focus. The second tap of a double tap has a count of 2 and goes
    // to the base class, so it does not flip the focus back.
    if (!touches.empty() && touches.front()->tapCount() == 1) {
        didPressSwapFocus();
        return;
    }
    ui::View::touchesEnded(touches, event);
}
