/*
 * Fills a row of the rate list from a currency exchange. The row is loaded from its interface file
 * and finds its subviews by identifier on waking; setCurrencyExchange then writes flags, names,
 * unit and price into them. Subviews are tested before use, so a missing one is skipped. An
 * exchange set before waking is stored but not shown, because nothing fills the labels later.
 */
#include "currency-and-locations/AICurrencyCell.h"

#include "core/Format.h"
#include "currency-and-locations/BizCurrencyCalculator.h"
#include "currency-and-locations/CurrencyFlags.h"
#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"

std::shared_ptr<AICurrencyCell> AICurrencyCell::loadFromInterface() { return firstInterfaceObject<AICurrencyCell>(kInterfaceName); }

void AICurrencyCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    flagView_ = IdentifiedSubview::find<ui::ImageView>(self, "flagView");
    name_ = IdentifiedSubview::find<AILabel>(self, "name");
    unit_ = IdentifiedSubview::find<AILabel>(self, "unit");
    median_ = IdentifiedSubview::find<AILabel>(self, "median");
    norwayFlag_ = IdentifiedSubview::find<ui::ImageView>(self, "norwayFlag");
    name2_ = IdentifiedSubview::find<AILabel>(self, "name2");
    moreArrow_ = IdentifiedSubview::find<ui::ImageView>(self, "moreArrow");
    bkgImageView_ = IdentifiedSubview::find<ui::ImageView>(self, "bkgImageView");
}

std::string AICurrencyCell::rateText(const APCurrencyExchange& exchange) {
    auto from = exchange.fromCurrency();
    auto to = exchange.toCurrency();
    // A price needs both currencies and the unit amount to convert; without one of them the row
    // shows a dash.
    if (!from || !to || !from->unit()) return "-";
    auto price = BizCurrencyCalculator(from, to).convert(*from->unit());
    // The converter may give no result or not-a-number, and both become a dash. A price of 85.5
    // reads "85.500".
    return price && !price->isNaN() ? core::format("%0.3f", *price) : std::string("-");
}

// Every part is written even when the exchange or one of its currencies is null, so a reused row
// keeps nothing of its former content.
void AICurrencyCell::setCurrencyExchange(std::shared_ptr<APCurrencyExchange> exchange) {
    currencyExchange_ = std::move(exchange);
    auto from = currencyExchange_ ? currencyExchange_->fromCurrency() : nullptr;
    auto to = currencyExchange_ ? currencyExchange_->toCurrency() : nullptr;
    setFlagImage(from ? CurrencyFlags::largeFlag(from->iso()) : nullptr);
    if (name_) name_->setText(from ? from->localizedCurrencyName() : std::string());
    if (median_) median_->setText(currencyExchange_ ? rateText(*currencyExchange_) : std::string("-"));
    // A unit that cannot be given as a 64-bit integer leaves the label empty instead of showing a
    // wrong number.
    const auto unit = from && from->unit() ? from->unit()->toInt64() : std::nullopt;
    if (unit_) unit_->setText(unit ? core::format("%d", *unit) : std::string());
    setFlagNorway(to ? CurrencyFlags::largeFlag(to->iso()) : nullptr);
    if (name2_) name2_->setText(to ? to->localizedCurrencyName() : std::string());
}

// Moves only the x position of the flag and the arrow, keeping their height and size. Both inside
// positions are 20 points left of the outside ones, so the gap between the two views stays 42
// points.
void AICurrencyCell::placeArrow(double flagX, double arrowX) {
    for (auto [view, x] : {std::pair{norwayFlag_.get(), flagX}, std::pair{moreArrow_.get(), arrowX}}) {
        if (!view) continue;
        gfx::Rect frame = view->frame();
        frame.origin.x = x;
        view->setFrame(frame);
    }
}

void AICurrencyCell::setArrowInsideCell() { placeArrow(kFlagInsideX, kArrowInsideX); }

void AICurrencyCell::setArrowOutsideCell() { placeArrow(kFlagOutsideX, kArrowOutsideX); }

// The exact comparison works because setArrowOutsideCell writes this same whole number. A row
// without an arrow counts as not outside.
bool AICurrencyCell::arrowIsOutsideCell() const { return moreArrow_ && moreArrow_->frame().x() == kArrowOutsideX; }

void AICurrencyCell::setFlagImage(std::shared_ptr<gfx::Image> image) {
    if (flagView_) flagView_->setImage(std::move(image));
}

void AICurrencyCell::setFlagNorway(std::shared_ptr<gfx::Image> image) {
    if (norwayFlag_) norwayFlag_->setImage(std::move(image));
}

void AICurrencyCell::setBkgImage(std::shared_ptr<gfx::Image> image) {
    if (bkgImageView_) bkgImageView_->setImage(std::move(image));
}
