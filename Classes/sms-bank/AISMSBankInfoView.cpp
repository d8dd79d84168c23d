/*
 * Loads the information panel from its interface file, binds its subviews and flips it off its
 * container when closed. awakeFromInterface has to run before setContentForInfoView, which drops
 * the text if no text view is bound.
 */
#include "sms-bank/AISMSBankInfoView.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"
#include "ui/Animator.h"
#include "ui/Button.h"

std::shared_ptr<AISMSBankInfoView> AISMSBankInfoView::load() {
    return firstInterfaceObject<AISMSBankInfoView>(kInterfaceName);
}

void AISMSBankInfoView::awakeFromInterface() {
    ui::View::awakeFromInterface();
    auto self = sharedView();
    titleLabel_ = IdentifiedSubview::find<ui::Label>(self, "titleLabel");
    infoTextView_ = IdentifiedSubview::find<ui::TextView>(self, "infoTextView");
    if (titleLabel_) titleLabel_->setText(rmLocalizedString("SMSBankInfoTitleKey"));
    if (infoTextView_) {
        if (auto font = gfx::Font::named("Arial", 15)) infoTextView_->setFont(*font);
        infoTextView_->setTextColor(gfx::Color(0.2, 0.2, 0.2, 1));
    }
    if (auto close = IdentifiedSubview::find<ui::Button>(self, "smsBank.infoClose")) {
        // The panel owns the button, so a strong capture in the button's action would keep the
        // panel alive through itself.
        std::weak_ptr<ui::View> weak = self;
        close->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto panel = std::dynamic_pointer_cast<AISMSBankInfoView>(weak.lock())) panel->didPressCloseInfoButton();
        });
    }
}

void AISMSBankInfoView::setContentForInfoView(const std::string& text) {
    if (infoTextView_) infoTextView_->setText(text);
}

void AISMSBankInfoView::didPressCloseInfoButton() {
    auto container = superview();
    if (!container) return;
    // The strong reference keeps the panel alive until the transition block has run, even if the
    // container holds the last other one.
    auto self = sharedView();
    ui::Animator::transition(container, kFlipDuration, ui::AnimationOptions::TransitionFlipFromLeft,
                             [self] { self->removeFromSuperview(); });
}
