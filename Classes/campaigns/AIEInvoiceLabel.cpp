/*
 * Sets up the badge from its interface file and keeps its two labels side by side. Made in code or
 * by an interface file, the badge goes through initCommon, which fills the outlets, styles the
 * bubble, widens the frame and sets a placeholder count. Each count changes the texts and requests
 * a layout, and layoutSubviews then measures both labels and places them.
 */
#include "campaigns/AIEInvoiceLabel.h"

#include <algorithm>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/Log.h"
#include "ui/InterfaceLoader.h"
#include "ui/Screen.h"

std::shared_ptr<AIEInvoiceLabel> AIEInvoiceLabel::withFrame(const gfx::Rect& frame) {
    auto badge = std::make_shared<AIEInvoiceLabel>();
    badge->setFrame(frame);
    badge->initCommon();
    return badge;
}

void AIEInvoiceLabel::bindInterface(ui::InterfaceBindings& b) {
    b.outlet("contentView", contentView_);
    b.outlet("countLabel", countLabel_);
    b.outlet("invoiceLabel", invoiceLabel_);
}

void AIEInvoiceLabel::initCommon() {
    setBackgroundColor(gfx::Color::clear());
    // Passing this as owner lets bindInterface fill the outlets. A failed load is only logged, so
    // later code tests each outlet before using it.
    auto loaded = ui::InterfaceLoader::load(kInterfaceName, this);
    if (!loaded) core::Log::error(loaded.error().localizedDescription());
    if (contentView_) addSubview(contentView_);
    if (countLabel_) {
        countLabel_->setBackgroundColor(gfx::Color::orange());
        countLabel_->setTextColor(gfx::Color::white());
        countLabel_->layer().setCornerRadius(5);
        countLabel_->setClipsToBounds(true);
    }
    spanScreen();
    setInvoiceCount(kPlaceholderCount);
}

void AIEInvoiceLabel::awakeFromInterface() {
    ui::Button::awakeFromInterface();
    initCommon();
}

void AIEInvoiceLabel::spanScreen() {
    gfx::Rect f = frame();
    setFrame({0, f.origin.y, ui::Screen::main().bounds().width(), f.height()});
    if (contentView_) contentView_->setFrame(bounds());
}

void AIEInvoiceLabel::setInvoiceCount(int count) {
    invoiceCount_ = count;
    updateFromInvoiceCount(count);
}

void AIEInvoiceLabel::updateFromInvoiceCount(int count) {
    auto* localization = RMLocalizationSystem::sharedLocalSystem().get();
    if (countLabel_) countLabel_->setText(std::to_string(count));
    // Only exactly 1 takes the singular text; 0 takes the plural.
    if (invoiceLabel_)
        invoiceLabel_->setText(localization->localizedStringForKey(count == 1 ? kSingularKey : kPluralKey, ""));
    setNeedsLayout();
}

void AIEInvoiceLabel::layoutSubviews() {
    ui::Button::layoutSubviews();
    if (!countLabel_ || !invoiceLabel_) return;
    countLabel_->sizeToFit();
    invoiceLabel_->sizeToFit();
    const double c = countLabel_->frame().width();
    const double t = invoiceLabel_->frame().width();
    // At width 320 with c = 20 and t = 100, x0 is 160 - 62 = 98; a bubble 24 wide then puts the
    // text at 98 + 24 + 2 = 124.
    const double x0 = bounds().width() * 0.5 - (c + t + 4) * 0.5;
    gfx::Rect count = countLabel_->frame();
    count.origin.x = x0;
    // Never narrower than high, so a single digit still gets a full bubble.
    count.size.width = std::max(c + 4, count.height());
    countLabel_->setFrame(count);
    gfx::Rect invoice = invoiceLabel_->frame();
    invoice.origin.x = x0 + count.width() + 2;
    invoiceLabel_->setFrame(invoice);
}
