/*
 * Turns the base card into a pick list for one form row. The row decides the title, whether
 * persons or accounts are listed, and the filter, so it must be set after the interface is loaded
 * and before the controller is made. A tap writes the entry into the row and slides the list away,
 * while the header button serves to add a new entry. The list holds no pointer to the card beneath
 * it and finds it through the view tree.
 */
#include "sms-bank/AISMSBankChecklistWallCell.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "persons/AIPersonEditStyle.h"
#include "persons/BizMessage.h"
#include "sms-bank/APAccount.h"
#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankChecklistSource.h"
#include "sms-bank/SMSBankScreens.h"
#include "sms-bank/SMSBankTracking.h"
#include "sms-bank/SMSBankTypes.h"
#include "ui/ImageView.h"
#include "ui/NamedImages.h"

// A null row clears the stored one but leaves the type and title as they were.
void AISMSBankChecklistWallCell::setBankTableCell(std::shared_ptr<APBankTableCell> row) {
    bankTableCell_ = std::move(row);
    if (!bankTableCell_) return;
    checkListType_ = bankTableCell_->cellType();
    // The key is built from two numbers of the row: wall view 2 and table position 1 give
    // "SMSBankChecklist21Key". A new list row needs a matching text.
    setChecklistHeader(rmLocalizedString(
        core::format("SMSBankChecklist%d%dKey", bankTableCell_->wallView(), bankTableCell_->tablePosition())));
    trackSMSBankEventWithEnd("/", 1);
}

std::string AISMSBankChecklistWallCell::checklistHeader() const {
    return wallTitleNarrowLabel() ? wallTitleNarrowLabel()->text() : "";
}

void AISMSBankChecklistWallCell::setChecklistHeader(const std::string& header) {
    if (wallTitleNarrowLabel()) wallTitleNarrowLabel()->setText(header);
}

// Empty both without a row and when the row's source defines no filter; the fetch gets it as it
// is.
std::optional<store::Predicate> AISMSBankChecklistWallCell::predicateForChecklist() const {
    if (!bankTableCell_) return std::nullopt;
    auto source = SMSBankChecklistSource::forRow(bankTableCell_->wallView(), bankTableCell_->tablePosition(), checkListType_);
    if (!source.predicate) return std::nullopt;
    return BizSMSBank::predicate(*source.predicate);
}

std::shared_ptr<store::FetchedResultsController> AISMSBankChecklistWallCell::fetchedResultsControllerForWallCell() {
    // Any type other than friend, including the initial 0, lists accounts.
    if (checkListType_ == SMSBankRowKindFriend)
        return BizSMSBank::fetchedResultsControllerForPersonWithPredicate(predicateForChecklist());
    return BizSMSBank::fetchedResultsControllerForAccountWithPredicate(predicateForChecklist());
}

// Wires the table itself, because the base version leaves that to organizeForm, which the list
// does not use.
void AISMSBankChecklistWallCell::organizeCellAfterNibLoad() {
    if (auto table = wallCellTableView()) {
        auto self = weakSelf().lock();
        table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
        table->setTableDelegate(self);
        table->setScrollEnabled(true);
    }
    AISMSBankBaseWallCell::organizeCellAfterNibLoad();
    placeViews();
}

// Replaces the base layout without calling it, so the content is not attached to the list's own
// view; showChecklistCell puts it into the card instead.
void AISMSBankChecklistWallCell::placeViews() {
    if (wallTitleLabel()) wallTitleLabel()->setHidden(true);
    if (wallTitleNarrowLabel()) wallTitleNarrowLabel()->setHidden(false);
    if (footerView()) footerView()->setHidden(true);
    // The list runs down to the card's foot.
    if (bodyView() && headerView() && contentView()) {
        auto body = bodyView()->frame();
        const double top = headerView()->frame().height();
        // With no footer to leave room for, content 300 high and a header of 40 give a body of
        // 260.
        bodyView()->setFrame({body.x(), top, body.width(), contentView()->frame().height() - top});
    }
    if (auto back = backButton()) {
        back->setHidden(false);
        std::weak_ptr<AISMSBankBaseWallCell> weak = weakSelf();
        // The list owns this button, so a strong capture would form a cycle and neither would be
        // freed.
        back->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto list = std::dynamic_pointer_cast<AISMSBankChecklistWallCell>(weak.lock())) list->didPressCloseChecklist();
        });
    }
    if (auto add = headerButton()) {
        add->setImage(ui::NamedImages::image("btn_add.png"));
        add->setAccessibilityIdentifier("smsBank.checklistAdd");
    }
}

// Compares by identity, against the person or the account depending on the entry's own type. A
// null entry is never the choice.
bool AISMSBankChecklistWallCell::isCurrentChoice(const std::shared_ptr<store::ManagedObject>& entry) const {
    if (!bankTableCell_ || !entry) return false;
    if (auto person = std::dynamic_pointer_cast<APPerson>(entry)) {
        auto current = bankTableCell_->person();
        return current && current == person;
    }
    if (auto account = std::dynamic_pointer_cast<APAccount>(entry)) {
        auto current = bankTableCell_->account();
        return current && current == account;
    }
    return false;
}

void AISMSBankChecklistWallCell::fillCell(AISMSBankTableViewCell& cell) {
    // Both branches set the accessory, since a reused cell may still carry the check mark of
    // another entry.
    if (isCurrentChoice(cell.contentObject()))
        cell.setAccessoryView(std::make_shared<ui::ImageView>(ui::NamedImages::image("list_check_grn.png")));
    else
        cell.setAccessoryView(nullptr);
}

// The relation is set before the reload, so the check mark is already on the new entry while the
// list slides out.
void AISMSBankChecklistWallCell::clickedCheckboxIndexPath(ui::IndexPath indexPath) {
    swapCurrentRelationForRelationWithObject(objectAtIndexPath(indexPath));
    if (auto table = wallCellTableView()) table->reloadData();
    didPressCloseChecklist();
}

void AISMSBankChecklistWallCell::swapCurrentRelationForRelationWithObject(
    const std::shared_ptr<store::ManagedObject>& object) {
    if (!bankTableCell_) return;
    // Only the relation matching the object's type is set; the other one stays. A null object
    // changes nothing.
    if (auto account = std::dynamic_pointer_cast<APAccount>(object)) bankTableCell_->setAccount(account);
    else if (auto person = std::dynamic_pointer_cast<APPerson>(object)) bankTableCell_->setPerson(person);
}

// Climbs two levels: from the list's content to the card's content view, and from there to the
// card. A list that is not shown in a card finds none, and the call has no effect.
void AISMSBankChecklistWallCell::didPressCloseChecklist() {
    auto content = contentView();
    auto inner = content ? content->superview() : nullptr;
    auto card = std::dynamic_pointer_cast<AISMSBankBaseWallCell>(inner ? inner->superview() : nullptr);
    if (card) card->hideChecklistCell();
}

// Friends are added through the person chooser, which answers later in didSelectPerson; for other
// types the account editor opens at once.
void AISMSBankChecklistWallCell::didPressHeaderButton(ui::InterfaceObject&) {
    trackSMSBankEventWithEnd("/LeggTil/", 0);
    if (checkListType_ == SMSBankRowKindFriend) {
        auto chooser = BizMessage::sharedInstance();
        chooser->setDelegate(std::dynamic_pointer_cast<BizMessageDelegate>(weakSelf().lock()));
        chooser->setViewToPresentePickerIn(traverseResponderChainForUIViewController());
        // Without a screen to present on, the chooser is not opened.
        if (!chooser->viewToPresentePickerIn()) return;
        chooser->showActionSheetWithButtons(
            BizMessagePersonSourceFacebook | BizMessagePersonSourceAddressBook | BizMessagePersonSourceNewPerson, 0);
        return;
    }
    if (auto screen = viewControllerForAddAccount()) presentOnNavigationController(screen);
}

std::shared_ptr<ui::ViewController> AISMSBankChecklistWallCell::viewControllerForAddAccount() {
    return SMSBankScreens::accountEditor(nullptr);
}

// A null person ends here; otherwise the host presents the editor, if there is one.
void AISMSBankChecklistWallCell::didSelectPerson(const std::shared_ptr<APPerson>& person) {
    if (!person) return;
    if (auto editor = SMSBankScreens::personEditor(person, AIPersonEditStyleNewPerson)) presentOnNavigationController(editor);
}

std::shared_ptr<ui::ViewController> AISMSBankChecklistWallCell::traverseResponderChainForUIViewController() const {
    // A host that is a screen is the screen to present on.
    if (auto screen = std::dynamic_pointer_cast<ui::ViewController>(delegate())) return screen;
    // A host that is not a screen serves as the starting point of the search, or null if it is no
    // responder either.
    auto host = std::dynamic_pointer_cast<ui::Responder>(delegate());
    return SMSBankScreens::firstViewControllerAfter(host);
}

// A row without a tracking page, or no row at all, still sends the event, with empty path and
// title.
void AISMSBankChecklistWallCell::trackSMSBankEventWithEnd(const std::string& end, int kind) const {
    auto page = bankTableCell_ ? SMSBankTracking::checklistForRow(bankTableCell_->wallView(), bankTableCell_->tablePosition())
                               : std::nullopt;
    if (page) SMSBankTracking::send(page->subPath, end, page->title, kind);
    else SMSBankTracking::send("", end, "", kind);
}
