#pragma once

#include <memory>
#include <optional>
#include <string>

#include "currency-and-locations/AIReceiptCurrencyPickerDelegate.h"
#include "currency-and-locations/APCurrencyExchange.h"
#include "shell/AIBaseTableViewController.h"
#include "shell/AILabel.h"

// The pair editor: two rows, the pair's from and to currency, each opening the currency picker.
// A choice goes into the pair and is saved (a new from currency makes it the user's own pair,
// which the rate feed keeps).
class AICurrencyEditListViewController : public AIBaseTableViewController, public AIReceiptCurrencyPickerDelegate {
public:
    static constexpr double kRowHeight = 50;
    static constexpr int kTitleTag = 10;
    static constexpr int kNameTag = 20;
    static constexpr int kFlagTag = 30;

    AICurrencyEditListViewController() : AIBaseTableViewController("AIGroupedTableViewController") {}

    std::string className() const override { return "AICurrencyEditListViewController"; }

    const std::shared_ptr<APCurrencyExchange>& currencyExchange() const { return currencyExchange_; }
    void setCurrencyExchange(std::shared_ptr<APCurrencyExchange> exchange) { currencyExchange_ = std::move(exchange); }
    // Made on first use.
    const std::shared_ptr<ui::TableViewCell>& fromCell();
    const std::shared_ptr<ui::TableViewCell>& toCell();

    void viewDidLoad() override;
    static std::shared_ptr<ui::View> tableHeaderForController();
    static std::shared_ptr<ui::TableViewCell> defaultCell();
    static std::shared_ptr<AILabel> defaultLabelStartingAtPoint(gfx::Point point, const gfx::Color& color, bool bold);
    static void addView(const std::shared_ptr<ui::View>& view, ui::View& parent, int tag);
    static void refreshContentOfCell(ui::TableViewCell& cell, const std::shared_ptr<APCurrency>& currency);

    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return 1; }
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override { return 2; }
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void didSelectCurrency(const std::shared_ptr<APCurrency>& currency) override;

private:
    std::shared_ptr<ui::TableViewCell> makeRow(const char* titleKey, const std::shared_ptr<APCurrency>& currency);

    std::shared_ptr<APCurrencyExchange> currencyExchange_;
    std::shared_ptr<ui::TableViewCell> fromCell_;
    std::shared_ptr<ui::TableViewCell> toCell_;
    // The row whose currency the open picker chooses.
    std::optional<std::size_t> editedRow_;
};
