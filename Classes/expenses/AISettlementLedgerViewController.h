/*
 * Declares one screen object that serves as its table's data source and delegate and as the
 * delegate of the mail composer. It works on two pieces of state: the settlement handed in from
 * outside, and a ledger of debts that the static ordering function can arrange without any screen.
 * A section index in the table calls stands for a position in that ordered ledger, so rows and
 * ledger must change together. The navigation controller belongs to the surrounding screen and is
 * held weakly.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "expenses/AISettlementTab.h"
#include "expenses/APSettlement.h"
#include "expenses/BizSettlement.h"
#include "messaging/MailComposeViewControllerDelegate.h"
#include "persons/APPerson.h"
#include "shell/AIBaseViewController.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/TableView.h"

// The who-pays-whom tab of the settlement screen: one section per debtor (the owner's own
// debts first, the others by the debtor's identifier) with a header row and one row per
// payment, a message while nobody owes anything, and the whole settlement mailed as a report
// to every participant with an address.
class AISettlementLedgerViewController : public AIBaseViewController,
                                         public AISettlementTab,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate,
                                         public messaging::MailComposeViewControllerDelegate {
public:
    // Heights are in points. A debtor with three payments takes 23 + 3 * 45 = 158 points, the
    // header row included.
    static constexpr double kHeaderRowHeight = 23;
    static constexpr double kPaymentRowHeight = 45;

    AISettlementLedgerViewController() : AIBaseViewController("AISettlementLedgerViewController") {}

    std::string className() const override { return "AISettlementLedgerViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APSettlement>& settlement() const { return settlement_; }
    // Stores the pointer and nothing more: debts_ and the table keep showing the earlier
    // settlement until they are rebuilt.
    void setSettlement(const std::shared_ptr<APSettlement>& settlement) override { settlement_ = settlement; }
    void setParentNavigationControllerAndNavigationItem(const std::shared_ptr<ui::NavigationController>& navigation,
                                                        const std::shared_ptr<ui::NavigationItem>& item) override;
    // Null when no navigation controller was handed over or when it has been destroyed, so test
    // the result before use. The returned pointer keeps it alive for as long as the caller holds
    // it.
    std::shared_ptr<ui::NavigationController> parentNavigationController() const { return parentNavigationController_.lock(); }

    // The debtors in display order with their payments.
    const BizSettlement::LedgerDictionary& debts() const { return debts_; }
    // The debts sorted by the debtor's identifier, the owner's moved to the front.
    static BizSettlement::LedgerDictionary displayOrder(BizSettlement::LedgerDictionary debts,
                                                        const std::shared_ptr<APPerson>& owner);

    // These accessors return references to the members themselves, and the pointers are null until
    // something has filled them in.
    const std::shared_ptr<ui::TableView>& settlementTableView() const { return settlementTableView_; }
    const std::shared_ptr<ui::View>& noLedgersView() const { return noLedgersView_; }
    const std::shared_ptr<ui::Label>& settlementTitleLabel() const { return settlementTitleLabel_; }
    const std::shared_ptr<ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<ui::BarButtonItem>& mailButton() const { return mailButton_; }
    const std::string& trackMainPath() const { return trackMainPath_; }
    const std::string& trackPage() const { return trackPage_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void didPressMailButton(ui::InterfaceObject& sender);
    void mailComposeControllerDidFinishWithResult(messaging::MailComposeViewController& controller,
                                                  messaging::MailComposeResult result,
                                                  const std::optional<core::Error>& error) override;

    std::size_t numberOfSectionsInTableView(ui::TableView&) override;
    // The header adds one to the number of payments, so a debtor with three payments has four
    // rows.
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    std::optional<ui::IndexPath> tableViewWillSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

private:
    std::string debtorName(const std::shared_ptr<APPerson>& debtor) const;
    void showTableOrMessage();
    void setupTrackingPathAndPage();
    void track(int kind, const std::string& end);

    // Shared with the caller of setSettlement, so the settlement stays alive while this tab refers
    // to it.
    std::shared_ptr<APSettlement> settlement_;
    std::shared_ptr<APPerson> owner_;
    // Order matters here, since sections are looked up by position. Reordering it without
    // reloading the table would put payments under the wrong debtor.
    BizSettlement::LedgerDictionary debts_;
    // Weak, because a strong pointer from a tab to the stack that contains it could keep both
    // alive for good.
    std::weak_ptr<ui::NavigationController> parentNavigationController_;
    std::shared_ptr<ui::BarButtonItem> mailButton_;
    std::string trackMainPath_;
    std::string trackPage_;
    std::shared_ptr<ui::Label> settlementTitleLabel_;
    std::shared_ptr<ui::Label> currencyLabel_;
    std::shared_ptr<ui::Label> amountLabel_;
    std::shared_ptr<ui::Label> sumExpencesLabel_;
    std::shared_ptr<ui::TableView> settlementTableView_;
    std::shared_ptr<ui::Label> noLedgersTitleLabel_;
    std::shared_ptr<ui::Label> noLedgersBodyLabel_;
    std::shared_ptr<ui::View> noLedgersView_;
};
