/*
 * Draws the back of an account card from the state of the account whose number is in
 * currentAccountIndex_. setupTransactionData stores the number and calls updateUI, which removes
 * the previous spinner, texts and reload button and then shows either the table or the views for
 * loading or failure. The table methods read the account afresh by that number on each call, so
 * nothing is copied here. Once attachToAccount has been called, the account's redraw callback
 * leads back to updateUI. Closing flips the card, detaches this view and runs the stored close
 * block once.
 */
#include "campaigns/AICampaignTransactionListView.h"

#include "VuzoRed/UsageTracker.h"
#include "campaigns/AICampaignWallCell.h"
#include "campaigns/CampaignAccounts.h"
#include "campaigns/CampaignCardLook.h"
#include "campaigns/TransactionListTableCell.h"
#include "core/Format.h"
#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"
#include "ui/Animator.h"

namespace {

using Look = CampaignCardLook;

const gfx::Color kShadedRow = gfx::Color(0.965, 0.965, 0.965, 1);

}  // namespace

// Shared by all instances: setting up one back changes the account that the others would read.
int AICampaignTransactionListView::currentAccountIndex_ = 0;

std::shared_ptr<AICampaignTransactionListView> AICampaignTransactionListView::fromInterface() {
    return firstInterfaceObject<AICampaignTransactionListView>(kInterfaceName);
}

void AICampaignTransactionListView::awakeFromInterface() {
    ui::View::awakeFromInterface();
    auto self = sharedView();
    closeButton_ = IdentifiedSubview::find<ui::Button>(self, "closeButton");
    tableView_ = IdentifiedSubview::find<ui::TableView>(self, "tableView");
    if (closeButton_) {
        // The button belongs to this view, so its action holds the view weakly; a strong pointer
        // would form a cycle and keep both alive.
        std::weak_ptr<ui::View> weak = self;
        closeButton_->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto back = std::dynamic_pointer_cast<AICampaignTransactionListView>(weak.lock()))
                back->didPressCloseButton();
        });
    }
}

// The callback holds the view weakly: the account does not keep a removed back alive, and a call
// after its end does nothing.
void AICampaignTransactionListView::attachToAccount(BizBalanceInAppAccount& account) {
    std::weak_ptr<ui::View> weak = sharedView();
    account.setTransactionViewRedraw([weak] {
        if (auto back = std::dynamic_pointer_cast<AICampaignTransactionListView>(weak.lock())) back->updateUI();
    });
}

void AICampaignTransactionListView::setupTransactionData(int n, std::function<void()> onClose) {
    // Stored before updateUI, which looks the account up by this number.
    currentAccountIndex_ = n;
    onCloseFunc_ = std::move(onClose);
    updateUI();
    UsageTracker::sharedInstance()->accountTransactionsDidAppear(n);
}

void AICampaignTransactionListView::updateUI() {
    auto account = CampaignAccounts::account(currentAccountIndex_);
    if (account) setupCardTitle(*account);
    // Runs before any state is drawn, because the add methods overwrite their pointers without
    // removing the old view. It also runs when there is no account, so no old spinner or text
    // stays behind.
    cleanUpUI();
    if (!account) return;
    switch (account->cardBackStatus()) {
        case BizBalanceInAppAccount::Ready: showTable(); break;
        case BizBalanceInAppAccount::Loading:
            if (tableView_) tableView_->setHidden(true);
            addSpinner();
            addBoldTextOne(Look::text("FetchingTransactionsKey"), 105);
            break;
        case BizBalanceInAppAccount::Failed:
            if (tableView_) tableView_->setHidden(true);
            addBoldTextOne(Look::text("UpdateTransactionsKey"), 125);
            addBoldTextTwo(Look::text("TuvError_ViZ_TryAgainTransactions"), 65);
            addReloadButton();
            break;
        // Other states add nothing and leave the table's visibility as it was.
        default: break;
    }
}

void AICampaignTransactionListView::showTable() {
    if (!tableView_) return;
    auto self = std::dynamic_pointer_cast<AICampaignTransactionListView>(sharedView());
    // Both roles are set before reloadData, which needs them to ask for rows.
    tableView_->setTableDelegate(self);
    tableView_->setDataSource(self);
    tableView_->setHidden(false);
    tableView_->reloadData();
    tableView_->setScrollsToTop(false);
}

void AICampaignTransactionListView::setupCardTitle(const BizBalanceInAppAccount& account) {
    // The title is made once and cleanUpUI leaves it alone, so later redraws keep the first text.
    if (topTitle_) return;
    // For NOK the kroner and øre parts are joined with nothing between them, so any separator has
    // to come from the parts themselves. For another currency, the name Savings, type EUR and
    // balance 12.50 give "Savings (EUR 12.50)".
    const std::string title =
        account.currencyType() == "NOK"
            ? core::format("%@ (%@%@)", account.name(), account.getAvailableBalanceKroner(),
                           account.getAvailableBalanceOre())
            : core::format("%@ (%@ %@)", account.name(), account.currencyType(), account.balance());
    topTitle_ = Look::titleLine(title);
    addSubview(topTitle_);
}

void AICampaignTransactionListView::addSpinner() {
    spinner_ = Look::spinner({Look::kCentreX, 85});
    addSubview(spinner_);
}

void AICampaignTransactionListView::addBoldTextOne(const std::string& text, double y) {
    boldText_ = Look::statusLine(text, y);
    addSubview(boldText_);
}

void AICampaignTransactionListView::addBoldTextTwo(const std::string& text, double y) {
    boldText2_ = Look::statusLine(text, y);
    addSubview(boldText2_);
}

void AICampaignTransactionListView::addReloadButton() {
    reloadButton_ = Look::reloadButton({Look::kCentreX, 95});
    std::weak_ptr<ui::View> weak = sharedView();
    // TouchDown makes the reload start as the finger lands, while the close button waits for the
    // release.
    reloadButton_->addAction(ui::TouchDown, [weak](ui::Control&) {
        if (auto back = std::dynamic_pointer_cast<AICampaignTransactionListView>(weak.lock())) back->reloadAccount();
    });
    addSubview(reloadButton_);
}

void AICampaignTransactionListView::cleanUpUI() {
    if (spinner_) {
        spinner_->stopAnimating();
        spinner_->removeFromSuperview();
        spinner_.reset();
    }
    // The loop takes the addresses of the fields, so that reset empties the members and not copies
    // of them.
    for (auto* label : {&boldText_, &boldText2_}) {
        if (!*label) continue;
        (*label)->removeFromSuperview();
        label->reset();
    }
    if (reloadButton_) {
        reloadButton_->removeFromSuperview();
        reloadButton_.reset();
    }
}

// Draws nothing itself; the view changes when the account calls the redraw callback.
void AICampaignTransactionListView::reloadAccount() { CampaignAccounts::fetchTransactions(currentAccountIndex_); }

// Without a superview there is nothing to flip, and the close block stays stored. The animation
// block holds both the cell and this view strongly, so removing the view from its parent cannot
// destroy it halfway.
void AICampaignTransactionListView::didPressCloseButton() {
    auto cell = superview();
    if (!cell) return;
    auto self = std::dynamic_pointer_cast<AICampaignTransactionListView>(sharedView());
    ui::Animator::transition(cell, kFlipDuration, ui::AnimationOptions::TransitionFlipFromLeft, [cell, self] {
        // The card's pointer is cleared only if it still names this view, so a newer back is left
        // in place.
        if (auto card = std::dynamic_pointer_cast<AICampaignWallCell>(cell); card && card->transactionView() == self)
            card->setTransactionView(nullptr);
        self->removeFromSuperview();
    });
    runCloseBlock();
}

void AICampaignTransactionListView::runCloseBlock() {
    // The block is taken out before it is called, so a second close finds none and the block
    // itself may store a new one. The explicit nullptr is needed because a moved-from function has
    // no guaranteed content.
    auto close = std::move(onCloseFunc_);
    onCloseFunc_ = nullptr;
    if (close) close();
}

std::size_t AICampaignTransactionListView::transactionCount() const {
    auto account = CampaignAccounts::account(currentAccountIndex_);
    return account ? account->transactions().size() : 0;
}

std::size_t AICampaignTransactionListView::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) {
    // One row is added for the log-in invitation: 5 transactions give 6 rows, none gives 1, and a
    // missing account gives 0.
    return CampaignAccounts::account(currentAccountIndex_) ? transactionCount() + 1 : 0;
}

std::shared_ptr<ui::TableViewCell> AICampaignTransactionListView::lastRowCell(ui::TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier(kSimpleCellIdentifier);
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kSimpleCellIdentifier);
    auto& label = cell->textLabel();
    label->setText(Look::text("LogInForMoreTransactionsKey"));
    label->setTextColor(gfx::Color::lightGray());
    label->setFont(Look::arial(12));
    label->setNumberOfLines(2);
    label->setTextAlignment(gfx::TextAlignment::Center);
    return cell;
}

std::shared_ptr<ui::TableViewCell> AICampaignTransactionListView::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath indexPath) {
    const std::size_t row = indexPath.row;
    // Rows count from 0, so with 5 transactions row 5 is the invitation. The test also keeps the
    // account getters below from being asked for a row past the end.
    if (row >= transactionCount()) return lastRowCell(table);
    auto cell = std::dynamic_pointer_cast<TransactionListTableCell>(
        table.dequeueReusableCellWithIdentifier(TransactionListTableCell::kIdentifier));
    if (!cell) cell = TransactionListTableCell::fromInterface();
    // A plain empty cell stands in when the interface file yields none, so the table still gets a
    // cell.
    if (!cell) return std::make_shared<ui::TableViewCell>();
    auto account = CampaignAccounts::account(currentAccountIndex_);
    if (!account) return cell;
    if (cell->transactionLabel()) cell->transactionLabel()->setText(account->getTransactionName(row));
    if (cell->dateLabel()) cell->dateLabel()->setText(account->getTransactionDate(row));
    if (cell->amountLabel()) cell->amountLabel()->setText(account->getTransactionAmount(row));
    return cell;
}

void AICampaignTransactionListView::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                             ui::IndexPath indexPath) {
    // Even rows are set too, so that a reused shaded cell does not break the pattern.
    cell.setBackgroundColor(indexPath.row % 2 == 1 ? kShadedRow : gfx::Color::white());
}

std::optional<double> AICampaignTransactionListView::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                     ui::IndexPath indexPath) {
    // Uses the same boundary as the cell method: with 5 transactions, rows 0 to 4 are 20 high and
    // row 5 is 60. The two must change together.
    return indexPath.row < transactionCount() ? kTransactionRowHeight : kLastRowHeight;
}
