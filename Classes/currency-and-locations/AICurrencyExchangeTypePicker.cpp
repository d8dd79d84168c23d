/*
 * Lists the exchange types that BizCurrency offers, ticks the current one and stores the one that
 * is tapped. Each type string is both the stored value and the localization key of its row.
 * Nothing is cached here: the list and the choice are read from BizCurrency again for each row. A
 * tap on a type and the close button both end in closeView, which dismisses the picker before the
 * delegate hears of it.
 */
#include "currency-and-locations/AICurrencyExchangeTypePicker.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "currency-and-locations/BizCurrency.h"

// The outlets are matched by these strings, so renaming one means changing the interface that
// names it as well.
void AICurrencyExchangeTypePicker::bindInterface(ui::InterfaceBindings& bindings) {
    AIBaseViewController::bindInterface(bindings);
    bindings.outlet("headerLabel", headerLabel_);
    bindings.outlet("footerLabel", footerLabel_);
    bindings.outlet("disclaimerLabel", disclaimerLabel_);
    bindings.outlet("tableView", tableView_);
}

void AICurrencyExchangeTypePicker::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    auto item = navigationItem();
    item->setLeftBarButtonItem(closeBarButtonItem());
    item->setTitleView(titleLabelWithText(rmLocalizedString("CurrencyExchangeTypePickerTitle")));
    if (headerLabel_) headerLabel_->setText(rmLocalizedString("CurrencyExchangeTypePickerHeader"));
    if (footerLabel_) footerLabel_->setText(rmLocalizedString("InformationFooterKey"));
    if (disclaimerLabel_) disclaimerLabel_->setText(rmLocalizedString("CurrencyExchangeTypeDisclaimerKey"));
    if (tableView_) {
        // One object fills both roles. The static casts pick which base class each setter
        // receives.
        auto self = std::dynamic_pointer_cast<AICurrencyExchangeTypePicker>(sharedController());
        tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        tableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
}

void AICurrencyExchangeTypePicker::viewDidUnload() {
    headerLabel_.reset();
    footerLabel_.reset();
    disclaimerLabel_.reset();
    tableView_.reset();
    AIBaseViewController::viewDidUnload();
}

std::size_t AICurrencyExchangeTypePicker::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) {
    return BizCurrency::currencyExchangeTypes().size();
}

std::shared_ptr<ui::TableViewCell> AICurrencyExchangeTypePicker::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                              ui::IndexPath indexPath) {
    // A reused cell still carries the text and tick of an earlier row, so both are set again
    // below, including None for a type that isn't chosen.
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    const auto types = BizCurrency::currencyExchangeTypes();
    // A row past the end gives an empty type rather than a read outside the vector.
    const std::string type = indexPath.row < types.size() ? types[indexPath.row] : std::string();
    cell->textLabel()->setText(rmLocalizedString(type));
    cell->setAccessoryType(type == BizCurrency::selectedCurrencyExchangeType() ? ui::TableViewCellAccessoryType::Checkmark
                                                                               : ui::TableViewCellAccessoryType::None);
    return cell;
}

void AICurrencyExchangeTypePicker::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    const auto types = BizCurrency::currencyExchangeTypes();
    if (indexPath.row >= types.size()) return;
    // Stored before the reload, because the cells compare their type with the stored one to place
    // the tick. Tapping the type already chosen closes the picker as well.
    BizCurrency::setSelectedCurrencyExchangeType(types[indexPath.row]);
    table.reloadData();
    closeView();
}

void AICurrencyExchangeTypePicker::closeView() {
    // The delegate is told once the dismissal has finished, however long the picker lives.
    auto delegate = delegate_;
    // The closure captures the copied pointer and not the picker, so it keeps the delegate alive
    // until the call is made.
    dismissViewControllerAnimated(true, [delegate] {
        if (delegate) delegate->didCloseCurrencyExchangeTypePicker();
    });
}

void AICurrencyExchangeTypePicker::didPressCloseButton(ui::InterfaceObject& sender) {
    didPressBackButton(sender);
    closeView();
}
