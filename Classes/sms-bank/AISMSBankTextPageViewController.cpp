/*
 * Fills the title label and the text view with the localized strings of two keys once the view has
 * loaded, skipping either one that the interface did not bind.
 */
#include "sms-bank/AISMSBankTextPageViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "ui/InterfaceBindings.h"

void AISMSBankTextPageViewController::bindInterface(ui::InterfaceBindings& b) {
    ui::ViewController::bindInterface(b);
    b.outlet("_titleLabel", titleLabel_);
    b.outlet("_infoTextView", infoTextView_);
}

void AISMSBankTextPageViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (titleLabel_) titleLabel_->setText(rmLocalizedString(titleKey_));
    if (infoTextView_) infoTextView_->setText(rmLocalizedString(textKey_));
}
