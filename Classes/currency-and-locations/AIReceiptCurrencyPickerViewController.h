#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "currency-and-locations/AIReceiptCurrencyPickerDelegate.h"
#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/BizCurrencyUpdaterObserver.h"
#include "currency-and-locations/CurrencyUpdateRetry.h"
#include "shell/AIBaseViewController.h"
#include "ui/AlertViewDelegate.h"
#include "ui/Label.h"
#include "ui/TableView.h"

// The one screen that picks a currency of the stored rate list (for a receipt, an outlay or a
// side of a rate-list pair): each row shows a flag, a name and what one unit block is worth in
// the local currency, the chosen one ticked. Due rates are refreshed while it is open; a failure
// without a network offers a reload or the cached rates.
class AIReceiptCurrencyPickerViewController : public AIBaseViewController,
                                              public BizCurrencyUpdaterObserver,
                                              public ui::TableViewDataSource,
                                              public ui::TableViewDelegate,
                                              public ui::AlertViewDelegate {
public:
    static constexpr const char* kInterfaceName = "AIRecieptCurrencyPickerView";
    static constexpr const char* kCellInterfaceName = "AIReceiptCurrencyPickerCell";
    static constexpr const char* kCellIdentifier = "AIReceiptCurrencyPickerCell";
    static constexpr double kRowHeight = 50;
    static constexpr int kNameTag = 10;
    static constexpr int kValueTag = 11;
    static constexpr int kFlagTag = 20;
    static constexpr int kCheckTag = 21;

    AIReceiptCurrencyPickerViewController() : AIBaseViewController(kInterfaceName) {}

    std::string className() const override { return "AIReceiptCurrencyPickerViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APCurrency>& selectedCurrency() const { return selectedCurrency_; }
    void setSelectedCurrency(std::shared_ptr<APCurrency> currency) { selectedCurrency_ = std::move(currency); }
    const std::shared_ptr<AIReceiptCurrencyPickerDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<AIReceiptCurrencyPickerDelegate> delegate) { delegate_ = std::move(delegate); }
    // The rate updater; the shared one unless set before the view loads.
    void setCurrencyUpdater(std::shared_ptr<BizCurrencyUpdater> updater) { updater_ = std::move(updater); }

    // None until the first load.
    const std::optional<std::vector<std::shared_ptr<APCurrency>>>& currencies() const { return currencies_; }
    const std::shared_ptr<ui::TableView>& currencyTable() const { return currencyTable_; }
    const std::shared_ptr<ui::Label>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<ui::AlertView>& networkErrorAlert() const { return retry_.alert(); }
    bool isObservingUpdates() const { return static_cast<bool>(rateObserver_); }

    // The title the bar shows: the opener's, else "RecieptEditChooseCurrencyKey".
    std::string screenTitle() const;
    // The row's value text: "<unit> <code> = <worth> <local code>".
    static std::string valueText(const std::shared_ptr<APCurrency>& currency);

    void viewDidLoad() override;
    void updateCurrency();
    void showNetworkErrorAlert();
    void didPressBackButton(ui::InterfaceObject& sender) override;

    void didStartUpdatingCurrency() override;
    void didFinishUpdatingCurrency() override;
    void didFailUpdatingCurrency() override;
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return currencies_ ? 1 : 0; }
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

private:
    // Replaces the list with the stored currencies and shows it.
    void loadList();
    void setMessage(const char* key);
    // A popped picker hears nothing more.
    void stopObserving();

    std::shared_ptr<BizCurrencyUpdater> updater_ = BizCurrencyUpdater::sharedInstance();
    std::shared_ptr<APCurrency> selectedCurrency_;
    std::shared_ptr<AIReceiptCurrencyPickerDelegate> delegate_;
    std::optional<std::vector<std::shared_ptr<APCurrency>>> currencies_;
    std::shared_ptr<ui::TableView> currencyTable_;
    std::shared_ptr<ui::Label> messageLabel_;
    CurrencyUpdateRetry retry_;
    std::vector<core::ObserverToken> applicationObservers_;
    core::ObserverToken rateObserver_;
};
