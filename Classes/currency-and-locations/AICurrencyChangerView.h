#pragma once

#include <memory>
#include <string>

#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/CurrencyAmountInput.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

// The converter's two amount fields, each with its currency's flag and name. The focused field
// takes the keypad; the other shows the amount converted at the selected exchange type. A tap
// on the view moves the focus, and the typed amount goes with it. The outlets are the subviews
// whose identifiers carry their names.
class AICurrencyChangerView : public ui::View {
public:
    static constexpr double kFocusAnimationDuration = 0.45;
    static constexpr double kArrowRightX = 140;
    static constexpr double kArrowLeftX = -160;

    std::string className() const override { return "AICurrencyChangerView"; }
    void awakeFromInterface() override;

    const std::shared_ptr<APCurrency>& leftCurrency() const { return leftCurrency_; }
    void setLeftCurrency(std::shared_ptr<APCurrency> currency);
    const std::shared_ptr<APCurrency>& rightCurrency() const { return rightCurrency_; }
    void setRightCurrency(std::shared_ptr<APCurrency> currency);
    bool moneyFocusIsRight() const { return input_.moneyFocusIsRight(); }
    const std::string& leftCashString() const { return input_.leftCashString(); }
    const std::string& rightCashString() const { return input_.rightCashString(); }

    const std::shared_ptr<ui::Label>& leftLabelCashCount() const { return leftLabelCashCount_; }
    const std::shared_ptr<ui::Label>& rightLabelCashCount() const { return rightLabelCashCount_; }
    const std::shared_ptr<ui::Label>& leftLabelCurrency() const { return leftLabelCurrency_; }
    const std::shared_ptr<ui::Label>& rightLabelCurrency() const { return rightLabelCurrency_; }
    const std::shared_ptr<ui::ImageView>& leftFlag() const { return leftFlag_; }
    const std::shared_ptr<ui::ImageView>& rightFlag() const { return rightFlag_; }
    const std::shared_ptr<ui::ImageView>& focusArrow() const { return focusArrow_; }

    // A keypad key by its tag (1-9 digits, 10 the digit 0, 11 the point, 12 delete).
    void doOperationOnChangeFieldForNumber(int tag);
    void setNumber(int digit);
    void setComma();
    void removeNumber();
    void clearField();
    // Converts the focused amount into the other field and refreshes both labels.
    void calculate();

    // Moves the focus when both currencies are set.
    void didPressSwapFocus();
    void shiftFocusArrow();
    void didFinishShiftAnimation();

    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;

private:
    void apply(bool converts);
    void showAmounts();
    static void showCurrency(const std::shared_ptr<APCurrency>& currency, ui::Label* name, ui::ImageView* flag);

    CurrencyAmountInput input_;
    std::shared_ptr<APCurrency> leftCurrency_;
    std::shared_ptr<APCurrency> rightCurrency_;
    std::shared_ptr<ui::Label> leftLabelCashCount_;
    std::shared_ptr<ui::Label> rightLabelCashCount_;
    std::shared_ptr<ui::Label> leftLabelCurrency_;
    std::shared_ptr<ui::Label> rightLabelCurrency_;
    std::shared_ptr<ui::ImageView> leftFlag_;
    std::shared_ptr<ui::ImageView> rightFlag_;
    std::shared_ptr<ui::ImageView> focusArrow_;
};
