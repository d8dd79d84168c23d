/*
 * Shows a currency list whose rates may have to be fetched first, and passes the chosen currency
 * to a delegate. updateCurrency is the hub: it runs on load, when the application returns and when
 * the user agrees to retry. It either fills the table at once or starts an update, whose outcome
 * arrives in didFinishUpdatingCurrency or didFailUpdatingCurrency. The table's rows come from
 * currencies_, so a new list must be followed by a reload. Both choosing a row and going back stop
 * the observers before the screen is left.
 */
#include "currency-and-locations/AIReceiptCurrencyPickerViewController.h"

#include "VuzoRed/APDevice.h"
#include "VuzoRed/APURLConnection.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyCalculator.h"
#include "currency-and-locations/CurrencyFlags.h"
#include "shell/BizLocalizedData.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/Application.h"
#include "ui/ImageView.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

void AIReceiptCurrencyPickerViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("currencyTable", currencyTable_);
    b.outlet("messageLabel", messageLabel_);
}

std::string AIReceiptCurrencyPickerViewController::screenTitle() const {
    return title().empty() ? rmLocalizedString("RecieptEditChooseCurrencyKey") : title();
}

// Builds the row's rate text: a unit of 100 worth 87.5 reads like "100 USD = 87.50 EUR". The
// currency must not be null. A missing unit enters the conversion as NaN and is printed as 0.
std::string AIReceiptCurrencyPickerViewController::valueText(const std::shared_ptr<APCurrency>& currency) {
    const auto unit = currency->unit();
    const auto worth = BizCurrencyCalculator(currency, BizCurrency::getLocalCurrency()).convert(unit.value_or(core::Decimal::notANumber()));
    const std::string localCode = BizLocalizedData().getLocalCurrencyCode().value_or("");
    const std::int64_t whole = unit ? unit->toInt64().value_or(0) : 0;
    // No rate gives no worth rather than a made-up 0.00.
    if (!worth || worth->isNaN()) return core::format("%i %@ = - %@", whole, currency->currencyCode(), localCode);
    return core::format("%i %@ = %1.2f %@", whole, currency->currencyCode(), *worth, localCode);
}

void AIReceiptCurrencyPickerViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    setNavigationIdent(std::string("ReceiptCurrencyPickerViewController"));
    auto self = std::dynamic_pointer_cast<AIReceiptCurrencyPickerViewController>(sharedController());
    // The notification closures hold the screen weakly. A strong pointer would let them keep alive
    // the very screen that owns their registrations.
    std::weak_ptr<AIReceiptCurrencyPickerViewController> weak = self;
    auto update = [weak](const core::Notification&) {
        if (auto picker = weak.lock()) picker->updateCurrency();
    };
    auto& center = core::NotificationCenter::defaultCenter();
    if (APDevice::isMultitaskingSupported())
        applicationObservers_.push_back(center.addObserver(ui::Application::kWillEnterForegroundNotification, nullptr, update));
    // Where multitasking is supported, a return from the background can trigger both
    // notifications, so updateCurrency has to cope with running twice in close succession.
    applicationObservers_.push_back(center.addObserver(ui::Application::kDidBecomeActiveNotification, nullptr, update));
    currencies_.reset();
    rateObserver_ = BizCurrencyUpdaterAddObserver(self);
    if (currencyTable_) {
        currencyTable_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        currencyTable_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    // Comes after the observer and the data source are set, as it may reload the table immediately
    // or start an update that reports through the observer.
    updateCurrency();
    auto item = navigationItem();
    item->setLeftBarButtonItem(backBarButtonItem());
    item->setTitleView(titleLabelWithText(screenTitle()));
    if (currencyTable_) {
        auto shadow = ui::NamedImages::image("TuvTableBottomShadow.png");
        auto footer = std::make_shared<ui::ImageView>(shadow);
        footer->sizeToFit();
        currencyTable_->setTableFooterView(footer);
        currencyTable_->setSeparatorColor(gfx::Color::fromWhite(0.863, 1));
        // The negative bottom inset takes the footer out of the scroll range: with a footer 10
        // high, content of 510 scrolls as if it were 500. The last row thus rests on the bottom
        // edge, and the shadow appears when the table is pulled further. The height is right only
        // after sizeToFit.
        currencyTable_->setContentInset({0, 0, -footer->frame().height(), 0});
    }
}

void AIReceiptCurrencyPickerViewController::setMessage(const char* key) {
    // A null key clears the label.
    if (messageLabel_) messageLabel_->setText(key ? rmLocalizedString(key) : std::string());
}

void AIReceiptCurrencyPickerViewController::loadList() {
    currencies_ = BizCurrency::currencies();
    // The table's rows must follow the list it reads, also when the list got shorter.
    if (currencyTable_) currencyTable_->reloadData();
}

void AIReceiptCurrencyPickerViewController::updateCurrency() {
    // Removes a retry question left from an earlier failure, so that it does not stay up beside a
    // new attempt.
    retry_.dismissAlert();
    if (updater_->shouldUpdateCurrency()) {
        retry_.startUpdate(*updater_);
        showLoadingSpinner(true, *navigationItem());
        setMessage("CurrencyListLoadingKey");
        return;
    }
    loadList();
    setMessage(nullptr);
}

void AIReceiptCurrencyPickerViewController::didStartUpdatingCurrency() {
    if (currencyTable_) currencyTable_->setHidden(true);
    showLoadingSpinner(true, *navigationItem());
}

void AIReceiptCurrencyPickerViewController::didFinishUpdatingCurrency() {
    // Must come first, because the lookup below dereferences currencies_.
    loadList();
    if (!selectedCurrency_)
        if (auto local = BizCurrency::getLocalCurrency()) {
            const auto& list = *currencies_;
            // Pointers are compared, so the local currency counts only if the list holds that very
            // object. It then becomes the choice and the delegate hears of it, but unlike a tapped
            // row it does not close the screen.
            if (std::find(list.begin(), list.end(), local) != list.end()) {
                selectedCurrency_ = local;
                if (delegate_) delegate_->didSelectCurrency(local);
            }
        }
    if (currencyTable_) {
        currencyTable_->setHidden(false);
        // The reload in loadList ran before the selection was made; this one brings out the check
        // mark.
        currencyTable_->reloadData();
    }
    setMessage(nullptr);
    showLoadingSpinner(false, *navigationItem());
}

void AIReceiptCurrencyPickerViewController::didFailUpdatingCurrency() {
    // The rows from before the attempt become visible again, as a failure leaves currencies_
    // untouched.
    if (currencyTable_) currencyTable_->setHidden(false);
    showLoadingSpinner(false, *navigationItem());
    // With a connection the label alone reports the failure; without one, an alert also offers
    // another try.
    if (APURLConnection::hasConnectivity()) {
        setMessage("CurrencyListLoadingErrorKey");
        return;
    }
    setMessage("CurrencyListLoadingNoNettErrorKey");
    showNetworkErrorAlert();
}

void AIReceiptCurrencyPickerViewController::showNetworkErrorAlert() {
    retry_.showAlert(std::dynamic_pointer_cast<ui::AlertViewDelegate>(sharedController()));
}

void AIReceiptCurrencyPickerViewController::alertViewClickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
    if (retry_.answer(buttonIndex)) updateCurrency();
}

std::size_t AIReceiptCurrencyPickerViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) {
    // No list yet and an empty list both give zero rows.
    return currencies_ ? currencies_->size() : 0;
}

std::shared_ptr<ui::TableViewCell> AIReceiptCurrencyPickerViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                                       ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = firstInterfaceObject<ui::TableViewCell>(kCellInterfaceName);
    // The last resort is a plain cell without the tagged views. The casts below then give null and
    // each step is skipped, which leaves a blank row.
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setReuseIdentifier(kCellIdentifier);
    if (!currencies_ || indexPath.row >= currencies_->size()) return cell;
    const auto& currency = (*currencies_)[indexPath.row];
    if (auto name = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kNameTag))) name->setText(currency->localizedCurrencyName());
    if (auto value = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kValueTag))) value->setText(valueText(currency));
    if (auto flag = std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(kFlagTag))) flag->setImage(CurrencyFlags::flag(currency->iso()));
    // Compares object identity, not currency codes, so after a new list is loaded the mark stays
    // only if the list contains the same object.
    if (auto check = cell->contentView()->viewWithTag(kCheckTag)) check->setHidden(currency != selectedCurrency_);
    return cell;
}

void AIReceiptCurrencyPickerViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                                    ui::IndexPath indexPath) {
    // Rows alternate from the lighter shade: row 0 gets 0.996, row 1 gets 0.961.
    cell.setBackgroundColor(gfx::Color::fromWhite(indexPath.row % 2 == 1 ? 0.961 : 0.996, 1));
}

void AIReceiptCurrencyPickerViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    if (!currencies_ || indexPath.row >= currencies_->size()) return;
    // The order matters: the choice is stored before the reload so that the check mark moves,
    // observing ends so that a late update cannot alter the list, and the delegate is told before
    // the screen is popped.
    selectedCurrency_ = (*currencies_)[indexPath.row];
    table.reloadData();
    stopObserving();
    if (delegate_) delegate_->didSelectCurrency(selectedCurrency_);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void AIReceiptCurrencyPickerViewController::didPressBackButton(ui::InterfaceObject& sender) {
    // Stops the observers before the base class handles the press, since that may take the screen
    // away.
    stopObserving();
    AIBaseViewController::didPressBackButton(sender);
}

void AIReceiptCurrencyPickerViewController::stopObserving() {
    applicationObservers_.clear();
    BizCurrencyUpdaterRemoveObserver(rateObserver_);
    // An open alert would otherwise outlive the visit and could still start an update through its
    // answer.
    retry_.dismissAlert();
}
