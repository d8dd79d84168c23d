/*
 * Declares a screen that is driven by callbacks: it is itself the delegate of its wheels, of the
 * exchange-type picker and of its alert, and the observer of the rate updater. The choice on the
 * wheels is held as two plain indices beside the currency list, while the alert and the cache
 * flags of a retry sit in retry_ and are read through forwarding getters. The view members start
 * out null, so an updater can be set before any of them exists.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "currency-and-locations/AICurrencyChangerView.h"
#include "currency-and-locations/AICurrencyExchangeTypePickerDelegate.h"
#include "currency-and-locations/AIPickerTableView.h"
#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/BizCurrencyUpdaterObserver.h"
#include "currency-and-locations/CurrencyUpdateRetry.h"
#include "shell/AIAppletBaseViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertViewDelegate.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// The currency converter applet's root screen: two amount fields over two currency wheels and a
// keypad. It refreshes the rates when they are due, shows progress while they load and offers the
// cached rate list when the download fails; its bar opens the exchange-type picker and the rate list.
class AICurrencyConverterViewController : public AIAppletBaseViewController,
                                          public AICurrencyExchangeTypePickerDelegate,
                                          public BizCurrencyUpdaterObserver,
                                          public AIPickerTableViewDelegate,
                                          public ui::AlertViewDelegate {
public:
    // One key for each wheel, so that the two offsets stay apart. The texts have to differ from
    // each other, or one wheel's position would replace the other's.
    static constexpr const char* kTableOffset1Key = "AICurrencyConverterTableOffset1";
    static constexpr const char* kTableOffset2Key = "AICurrencyConverterTableOffset2";
    static constexpr double kBackspaceClearDelay = 0.5;
    static constexpr double kListButtonX = 39;

    // The class name is typed out here and again in className(). The compiler ties neither literal
    // to the class, so a rename has to change both by hand.
    AICurrencyConverterViewController() : AIAppletBaseViewController("AICurrencyConverterViewController") {}

    std::string className() const override { return "AICurrencyConverterViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // The rate updater; the shared one unless set before the view loads.
    const std::shared_ptr<BizCurrencyUpdater>& currencyUpdater() const { return updater_; }
    // Replaces the instance taken at construction. The pointer is stored as given, null included.
    void setCurrencyUpdater(std::shared_ptr<BizCurrencyUpdater> updater) { updater_ = std::move(updater); }

    // These getters return references to the members, not copies. A caller that may outlive the
    // screen, or that needs the object after the member is reset, has to copy the result into a
    // shared_ptr of its own.
    const std::shared_ptr<AICurrencyChangerView>& currencyChanger() const { return currencyChanger_; }
    const std::shared_ptr<AIPickerTableView>& pickerTableView() const { return pickerTableView_; }
    const std::shared_ptr<ui::ImageView>& pickerLoadingImageView() const { return pickerLoadingImageView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& pickerLoadingIndicatorView() const { return pickerLoadingIndicatorView_; }
    const std::shared_ptr<ui::Label>& loadingLabel() const { return loadingLabel_; }
    const std::shared_ptr<ui::Label>& loadingErrorLabel() const { return loadingErrorLabel_; }
    const std::shared_ptr<ui::Label>& lastUpdatedLabel() const { return lastUpdatedLabel_; }
    // The exchange-type button of the bar (the name is the screen's own).
    const std::shared_ptr<ui::Button>& helpButton() const { return helpButton_; }
    const std::shared_ptr<ui::Button>& listButton() const { return listButton_; }
    const std::vector<std::shared_ptr<APCurrency>>& currencies() const { return currencies_; }
    // Both indices start at 0 while the currency list starts empty, so 0 does not prove that a
    // currency exists. Check the list's size before using either one as an index into it.
    int selectedLeftComponentIndex() const { return selectedLeftComponentIndex_; }
    int selectedRightComponentIndex() const { return selectedRightComponentIndex_; }
    // The alert and the two flags below have no copy in this class: each getter asks retry_, so
    // they can't drift apart from it.
    const std::shared_ptr<ui::AlertView>& nettworkErrorAlert() const { return retry_.alert(); }
    bool tryCache() const { return retry_.tryCache(); }
    bool cacheExists() const { return retry_.cacheExists(); }
    // Running means that a timer is held, whether or not it has fired. Code that ends the timer
    // must therefore also reset the pointer, or this stays true.
    bool isBackspaceTimerRunning() const { return backSpaceTimer_ != nullptr; }

    void viewDidLoad() override;
    // Coming back from the rate list: the conversion and the status line follow the exchange type.
    void viewWillAppear(bool animated) override;
    // Keeps the wheel offsets when the screen goes away or is covered.
    void viewWillDisappear(bool animated) override;

    void startUpdatingCurrency();
    void loadCurrency();
    void updatePicker();
    void updateStatusText();
    // Two bools in a row: swapped arguments compile without a warning, so check the order at each
    // call.
    void showLoadingView(bool loading, bool errorMessage);
    void showNetworkErrorAlert();
    void saveCurrentTableLocations();
    void loadCurrentTableLocations();

    // The press handlers share one signature, a ui::InterfaceObject& and no result, which is the
    // shape that an action binding takes. A handler with other parameters could not be bound in
    // the same way.
    void didPressHelpButton(ui::InterfaceObject& sender);
    void didPressCurrencyExchangeTypePickerButton(ui::InterfaceObject& sender);
    void didPressViewList(ui::InterfaceObject& sender);
    void didPressKeypadButton(ui::InterfaceObject& sender);
    void didPressBackspace(ui::InterfaceObject& sender);
    void didReleaseBackspace(ui::InterfaceObject& sender);
    void didPressSwapFocus(ui::InterfaceObject& sender);

    void didChangeSelectedValueIndex1(int index1, int index2) override;
    void didStartUpdatingCurrency() override;
    void didFailUpdatingCurrency() override;
    void didFinishUpdatingCurrency() override;
    void didCloseCurrencyExchangeTypePicker() override;
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

private:
    void observeApplication();
    void setUpNavigationBar();
    void stopBackspaceTimer();
    int clampedIndex(int index) const;
    // For closures that may outlive the screen. If the screen held a timer whose closure held the
    // screen by shared_ptr, the two would keep each other alive; a weak pointer breaks that cycle
    // and has to be locked before use.
    std::weak_ptr<AICurrencyConverterViewController> weakSelf();

    // The initializer runs for each new controller, so the shared updater is fetched even when
    // setCurrencyUpdater replaces it a moment later.
    std::shared_ptr<BizCurrencyUpdater> updater_ = BizCurrencyUpdater::sharedInstance();
    std::shared_ptr<AICurrencyChangerView> currencyChanger_;
    std::shared_ptr<AIPickerTableView> pickerTableView_;
    std::shared_ptr<ui::ImageView> pickerLoadingImageView_;
    std::shared_ptr<ui::ActivityIndicatorView> pickerLoadingIndicatorView_;
    std::shared_ptr<ui::Label> loadingLabel_;
    std::shared_ptr<ui::Label> loadingErrorLabel_;
    std::shared_ptr<ui::Label> lastUpdatedLabel_;
    std::shared_ptr<ui::Button> helpButton_;
    std::shared_ptr<ui::Button> listButton_;
    std::vector<std::shared_ptr<APCurrency>> currencies_;
    std::shared_ptr<core::Timer> backSpaceTimer_;
    int selectedLeftComponentIndex_ = 0;
    int selectedRightComponentIndex_ = 0;
    // Held by value: the retry state begins afresh with each controller and ends with it.
    CurrencyUpdateRetry retry_;
    bool isAppearedOnce_ = false;
    std::vector<core::ObserverToken> applicationObservers_;
    core::ObserverToken rateObserver_;
};
