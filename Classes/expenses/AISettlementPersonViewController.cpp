/*
 * Fills the screen of one participant and opens the two screens behind it. Contact details,
 * picture and table are refreshed on each appearance, so changes made in a pushed editor or list
 * show on return. The table has three fixed rows whose number selects the height, text, colour and
 * amount; the amounts are asked from BizSettlement each time a cell is made. The picture comes
 * from the person, from a download that reports back to imageDidLoad, or from a stock icon. Person
 * and settlement should be set before the view appears.
 */
#include "expenses/AISettlementPersonViewController.h"

#include <algorithm>

#include "VuzoRed/APImageConnection.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/CaseMapping.h"
#include "core/Format.h"
#include "expenses/AISettlementPersonCell.h"
#include "expenses/AISettlementPersonExpensesViewController.h"
#include "expenses/BizSettlement.h"
#include "expenses/SettlementColors.h"
#include "persons/AIPersonEditStyle.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/BizPerson.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

constexpr double kPaidRowHeight = 60;
constexpr double kSumRowHeight = 44;
constexpr double kPaidRowFontSize = 18;
// Upper limit for the width of the name button: a title that needs 180 gets 180, one that needs
// 260 gets 216.
constexpr double kNameWidth = 216;

}  // namespace

// The strings are the keys under which the interface finds members and handlers, so a name changed
// here must be changed there too. The other methods test each outlet before use, since one may be
// unconnected.
void AISettlementPersonViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("profileImageView", profileImageView_);
    b.outlet("mailIcon", mailIcon_);
    b.outlet("phoneIcon", phoneIcon_);
    b.outlet("emailLabel", emailLabel_);
    b.outlet("phoneNumberLabel", phoneNumberLabel_);
    b.outlet("mainButton", mainButton_);
    b.outlet("expenditureCurrency", expenditureCurrency_);
    b.outlet("hasToPAyCurrency", hasToPAyCurrency_);
    b.outlet("shallReceiveCurrency", shallReceiveCurrency_);
    b.outlet("personExpensesSummaryTable", personExpensesSummaryTable_);
    b.action("didPressEditPerson", *this, &AISettlementPersonViewController::didPressEditPerson);
    b.action("didPressSetHightlightState", *this, &AISettlementPersonViewController::didPressSetHightlightState);
    b.action("didPressEndHightlighState", *this, &AISettlementPersonViewController::didPressEndHightlighState);
}

// Sets up what does not depend on the person. Everything read from the person waits for
// viewWillAppear, which runs again after a pushed screen is closed.
void AISettlementPersonViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    setNavigationIdent(std::string("SettlementPersonViewController"));
    navigationItem()->setTitleView(titleLabelWithText(rmLocalizedString("PersonKey")));
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    for (const auto& label : {expenditureCurrency_, hasToPAyCurrency_, shallReceiveCurrency_})
        if (label) label->setText(rmLocalizedString("CurrencyNOKKey"));
    if (personExpensesSummaryTable_) {
        // The table needs shared pointers to its data source and delegate, so the controller's own
        // shared pointer is fetched and cast to each interface.
        auto self = std::dynamic_pointer_cast<AISettlementPersonViewController>(sharedController());
        personExpensesSummaryTable_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        personExpensesSummaryTable_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        personExpensesSummaryTable_->reloadData();
    }
}

void AISettlementPersonViewController::viewWillAppear(bool animated) {
    // Without a person the labels and picture stay as they are; the table is still reloaded below.
    if (person_) {
        if (mainButton_) {
            mainButton_->setTitle(person_->fullName(), ui::ControlStateNormal);
            // The name starts at the button's left edge: the button is as wide as its title.
            gfx::Rect frame = mainButton_->frame();
            frame.size.width = std::min(kNameWidth, mainButton_->sizeThatFits(frame.size).width);
            mainButton_->setFrame(frame);
        }
        // A missing number and an empty one are treated alike: both show the "no phone number"
        // text.
        const std::string phone = person_->phoneNumber().value_or("");
        if (phoneNumberLabel_) phoneNumberLabel_->setText(phone.empty() ? rmLocalizedString("PersonNoPhoneNumberKey") : phone);
        const std::string email = person_->emailAddress().value_or("");
        // An address needs at least four characters to be shown: "a@b" has three and gives the "no
        // address" text, "a@bc" is shown.
        if (emailLabel_) emailLabel_->setText(email.size() > 3 ? email : rmLocalizedString("PersonNoEmailAddressKey"));
        showPicture();
    }
    // Makes the cells again, and with them the amounts, which may have changed while another
    // screen was on top.
    if (personExpensesSummaryTable_) personExpensesSummaryTable_->reloadData();
    AIBaseViewController::viewWillAppear(animated);
}

void AISettlementPersonViewController::viewDidAppear(bool animated) {
    // The paid row stays selected while the outlay list covers this screen; it is cleared here so
    // that the user sees the selection fade on return.
    if (personExpensesSummaryTable_)
        if (auto selected = personExpensesSummaryTable_->indexPathForSelectedRow())
            personExpensesSummaryTable_->deselectRowAtIndexPath(*selected, true);
    AIBaseViewController::viewDidAppear(animated);
}

// Tries the sources in order: the person's own picture, then the URL, then the stock icon. Call it
// only with a person set, since person_ is used unchecked; viewWillAppear does so inside its own
// check.
void AISettlementPersonViewController::showPicture() {
    if (!profileImageView_) return;
    if (auto image = person_->profileImageForPerson()) {
        profileImageView_->setImage(image);
        return;
    }
    const std::string url = person_->profileImageURL().value_or("");
    if (!url.empty()) {
        auto self = std::dynamic_pointer_cast<AISettlementPersonViewController>(sharedController());
        // The answer arrives through imageDidLoad. Until then the image view keeps what it shows,
        // as this branch returns without setting the stock icon.
        APImageConnection::sharedInstance()->getImageForURL(url, self);
        return;
    }
    profileImageView_->setImage(ui::NamedImages::image("icon_picture.png"));
}

// Ends the delegate registration first, so that it is also given up when the image is null. A
// valid image is stored on the person as PNG data and then shown; if encoding fails it is still
// shown, just not stored.
void AISettlementPersonViewController::imageDidLoad(const std::shared_ptr<gfx::Image>& image, const std::string&) {
    auto self = std::dynamic_pointer_cast<AISettlementPersonViewController>(sharedController());
    if (self) APImageConnection::sharedInstance()->resignDelegate(self);
    if (!image) return;
    if (auto png = image->pngData(); png && person_) person_->setProfileImage(core::Data(png->begin(), png->end()));
    if (profileImageView_) profileImageView_->setImage(image);
}

// Switches the two icons and two labels together, so the contact details look like one pressed
// control.
void AISettlementPersonViewController::setDetailsHighlighted(bool highlighted) {
    if (mailIcon_) mailIcon_->setHighlighted(highlighted);
    if (phoneIcon_) phoneIcon_->setHighlighted(highlighted);
    if (emailLabel_) emailLabel_->setHighlighted(highlighted);
    if (phoneNumberLabel_) phoneNumberLabel_->setHighlighted(highlighted);
}

void AISettlementPersonViewController::didPressSetHightlightState(ui::InterfaceObject&) { setDetailsHighlighted(true); }

void AISettlementPersonViewController::didPressEndHightlighState(ui::InterfaceObject&) { setDetailsHighlighted(false); }

void AISettlementPersonViewController::didPressEditPerson(ui::InterfaceObject&) {
    // Takes back the highlight set on press, so that the details are not still highlighted when
    // the user returns from the editor.
    setDetailsHighlighted(false);
    auto navigation = navigationController();
    if (!navigation || !person_) return;
    auto editor = std::make_shared<AIPersonEditViewController>();
    editor->setPerson(person_);
    editor->setSettlement(settlement_);
    // Compares pointers, so the owner is recognised only when person_ is the very object that
    // BizPerson::owner() returns. The result selects both the edit style and the required input
    // value, which must stay matched.
    const bool isOwner = person_ == BizPerson::owner();
    editor->setEditStyle(isOwner ? AIPersonEditStyleOwnProfile : AIPersonEditStyleEditPerson);
    editor->setRequiredInput(isOwner ? 3 : 2);
    editor->setNavigationPath(navigationPathForNextScreen());
    navigation->pushViewController(editor, true);
}

// Unlike the editor, the list is opened without testing person_; both the person and the
// settlement are passed on as they are.
void AISettlementPersonViewController::openExpenditureList() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto list = std::make_shared<AISettlementPersonExpensesViewController>();
    list->setPerson(person_);
    list->setSettlement(settlement_);
    list->setNavigationPath(navigationPathForNextScreen());
    navigation->pushViewController(list, true);
}

// Cuts negative results to zero, because the rows say in words which way the money goes. A balance
// of -150 shows 0 in the "gets back" row, a balance of 150 shows 150. A row number outside the
// three also gives zero.
core::Decimal AISettlementPersonViewController::amountForRow(std::size_t row) const {
    core::Decimal amount = core::Decimal::zero();
    if (row == RowPaid) amount = BizSettlement::expendituresForPerson(person_, settlement_);
    else if (row == RowShare) amount = BizSettlement::debtForPerson(person_, settlement_);
    else if (row == RowGetsBack) amount = BizSettlement::balanceForPerson(person_, settlement_);
    return amount < core::Decimal::zero() ? core::Decimal::zero() : amount;
}

std::optional<double> AISettlementPersonViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    return indexPath.row == RowPaid ? kPaidRowHeight : kSumRowHeight;
}

std::shared_ptr<ui::TableViewCell> AISettlementPersonViewController::tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                                                   ui::IndexPath indexPath) {
    // Each row has its own look, so rows are made fresh rather than reused.
    std::shared_ptr<ui::TableViewCell> made;
    if (indexPath.row == RowPaid) {
        made = AISettlementPersonCell::makeWithDisclosure();
    } else {
        made = firstInterfaceObject<AISettlementPersonCell>(AISettlementPersonCell::kInterfaceName);
        // Keeps the return value non-null when the interface file yields no cell. The plain cell
        // then fails the cast below and is returned without text.
        if (!made) made = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
        made->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    auto cell = std::dynamic_pointer_cast<AISettlementPersonCell>(made);
    if (!cell || !person_) return made;
    // These rows use only the name and amount of the shared cell layout, so its status label and
    // contact icons are hidden.
    if (cell->statusLabel()) cell->statusLabel()->setHidden(true);
    if (cell->phoneImageView()) cell->phoneImageView()->setHidden(true);
    if (cell->emailImageView()) cell->emailImageView()->setHidden(true);
    std::string name;
    if (indexPath.row == RowPaid) {
        name = rmLocalizedString("PersonViewPersonSumExpenditureKey");
        cell->setFontSize(kPaidRowFontSize);
    } else {
        const std::string first = person_->firstName().value_or("");
        const char* stateKey = indexPath.row == RowShare ? "SettlementPersonHasToPayKey" : "SettlementPersonHasExtraKey";
        // Joins the first name, or the word for "me" when it is empty, with the state text in
        // lower case. With the name "Kari" and a state text "Skal betale" this gives "Kari skal
        // betale".
        name = core::format("%@ %@", first.empty() ? rmLocalizedString("PersonEditViewMeKey") : first,
                            core::lowercase(rmLocalizedString(stateKey)));
        // The colour follows the row and not the amount, so a row showing zero keeps its colour.
        cell->setLabelColor(indexPath.row == RowShare ? SettlementColors::owes() : SettlementColors::getsBack());
    }
    if (cell->nameLabel()) cell->nameLabel()->setText(name);
    cell->setAmount(amountForRow(indexPath.row));
    return cell;
}

void AISettlementPersonViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                                 ui::IndexPath indexPath) {
    // The background depends on the row number alone and is set just before the cell is shown.
    cell.setBackgroundColor(SettlementColors::rowBackground(indexPath.row));
}

std::optional<ui::IndexPath> AISettlementPersonViewController::tableViewWillSelectRowAtIndexPath(ui::TableView&,
                                                                                                ui::IndexPath indexPath) {
    // An empty result refuses the selection, so the two sum rows never reach didSelect; this goes
    // with the selection style None they were given. Only the paid row has a screen behind it.
    if (indexPath.row != RowPaid) return std::nullopt;
    return indexPath;
}

void AISettlementPersonViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    if (indexPath.row == RowPaid) openExpenditureList();
}
