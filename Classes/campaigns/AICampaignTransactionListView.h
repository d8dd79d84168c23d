#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quick-balance/BizBalanceInAppAccount.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDelegate.h"
#include "ui/View.h"

// The back of an account card: the account's last transactions (while they load, a spinner;
// when they failed, a reload button), then a row inviting the user to log in for more. Its
// close button flips the card back.
class AICampaignTransactionListView : public ui::View,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
public:
    static constexpr const char* kInterfaceName = "AICampaignTransactionListView";
    static constexpr const char* kSimpleCellIdentifier = "SimpleTableCell";
    static constexpr double kTransactionRowHeight = 20;
    static constexpr double kLastRowHeight = 60;
    static constexpr double kFlipDuration = 0.5;

    // The first object of the interface file; nullptr when the file fails.
    static std::shared_ptr<AICampaignTransactionListView> fromInterface();
    // The card number every back shows (one card is flipped at a time).
    static int currentAccountIndex() { return currentAccountIndex_; }

    std::string className() const override { return "AICampaignTransactionListView"; }
    void awakeFromInterface() override;

    const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::function<void()>& onCloseFunc() const { return onCloseFunc_; }
    const std::shared_ptr<ui::Label>& topTitle() const { return topTitle_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& spinner() const { return spinner_; }
    const std::shared_ptr<ui::Label>& boldText() const { return boldText_; }
    const std::shared_ptr<ui::Label>& boldText2() const { return boldText2_; }
    const std::shared_ptr<ui::Button>& reloadButton() const { return reloadButton_; }

    // Redraws this back whenever the account's back state changes.
    void attachToAccount(BizBalanceInAppAccount& account);
    // Shows card n; `onClose` runs after the flip back.
    void setupTransactionData(int n, std::function<void()> onClose);
    // Draws the back for the current account's back state.
    void updateUI();
    // Asks for the current account's transactions again.
    void reloadAccount();
    // Flips the card back and then runs the close block.
    void didPressCloseButton();
    // Runs the close block once, if there is one.
    void runCloseBlock();

    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView& table, ui::TableViewCell& cell,
                                                   ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

private:
    void setupCardTitle(const BizBalanceInAppAccount& account);
    void addSpinner();
    void addBoldTextOne(const std::string& text, double y);
    void addBoldTextTwo(const std::string& text, double y);
    void addReloadButton();
    void cleanUpUI();
    void showTable();
    std::size_t transactionCount() const;
    std::shared_ptr<ui::TableViewCell> lastRowCell(ui::TableView& table);

    static int currentAccountIndex_;

    std::shared_ptr<ui::Button> closeButton_;
    std::shared_ptr<ui::TableView> tableView_;
    std::function<void()> onCloseFunc_;
    std::shared_ptr<ui::Label> topTitle_;
    std::shared_ptr<ui::ActivityIndicatorView> spinner_;
    std::shared_ptr<ui::Label> boldText_;
    std::shared_ptr<ui::Label> boldText2_;
    std::shared_ptr<ui::Button> reloadButton_;
};
