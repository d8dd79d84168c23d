/*
 * Lists who pays whom in a settlement, with one table section per debtor: a heading row, then a
 * row for each payment that debtor has to make. viewWillAppear computes the debts, puts them in
 * display order and stores them in debts_, which then drives the table, the choice between table
 * and empty message, the mail button and the mailed document. Choosing a payment row pushes the
 * transaction screen with the matching entries. The row stays selected meanwhile, and that
 * selection is how the next viewWillAppear recognises a return. The tracking path is set in
 * viewDidAppear, before anything there is tracked.
 */
#include "expenses/AISettlementLedgerViewController.h"

#include <algorithm>

#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/CaseMapping.h"
#include "core/Format.h"
#include "currency-and-locations/BizCurrency.h"
#include "expenses/AISettlementLedgerHeaderCell.h"
#include "expenses/AISettlementLedgerTransactionViewController.h"
#include "expenses/AISettlementPersonCell.h"
#include "expenses/SettlementColors.h"
#include "expenses/SettlementTracking.h"
#include "expenses/WeakScreenAction.h"
#include "messaging/MailComposeViewController.h"
#include "persons/BizPerson.h"
#include "shell/BizMessageMail.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

// Fields bound here are tested for null wherever they are used, so the screen still works when the
// interface lacks one of them. Keep that habit for new outlets.
void AISettlementLedgerViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("settlementTitleLabel", settlementTitleLabel_);
    b.outlet("currencyLabel", currencyLabel_);
    b.outlet("amountLabel", amountLabel_);
    b.outlet("sumExpencesLabel", sumExpencesLabel_);
    b.outlet("settlementTableView", settlementTableView_);
    b.outlet("noLedgersTitleLabel", noLedgersTitleLabel_);
    b.outlet("noLedgersBodyLabel", noLedgersBodyLabel_);
    b.outlet("noLedgersView", noLedgersView_);
}

void AISettlementLedgerViewController::setParentNavigationControllerAndNavigationItem(
    const std::shared_ptr<ui::NavigationController>& navigation, const std::shared_ptr<ui::NavigationItem>& item) {
    // Stored even when the item is null, because pushing a debt's screen and presenting the mail
    // composer both depend on it.
    parentNavigationController_ = navigation;
    if (!item) return;
    item->setTitleView(titleLabelWithText(rmLocalizedString("SettlementLedgerTitleKey")));
    // Without a way to send mail the right-hand place is cleared, not just left alone, since the
    // item belongs to the parent and may already hold a button.
    if (!messaging::MailComposeViewController::canSendMail()) {
        item->setRightBarButtonItem(nullptr);
        return;
    }
    mailButton_ = barButtonItemWithImage(nullptr, ui::NamedImages::image("btn_mail.png"),
                                         weakScreenAction(*this, &AISettlementLedgerViewController::didPressMailButton));
    if (auto button = buttonOfItem(*mailButton_)) {
        button->setAccessibilityIdentifier("settlementLedger.mail");
        // The debts may not be computed yet at this point, which hides the button; viewWillAppear
        // sets the state again once they are.
        button->setHidden(debts_.empty());
    }
    item->setRightBarButtonItem(mailButton_);
}

void AISettlementLedgerViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    setNavigationIdent(std::string("SettlementLedgerViewController"));
    if (noLedgersTitleLabel_) noLedgersTitleLabel_->setText(rmLocalizedString("SettlementNoLedgersTitleKey"));
    if (noLedgersBodyLabel_) noLedgersBodyLabel_->setText(rmLocalizedString("SettlementNoLedgersKey"));
    if (currencyLabel_) currencyLabel_->setText(rmLocalizedString("CurrencyNOKKey"));
    if (sumExpencesLabel_) sumExpencesLabel_->setText(rmLocalizedString("SettlementReceiptListSumExpenditures"));
    if (settlementTableView_) {
        settlementTableView_->setSeparatorColor(SettlementColors::separator());
        const auto& footer = settlementTableView_->tableFooterView();
        // A negative bottom inset shortens the scroll range by the footer's height: a footer 50
        // high gives -50, so the list comes to rest with the footer below the visible edge.
        // Without a footer the inset is 0.
        settlementTableView_->setContentInset(gfx::EdgeInsets(0, 0, footer ? -footer->frame().height() : 0, 0));
        // The table takes shared pointers to the two interfaces, so the screen needs its own
        // shared pointer in its concrete type, not the raw this.
        auto self = std::dynamic_pointer_cast<AISettlementLedgerViewController>(sharedController());
        settlementTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        settlementTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
}

// Works on its own copy of the debts, taken by value. A null owner, or one who owes nothing,
// leaves the plain sorted order.
BizSettlement::LedgerDictionary AISettlementLedgerViewController::displayOrder(BizSettlement::LedgerDictionary debts,
                                                                               const std::shared_ptr<APPerson>& owner) {
    // A stable sort keeps debtors with equal sorting ids in the order they came in, so the
    // sections don't swap places between two showings.
    std::stable_sort(debts.begin(), debts.end(), [](const auto& a, const auto& b) {
        return a.debtor->idForSorting() < b.debtor->idForSorting();
    });
    // Compares pointers, not names or ids: the owner is found only if the entry refers to the very
    // same person object.
    auto own = std::find_if(debts.begin(), debts.end(),
                            [&](const auto& debt) { return owner && debt.debtor->person() == owner; });
    // Moves the owner's debt to the front and shifts those before it down by one: A, B, owner, C
    // becomes owner, A, B, C. A plain swap would give owner, B, A, C and break the sorting.
    if (own != debts.end()) std::rotate(debts.begin(), own, own + 1);
    return debts;
}

void AISettlementLedgerViewController::viewWillAppear(bool animated) {
    // Must come before the debts are ordered and the headings filled, as both compare debtors with
    // owner_.
    owner_ = BizPerson::owner();
    const std::string title = settlement_ ? settlement_->title().value_or("") : std::string();
    if (settlementTitleLabel_) settlementTitleLabel_->setText(title.empty() ? rmLocalizedString("ReceiptNoTitleKey") : title);
    if (amountLabel_)
        amountLabel_->setText(BizCurrency::stringFromNumber(settlement_ ? settlement_->totalAmount() : core::Decimal::zero()));
    // Back from a debt's screen the row is still selected: the sections stay as they were.
    const bool returning = settlementTableView_ && settlementTableView_->indexPathForSelectedRow();
    // With no row selected, as on the first showing, the debts are computed afresh. On a return a
    // reload would drop the selection that viewDidAppear still has to fade out.
    if (!returning) {
        debts_ = displayOrder(BizSettlement::ledgerDictionaryForSettlement(settlement_), owner_);
        if (settlementTableView_) settlementTableView_->reloadData();
    }
    // Runs on a return too, and after debts_ is settled, because it and the mail button below look
    // only at whether that list is empty.
    showTableOrMessage();
    if (mailButton_)
        if (auto button = buttonOfItem(*mailButton_)) button->setHidden(debts_.empty());
    AIBaseViewController::viewWillAppear(animated);
}

void AISettlementLedgerViewController::viewDidAppear(bool animated) {
    // Has to precede track, which reads the path and page chosen here; the row handler later
    // passes the same two values on.
    setupTrackingPathAndPage();
    track(TrackingEventKindContent, "/");
    // Deselecting waits until now because viewWillAppear uses the selection as its sign of a
    // return. Once it is cleared, the next showing computes the debts again.
    if (settlementTableView_)
        if (auto selected = settlementTableView_->indexPathForSelectedRow()) settlementTableView_->deselectRowAtIndexPath(*selected, true);
    AIBaseViewController::viewDidAppear(animated);
}

// The two views get opposite states from the same test, so the table and the message never show
// together.
void AISettlementLedgerViewController::showTableOrMessage() {
    if (settlementTableView_) settlementTableView_->setHidden(debts_.empty());
    if (noLedgersView_) noLedgersView_->setHidden(!debts_.empty());
}

void AISettlementLedgerViewController::setupTrackingPathAndPage() {
    SettlementTracking::choosePlace(navigationPath(), {"/VurIrorevuze/Nytt oppgjoer/Oppgjoer", "Nytt oppgjør"},
                                    {"/VurIrorevuze/Oppgjoer", "Oppgjør"}, trackMainPath_, trackPage_);
}

void AISettlementLedgerViewController::track(int kind, const std::string& end) {
    SettlementTracking::track(kind, trackMainPath_, end, trackPage_);
}

std::string AISettlementLedgerViewController::debtorName(const std::shared_ptr<APPerson>& debtor) const {
    // Testing debtor first matters: with both pointers null the comparison alone would hold, and a
    // missing person would be shown as "you".
    if (debtor && debtor == owner_) return rmLocalizedString("SettlementLedgerYouKey");
    return debtor ? core::capitalized(debtor->fullName()) : std::string();
}

void AISettlementLedgerViewController::didPressMailButton(ui::InterfaceObject&) {
    auto composer = BizMessageMail::sharedInstance()->mailComposeViewController();
    if (!composer) return;
    composer->setMailComposeDelegate(
        std::static_pointer_cast<messaging::MailComposeViewControllerDelegate>(
            std::dynamic_pointer_cast<AISettlementLedgerViewController>(sharedController())));
    const std::string title = settlement_ ? settlement_->title().value_or("") : std::string();
    // The subject is formatted in two passes. The first joins the two localized texts, and the
    // second puts the title into the placeholder the result contains: "Ledger" and "for %@" would
    // give "Ledger for %@", then "Ledger for Trip". As the title is only an argument, a percent
    // sign in it is not read as a format.
    const std::string subjectFormat = core::format("%@ %@", rmLocalizedString("SettlementLedgerTitleKey"),
                                                   rmLocalizedString("SettlementLedgerTransactionHasTitleKey"));
    composer->setSubject(core::format(subjectFormat, title));
    // Built from debts_ rather than a new calculation, so the mail lists the same debts in the
    // same order as the table.
    composer->setMessageBody(BizSettlement::htmlDocumentForSettlement(settlement_, debts_), true);
    std::vector<std::string> recipients;
    // Persons without an address are skipped; if nobody has one, the composer still opens with an
    // empty recipient list.
    if (settlement_)
        for (const auto& person : settlement_->persons())
            if (auto address = person->emailAddress().value_or(""); !address.empty()) recipients.push_back(address);
    composer->setToRecipients(recipients);
    if (auto navigation = parentNavigationController()) navigation->presentModalViewController(composer, true);
    track(TrackingEventKindContent, "/Mail/");
}

void AISettlementLedgerViewController::mailComposeControllerDidFinishWithResult(messaging::MailComposeViewController& controller,
                                                                                messaging::MailComposeResult result,
                                                                                const std::optional<core::Error>& error) {
    // Only a mail that was sent counts as a conversion. Every result is then passed on to the
    // shared mail object, since this screen took the delegate role for the composer it got from
    // there.
    if (result == messaging::MailComposeResult::Sent) track(TrackingEventKindContentAndConversion, "/Mail/Sendt/");
    BizMessageMail::sharedInstance()->mailComposeControllerDidFinishWithResult(controller, result, error);
}

std::size_t AISettlementLedgerViewController::numberOfSectionsInTableView(ui::TableView&) { return debts_.size(); }

std::size_t AISettlementLedgerViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    // The extra row is the debtor's heading, so a debtor with two payments gets three rows.
    return section < debts_.size() ? 1 + debts_[section].creditors.size() : 0;
}

std::optional<double> AISettlementLedgerViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    return indexPath.row == 0 ? kHeaderRowHeight : kPaymentRowHeight;
}

std::shared_ptr<ui::TableViewCell> AISettlementLedgerViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                                   ui::IndexPath indexPath) {
    if (indexPath.section >= debts_.size()) return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
    const auto& debt = debts_[indexPath.section];
    if (indexPath.row == 0) {
        auto header = std::dynamic_pointer_cast<AISettlementLedgerHeaderCell>(
            table.dequeueReusableCellWithIdentifier(AISettlementLedgerHeaderCell::kInterfaceName));
        // The queue had no heading to reuse, so one is loaded from the interface. Setting the
        // reuse identifier lets later requests find it again; if loading fails, the table still
        // gets a blank cell.
        if (!header) {
            header = firstInterfaceObject<AISettlementLedgerHeaderCell>(AISettlementLedgerHeaderCell::kInterfaceName);
            if (!header) return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
            header->setReuseIdentifier(AISettlementLedgerHeaderCell::kInterfaceName);
            header->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        }
        if (header->headerLabel()) {
            header->headerLabel()->setText(
                core::format(rmLocalizedString("SettlementLedgerPayToFormatKey"), debtorName(debt.debtor->person())));
            header->headerLabel()->setTextColor(SettlementColors::owes());
        }
        return header;
    }
    auto reused = std::dynamic_pointer_cast<AISettlementPersonCell>(
        table.dequeueReusableCellWithIdentifier(AISettlementPersonCell::kInterfaceName));
    // Typed as the base cell so that there is something to return even when the cast below fails.
    std::shared_ptr<ui::TableViewCell> made = reused ? reused : AISettlementPersonCell::makeWithDisclosure();
    auto cell = std::dynamic_pointer_cast<AISettlementPersonCell>(made);
    // Row 0 is the heading, so row 3 shows creditors[2]. The heading has returned above, which
    // keeps this subtraction from wrapping.
    const std::size_t payment = indexPath.row - 1;
    if (!cell || payment >= debt.creditors.size()) return made;
    const auto& payee = debt.creditors[payment];
    // This list shows just name and amount, so the cell's status text and contact icons are hidden
    // on each pass, whether the cell is new or reused.
    if (cell->statusLabel()) cell->statusLabel()->setHidden(true);
    for (const auto& icon : {cell->phoneImageView(), cell->emailImageView()})
        if (icon) icon->setHidden(true);
    if (cell->nameLabel()) cell->nameLabel()->setText(payee->person() ? core::capitalized(payee->person()->fullName()) : "");
    cell->setAmount(payee->amount());
    cell->setLabelColor(SettlementColors::getsBack());
    return cell;
}

// Adding 1 flips the parity: the heading in row 0 gets the colour for 1, the first payment the
// colour for 2. Row numbers restart in each section, so every heading has the same shade.
void AISettlementLedgerViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                                 ui::IndexPath indexPath) {
    // Here even rows are the darker ones.
    cell.setBackgroundColor(SettlementColors::rowBackground(indexPath.row + 1));
}

std::optional<ui::IndexPath> AISettlementLedgerViewController::tableViewWillSelectRowAtIndexPath(ui::TableView&,
                                                                                                ui::IndexPath indexPath) {
    // Returning nothing refuses the selection, so a tap on a heading leaves no selected row that
    // viewWillAppear could take for a return.
    if (indexPath.row == 0) return std::nullopt;
    return indexPath;
}

void AISettlementLedgerViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // The row 0 test must stay ahead of the subtraction below, where an unsigned 0 - 1 would wrap
    // to a huge index.
    if (indexPath.row == 0 || indexPath.section >= debts_.size()) return;
    const auto& debt = debts_[indexPath.section];
    if (indexPath.row - 1 >= debt.creditors.size()) return;
    auto navigation = parentNavigationController();
    if (!navigation) return;
    auto screen = std::make_shared<AISettlementLedgerTransactionViewController>();
    // The new screen shares these entries with debts_ instead of copying them, and gets everything
    // before the push because its setters don't refresh the view.
    screen->setToSettlementLedger(debt.creditors[indexPath.row - 1]);
    screen->setFromSettlementLedger(debt.debtor);
    screen->setSettlement(settlement_);
    screen->setTrackPage(trackPage_);
    screen->setTrackMainPathPrefix(trackMainPath_);
    screen->setNavigationPath(navigationPathForNextScreen());
    navigation->pushViewController(screen, true);
}
