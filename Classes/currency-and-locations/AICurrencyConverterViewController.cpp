/*
 * Runs the currency converter screen: it gets the rates, fills the two picker wheels and passes
 * wheel positions and keys to the changer view, which does the converting. startUpdatingCurrency
 * is the entry for loading, a return to the app and a retry. It either shows the stored rates at
 * once or starts the updater, whose callbacks end in loadCurrency or the error display. The
 * currency list and the two selected indexes are the shared state, and much of the code does
 * nothing while the list is empty. Wheel offsets are kept in the user defaults between visits.
 */
#include "currency-and-locations/AICurrencyConverterViewController.h"

#include <algorithm>

#include "VuzoRed/APDevice.h"
#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/UserDefaults.h"
#include "currency-and-locations/AICurrencyExchangeTypePicker.h"
#include "currency-and-locations/AICurrencyListViewController.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/CurrencyStatusText.h"
#include "currency-and-locations/CurrencyTracking.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AIHelpViewController.h"
#include "shell/AINavigationBar.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/Application.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

constexpr const char* kNavigationInterface = "AINavigationViewController";

}  // namespace

void AICurrencyConverterViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("currencyChanger", currencyChanger_);
    b.outlet("pickerTableView", pickerTableView_);
    b.outlet("pickerLoadingImageView", pickerLoadingImageView_);
    b.outlet("pickerLoadingIndicatorView", pickerLoadingIndicatorView_);
    b.outlet("loadingLabel", loadingLabel_);
    b.outlet("loadingErrorLabel", loadingErrorLabel_);
    b.outlet("lastUpdatedLabel", lastUpdatedLabel_);
    b.action("didPressHelpButton", *this, &AICurrencyConverterViewController::didPressHelpButton);
    b.action("didPressKeypadButton", *this, &AICurrencyConverterViewController::didPressKeypadButton);
    b.action("didPressBackspace", *this, &AICurrencyConverterViewController::didPressBackspace);
    b.action("didReleaseBackspace", *this, &AICurrencyConverterViewController::didReleaseBackspace);
    b.action("didPressSwapFocus", *this, &AICurrencyConverterViewController::didPressSwapFocus);
}

// Callbacks that outlive a call capture this instead of the controller itself, so that a stored
// observer or timer does not keep the screen alive.
std::weak_ptr<AICurrencyConverterViewController> AICurrencyConverterViewController::weakSelf() {
    return std::dynamic_pointer_cast<AICurrencyConverterViewController>(sharedController());
}

void AICurrencyConverterViewController::viewDidLoad() {
    setNavigationIdent(std::string("CurrencyConverterViewController"));
    observeApplication();
    auto self = weakSelf().lock();
    // The observer, the picker delegate and the navigation bar are in place before the update
    // starts, because a start can fail at once and the failure must reach a screen that is ready
    // to show it.
    rateObserver_ = BizCurrencyUpdaterAddObserver(self);
    if (pickerTableView_) pickerTableView_->setDelegate(self);
    if (loadingErrorLabel_) loadingErrorLabel_->setText(rmLocalizedString("CurrencyListLoadingErrorKey"));
    if (loadingLabel_) loadingLabel_->setText(rmLocalizedString("CurrencyListLoadingKey"));
    setUpNavigationBar();
    setTitle(rmLocalizedString("MainMenuCalculatorKey"));
    adoptNavigationControllerBar();
    startUpdatingCurrency();
    AIAppletBaseViewController::viewDidLoad();
}

void AICurrencyConverterViewController::viewWillAppear(bool animated) {
    // The rate list over this screen may have changed the exchange type.
    if (isAppearedOnce_ && !currencies_.empty()) {
        if (currencyChanger_) currencyChanger_->calculate();
        updateStatusText();
    }
    isAppearedOnce_ = true;
    AIAppletBaseViewController::viewWillAppear(animated);
}

void AICurrencyConverterViewController::viewWillDisappear(bool animated) {
    saveCurrentTableLocations();
    // A backspace still held while the screen goes away would otherwise clear the amount
    // afterwards.
    stopBackspaceTimer();
    AIAppletBaseViewController::viewWillDisappear(animated);
}

void AICurrencyConverterViewController::observeApplication() {
    auto& center = core::NotificationCenter::defaultCenter();
    auto weak = weakSelf();
    // Ties a notification to one of the parameterless methods. The stored observer holds the
    // controller weakly, so a notification that comes after its end is ignored.
    auto on = [&](const char* name, void (AICurrencyConverterViewController::*method)()) {
        applicationObservers_.push_back(center.addObserver(name, nullptr, [weak, method](const core::Notification&) {
            if (auto self = weak.lock()) (self.get()->*method)();
        }));
    };
    // The background pair is observed only where multitasking is supported; the active pair below
    // is observed on every device. In both, leaving saves the wheel positions and returning checks
    // the rates.
    if (APDevice::isMultitaskingSupported()) {
        on(ui::Application::kWillEnterForegroundNotification, &AICurrencyConverterViewController::startUpdatingCurrency);
        on(ui::Application::kDidEnterBackgroundNotification, &AICurrencyConverterViewController::saveCurrentTableLocations);
    }
    on(ui::Application::kWillResignActiveNotification, &AICurrencyConverterViewController::saveCurrentTableLocations);
    on(ui::Application::kDidBecomeActiveNotification, &AICurrencyConverterViewController::startUpdatingCurrency);
}

void AICurrencyConverterViewController::setUpNavigationBar() {
    auto weak = weakSelf();
    auto exchangeItem = barButtonItemWithImage(nullptr, ui::NamedImages::image("btn_shuffle.png"), [weak] {
        if (auto self = weak.lock()) self->didPressCurrencyExchangeTypePickerButton(*self);
    });
    auto listItem = barButtonItemWithImage(nullptr, ui::NamedImages::image("btn_list.png"), [weak] {
        if (auto self = weak.lock()) self->didPressViewList(*self);
    });
    // Despite its name, helpButton_ holds the button that opens the exchange type picker. Help
    // itself is opened by didPressHelpButton.
    helpButton_ = buttonOfItem(*exchangeItem);
    listButton_ = buttonOfItem(*listItem);
    helpButton_->setAccessibilityIdentifier("converter.exchangeType");
    listButton_->setAccessibilityIdentifier("converter.list");
    gfx::Rect listFrame = listButton_->frame();
    listFrame.origin.x = kListButtonX;
    listButton_->setFrame(listFrame);
    // The two buttons are taken out of their own items and put side by side in one container,
    // which becomes the single right bar item. Moving the list button to kListButtonX keeps it
    // from covering the other, which stays at its original position.
    auto container = std::make_shared<ui::View>(gfx::Rect(0, 0, 73, 30));
    container->addSubview(helpButton_);
    container->addSubview(listButton_);
    navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(container));
}

// Shows the stored rates when no update is due, and otherwise puts up the loading display and
// starts the updater. An alert left from an earlier failure is taken down first, as this call is
// already the new attempt.
void AICurrencyConverterViewController::startUpdatingCurrency() {
    retry_.dismissAlert();
    if (!updater_->shouldUpdateCurrency()) {
        loadCurrency();
        showLoadingView(false, false);
        return;
    }
    // The loading display goes up before the update starts: a start that fails at once must
    // leave the failure on screen.
    if (lastUpdatedLabel_) lastUpdatedLabel_->setText("");
    if (listButton_) listButton_->setEnabled(false);
    showLoadingView(true, false);
    retry_.startUpdate(*updater_);
}

// Reads the currencies anew and gives them to the picker wheels. With rates, the changer is filled
// and the saved wheel offsets are restored last, once the wheels have their content. Without
// rates, the error text and an alert take their place.
void AICurrencyConverterViewController::loadCurrency() {
    currencies_ = BizCurrency::currencies();
    if (pickerTableView_) pickerTableView_->setTableContent(currencies_);
    if (!currencies_.empty()) {
        if (lastUpdatedLabel_) lastUpdatedLabel_->setHidden(false);
        updateStatusText();
        if (listButton_) listButton_->setEnabled(true);
        updatePicker();
        loadCurrentTableLocations();
        return;
    }
    if (pickerLoadingImageView_) pickerLoadingImageView_->setHidden(false);
    if (loadingErrorLabel_) loadingErrorLabel_->setHidden(false);
    if (loadingLabel_) loadingLabel_->setHidden(true);
    if (lastUpdatedLabel_) lastUpdatedLabel_->setHidden(true);
    showNetworkErrorAlert();
}

int AICurrencyConverterViewController::clampedIndex(int index) const {
    // The list must not be empty: the upper bound would be -1, below the lower bound of 0, which
    // std::clamp does not allow. The callers test for this first. With 30 currencies, 35 becomes
    // 29 and -2 becomes 0.
    return std::clamp(index, 0, static_cast<int>(currencies_.size()) - 1);
}

void AICurrencyConverterViewController::updatePicker() {
    if (currencies_.empty() || !currencyChanger_) return;
    // A shorter list after an update may no longer hold the stored positions.
    selectedLeftComponentIndex_ = clampedIndex(selectedLeftComponentIndex_);
    selectedRightComponentIndex_ = clampedIndex(selectedRightComponentIndex_);
    const auto& left = currencies_[static_cast<std::size_t>(selectedLeftComponentIndex_)];
    const auto& right = currencies_[static_cast<std::size_t>(selectedRightComponentIndex_)];
    // Both currencies are set before the calculation. Converting between the two setters would
    // pair the new left currency with the old right one.
    currencyChanger_->setLeftCurrency(left);
    currencyChanger_->setRightCurrency(right);
    currencyChanger_->calculate();
    CurrencyTracking::track(TrackingEventKindAction, CurrencyTracking::kConverterPath,
                            core::format("/Beregne/%@%@/", left->currencyCode(), right->currencyCode()), "Beregne");
}

void AICurrencyConverterViewController::updateStatusText() {
    if (lastUpdatedLabel_) lastUpdatedLabel_->setText(CurrencyStatusText::text());
}

// Three displays come from the two flags. Loading alone shows the cover with the spinner and the
// loading text; loading with an error keeps the cover but swaps these for the error text and an
// alert; without loading everything is hidden and the error flag has no effect. The list button
// works only in the last case.
void AICurrencyConverterViewController::showLoadingView(bool loading, bool errorMessage) {
    if (pickerLoadingImageView_) pickerLoadingImageView_->setHidden(!loading);
    if (listButton_) listButton_->setEnabled(!loading);
    const bool spinning = loading && !errorMessage;
    if (pickerLoadingIndicatorView_) {
        if (spinning) pickerLoadingIndicatorView_->startAnimating();
        else pickerLoadingIndicatorView_->stopAnimating();
    }
    if (loadingErrorLabel_) loadingErrorLabel_->setHidden(!(loading && errorMessage));
    if (loadingLabel_) loadingLabel_->setHidden(!spinning);
    if (loading && errorMessage) showNetworkErrorAlert();
}

void AICurrencyConverterViewController::showNetworkErrorAlert() {
    auto navigation = navigationController();
    // The alert appears only while this screen is the visible one. With the rate list or another
    // screen over it, a failed update changes just the labels underneath.
    if (!navigation || navigation->visibleViewController() != sharedController()) return;
    retry_.showAlert(weakSelf().lock());
}

void AICurrencyConverterViewController::alertViewClickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
    // The answer is true when the pressed button asks for another attempt; the whole update path
    // then runs again from its start.
    if (retry_.answer(buttonIndex)) startUpdatingCurrency();
}

void AICurrencyConverterViewController::saveCurrentTableLocations() {
    // Both wheels are needed. If one is missing, nothing is written and the earlier pair of
    // offsets stays as it was.
    if (!pickerTableView_ || !pickerTableView_->tableView1() || !pickerTableView_->tableView2()) return;
    auto defaults = core::UserDefaults::standard();
    // Offsets pass through float, so the stored value has only single precision.
    defaults->setDouble(static_cast<float>(pickerTableView_->tableView1()->contentOffset().y), kTableOffset1Key);
    defaults->setDouble(static_cast<float>(pickerTableView_->tableView2()->contentOffset().y), kTableOffset2Key);
    // Written out at once, as this also runs when the app is leaving the foreground and may not
    // get another chance.
    defaults->synchronize();
}

void AICurrencyConverterViewController::loadCurrentTableLocations() {
    if (!pickerTableView_ || !pickerTableView_->tableView1() || !pickerTableView_->tableView2()) return;
    auto defaults = core::UserDefaults::standard();
    pickerTableView_->scrollWheelToOffset(*pickerTableView_->tableView1(), defaults->doubleForKey(kTableOffset1Key));
    pickerTableView_->scrollWheelToOffset(*pickerTableView_->tableView2(), defaults->doubleForKey(kTableOffset2Key));
}

void AICurrencyConverterViewController::didPressHelpButton(ui::InterfaceObject&) {
    CurrencyTracking::track(TrackingEventKindContent, CurrencyTracking::kConverterPath, "/Help/", "Hjelp");
    auto help = std::make_shared<AIHelpViewController>();
    help->setHTMLString(rmLocalizedString("CurrencyCalculatorHelpKey"));
    presentModalViewController(std::make_shared<AIBaseNavigationController>(help), true);
}

void AICurrencyConverterViewController::didPressCurrencyExchangeTypePickerButton(ui::InterfaceObject&) {
    auto picker = std::make_shared<AICurrencyExchangeTypePicker>();
    // As delegate, this screen hears when the picker closes and then recalculates with the chosen
    // exchange type.
    picker->setDelegate(std::dynamic_pointer_cast<AICurrencyExchangeTypePickerDelegate>(sharedController()));
    presentModalViewController(std::make_shared<AIBaseNavigationController>(picker), true);
}

void AICurrencyConverterViewController::didPressViewList(ui::InterfaceObject&) {
    auto list = std::make_shared<AICurrencyListViewController>();
    auto wrapper = firstInterfaceObject<ui::NavigationController>(kNavigationInterface);
    auto navigation = navigationController();
    // If the interface file gives no navigation controller, or this screen is not inside one, the
    // list is not opened and nothing else changes.
    if (!wrapper || !navigation) return;
    wrapper->setModalTransitionStyle(ui::ModalTransitionStyle::FlipHorizontal);
    wrapper->navigationBar()->setTranslucent(false);
    wrapper->setViewControllers({list});
    // Calling through the derived type picks a method of this name declared there, even if it is
    // not virtual.
    if (auto base = std::dynamic_pointer_cast<AIBaseNavigationController>(navigation)) base->presentModalViewController(wrapper, true);
    else navigation->presentModalViewController(wrapper, true);
}

void AICurrencyConverterViewController::didPressKeypadButton(ui::InterfaceObject& sender) {
    // Keys are ignored until there are currencies to convert between.
    if (currencies_.empty() || !currencyChanger_) return;
    // The key is known only by its view tag, so a sender that is not a view is ignored.
    if (auto* key = dynamic_cast<ui::View*>(&sender)) currencyChanger_->doOperationOnChangeFieldForNumber(key->tag());
}

// Starts the wait for a long press: if the key is still held after kBackspaceClearDelay, the whole
// focused field is cleared. A release before that cancels it.
void AICurrencyConverterViewController::didPressBackspace(ui::InterfaceObject&) {
    // A press during a running wait is ignored. Replacing the timer would drop the only handle for
    // cancelling the first one.
    if (currencies_.empty() || (backSpaceTimer_ && backSpaceTimer_->isValid())) return;
    auto weak = weakSelf();
    backSpaceTimer_ = core::RunLoop::main().schedule(kBackspaceClearDelay, [weak] {
        if (auto self = weak.lock(); self && self->currencyChanger_) self->currencyChanger_->clearField();
    });
}

void AICurrencyConverterViewController::didReleaseBackspace(ui::InterfaceObject&) { stopBackspaceTimer(); }

void AICurrencyConverterViewController::stopBackspaceTimer() {
    // Moving the timer out empties the member before the cancel, so a second call finds nothing to
    // do.
    if (auto timer = std::move(backSpaceTimer_)) timer->cancel();
}

void AICurrencyConverterViewController::didPressSwapFocus(ui::InterfaceObject&) {
    if (currencyChanger_) currencyChanger_->didPressSwapFocus();
}

// Stores both wheel positions, kept within the list, and lets updatePicker pass the matching
// currencies on and convert again.
void AICurrencyConverterViewController::didChangeSelectedValueIndex1(int index1, int index2) {
    if (currencies_.empty()) return;
    selectedLeftComponentIndex_ = clampedIndex(index1);
    selectedRightComponentIndex_ = clampedIndex(index2);
    updatePicker();
}

void AICurrencyConverterViewController::didStartUpdatingCurrency() { showLoadingView(true, false); }

// Loading stays true on failure, which keeps the cover and the error text on screen and the list
// button disabled.
void AICurrencyConverterViewController::didFailUpdatingCurrency() { showLoadingView(true, true); }

void AICurrencyConverterViewController::didFinishUpdatingCurrency() {
    // The new rates are in place before the cover is lifted, so the old ones are not seen in
    // between.
    loadCurrency();
    showLoadingView(false, false);
}

void AICurrencyConverterViewController::didCloseCurrencyExchangeTypePicker() {
    core::Log::write(core::format("%s [Line %d] didCloseCurrencyExchangeTypePicker",
                                  "-[AICurrencyConverterViewController didCloseCurrencyExchangeTypePicker]", __LINE__));
    // The typed amount is unchanged, but its converted value depends on the exchange type, so the
    // other field is worked out again and the status line refreshed.
    if (currencyChanger_) currencyChanger_->calculate();
    updateStatusText();
}
