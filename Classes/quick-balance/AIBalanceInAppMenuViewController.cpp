/*
 * Builds the quick-balance settings from the state of the BizBalanceInApp service and writes the
 * user's changes straight back to it. viewDidLoad checks whether the service is ready; if so,
 * loadAccounts fills two parallel lists, a text and an account ID per row, and the table draws
 * from them. Switches report by account ID but moves report by row number, so the lists and the
 * service must keep the same order. Deactivation runs from the button through an alert to two
 * virtual methods, which the applet form overrides.
 */
#include "quick-balance/AIBalanceInAppMenuViewController.h"

#include "VuzoRed/UsageTracker.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/Log.h"
#include "quick-balance/BizBalanceInApp.h"
#include "shell/BizDevice.h"
#include "shell/SettingsTableLook.h"
#include "ui/AlertView.h"
#include "ui/NamedImages.h"
#include "ui/NavigationItem.h"
#include "ui/TableViewCell.h"

namespace {

const gfx::Color kEditTitleColor = gfx::Color::fromRGB255(102, 102, 102);
const gfx::Color kDoneTitleColor = gfx::Color::fromRGB255(236, 128, 14);
const gfx::Color kSwitchOnColor = gfx::Color::fromRGB255(228, 105, 24);

}  // namespace

AIBalanceInAppMenuViewController::AIBalanceInAppMenuViewController()
    : AIBalanceInAppMenuViewController(kInterfaceName) {}

AIBalanceInAppMenuViewController::AIBalanceInAppMenuViewController(std::string interfaceName)
    : AIAppletBaseViewController(std::move(interfaceName)) {}

// The names are the keys by which the interface file reaches these members, so a renamed outlet or
// action must change in both places. The base class binds its own first.
void AIBalanceInAppMenuViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("settingsTableView", settingsTableView_);
    b.outlet("settingsHeaderView", settingsHeaderView_);
    b.outlet("settingsFooterView", settingsFooterView_);
    b.outlet("deactivationButton", deactivationButton_);
    b.outlet("deactivationLabel", deactivationLabel_);
    b.outlet("errorText", errorText_);
    b.outlet("accountsHeader", accountsHeader_);
    b.outlet("accountsFooter", accountsFooter_);
    b.action("didPressDeactivationButton", *this, &AIBalanceInAppMenuViewController::didPressDeactivationButton);
}

void AIBalanceInAppMenuViewController::viewDidLoad() {
    AIAppletBaseViewController::viewDidLoad();
    // loadAccounts only appends, so a view loaded a second time would show every account twice
    // without this. In the error case the lists stay empty and the table gets no section.
    accountStrings_.clear();
    rowAccountIDs_.clear();
    auto service = BizBalanceInApp::sharedInstance();
    auto item = navigationItem();
    // One failed condition is enough for the error text: start-up failed, an answer still pending,
    // or the service not activated. No edit button is made then, and the account header and footer
    // are hidden.
    bool ready = !service->initializingBalanceInAppFailed() && !service->isPending() && service->isActivated();
    if (ready) {
        if (errorText_) errorText_->setHidden(true);
        // The controller keeps the button item and the item keeps this action, so a strong pointer
        // here would form a cycle and neither would be freed. If the controller is gone, the press
        // does nothing.
        std::weak_ptr<ui::ViewController> weak = sharedController();
        editButtonItem_ = barButtonItemWithTitle(
            rmLocalizedString("EditButtonKey"), ui::NamedImages::image("btn_blank.png"),
            [weak] {
                auto self = std::dynamic_pointer_cast<AIBalanceInAppMenuViewController>(weak.lock());
                if (self) self->changeEdit(*self);
            },
            true);
        if (auto button = buttonOfItem(*editButtonItem_)) {
            button->titleLabel()->setShadowOffset({0, 1});
            button->setTitleShadowColor(gfx::Color(1, 1, 1, 0.7), ui::ControlStateNormal);
            button->setTitleShadowColor(gfx::Color(0, 0, 0, 0.7), ui::ControlStateHighlighted);
            button->setReversesTitleShadowWhenHighlighted(true);
        }
        // Works through editButtonItem_, so the item must have been assigned before this call.
        styleEditButton("EditButtonKey", kEditTitleColor);
        item->setRightBarButtonItem(editButtonItem_);
        loadAccounts();
    } else {
        if (errorText_) {
            errorText_->setHidden(false);
            errorText_->setText(rmLocalizedString("BalanceInAppSettingsAccountError"));
        }
        if (accountsHeader_) accountsHeader_->setHidden(true);
        if (accountsFooter_) accountsFooter_->setHidden(true);
    }
    item->setLeftBarButtonItem(backBarButtonItem());
    if (deactivationButton_) {
        deactivationButton_->setTitle(rmLocalizedString("DisableBalanceInAppButtonKey"), ui::ControlStateNormal);
        deactivationButton_->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
    }
    if (deactivationLabel_) deactivationLabel_->setText(rmLocalizedString("DisableBalanceInAppLabelKey"));
    auto title = titleLabelWithText(rmLocalizedString("AIBalanceInAppKey"));
    title->setAdjustsFontSizeToFitWidth(true);
    title->setMinimumFontSize(10);
    item->setTitleView(title);
    if (accountsHeader_) accountsHeader_->setText(rmLocalizedString("AccountsKey"));
    setFooterLabel(rmLocalizedString("AccountsFooterKey"));
    settingKeys_.clear();
    // The number of keys is the number of sections: one when there are accounts, none otherwise.
    // This has to come after loadAccounts, which fills the list tested here.
    if (!accountStrings_.empty()) settingKeys_.push_back(rmLocalizedString("AccountsKey"));
    if (settingsTableView_) {
        settingsTableView_->setBackgroundColor(gfx::Color::clear());
        if (settingsHeaderView_) settingsTableView_->setTableHeaderView(settingsHeaderView_);
        if (settingsFooterView_) settingsTableView_->setTableFooterView(settingsFooterView_);
        auto self = sharedController();
        // The data source and delegate are set before reloadData, and the lists above are filled
        // by then, because the reload asks this controller for sections and rows.
        settingsTableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(self));
        settingsTableView_->setTableDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(self));
        settingsTableView_->reloadData();
    }
    UsageTracker::sharedInstance()->didOpenBalanceInAppSettings();
}

// Row a stands for the service's account a, hidden accounts included, as the switches need a row
// for those too. An account called Savings that the user does not own reads "Savings (...)", with
// the localized short mark for shared accounts in the brackets.
void AIBalanceInAppMenuViewController::loadAccounts() {
    auto service = BizBalanceInApp::sharedInstance();
    for (int a = 0; a < service->getAbsoluteNumAccounts(); ++a) {
        auto account = service->getAccountAbsolute(a);
        std::string text = account->name();
        if (!account->isAccountOwner()) text = core::format("%@ (%@)", text, rmLocalizedString("SharedAccountShortKey"));
        accountStrings_.push_back(text);
        rowAccountIDs_.push_back(account->accountID());
    }
}

// Drops the outlets but keeps the row lists, which the next viewDidLoad clears and fills again.
// Outlets are null from here until the interface is bound again, which is why the other methods
// test them.
void AIBalanceInAppMenuViewController::viewDidUnload() {
    AIAppletBaseViewController::viewDidUnload();
    settingsTableView_.reset();
    settingsHeaderView_.reset();
    settingsFooterView_.reset();
    deactivationButton_.reset();
    deactivationLabel_.reset();
    errorText_.reset();
    accountsHeader_.reset();
    accountsFooter_.reset();
}

void AIBalanceInAppMenuViewController::viewDidLayoutSubviews() {
    AIAppletBaseViewController::viewDidLayoutSubviews();
    if (!settingsTableView_ || !settingsFooterView_) return;
    // The footer's frame is read next, so the table must have placed it for the current size
    // first.
    settingsTableView_->layoutIfNeeded();
    // The deactivation sits at the bottom of the screen when the list leaves room below it.
    double gap = settingsTableView_->bounds().height() - settingsFooterView_->frame().maxY();
    if (gap <= 0) return;
    gfx::Rect footer = settingsFooterView_->frame();
    // With a table 400 high and a footer ending at 340, gap is 60: the footer grows by 60 and the
    // button and label move down by 60. The footer then ends at 400, so a further pass finds a gap
    // of 0 and stops; without that the views would sink on every layout.
    footer.size.height += gap;
    settingsFooterView_->setFrame(footer);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{deactivationButton_, deactivationLabel_}) {
        if (!view) continue;
        gfx::Rect frame = view->frame();
        frame.origin.y += gap;
        view->setFrame(frame);
    }
    // Set again so that the table takes up the footer's changed height.
    settingsTableView_->setTableFooterView(settingsFooterView_);
}

void AIBalanceInAppMenuViewController::setFooterLabel(const std::string& text) {
    if (accountsFooter_) accountsFooter_->setText(text);
}

// Edit mode

void AIBalanceInAppMenuViewController::changeEdit(ui::InterfaceObject&) {
    setEditing(!(settingsTableView_ && settingsTableView_->isEditing()), true);
}

// Does nothing without an edit button, as when the service was not ready. The highlighted title is
// white in both modes; only the normal colour tells them apart.
void AIBalanceInAppMenuViewController::styleEditButton(const std::string& titleKey, const gfx::Color& color) {
    auto button = editButtonItem_ ? buttonOfItem(*editButtonItem_) : nullptr;
    if (!button) return;
    button->setTitle(rmLocalizedString(titleKey), ui::ControlStateNormal);
    button->setTitleColor(color, ui::ControlStateNormal);
    button->setTitleColor(gfx::Color::white(), ui::ControlStateHighlighted);
}

// Switches the table, header, button and footer together, so they should not be changed one by one
// elsewhere. The usage event is recorded on the way out of edit mode, and any call with false
// counts as a finished edit.
void AIBalanceInAppMenuViewController::setEditing(bool editing, bool animated) {
    if (settingsTableView_) settingsTableView_->setEditing(editing, animated);
    if (editing) {
        if (accountsHeader_) accountsHeader_->setText(rmLocalizedString("MoveAndSortKey"));
        styleEditButton("DoneButtonKey", kDoneTitleColor);
        setFooterLabel(rmLocalizedString("AccountsFooterEditKey"));
        return;
    }
    if (accountsHeader_) accountsHeader_->setText(rmLocalizedString("AccountsKey"));
    styleEditButton("EditButtonKey", kEditTitleColor);
    setFooterLabel(rmLocalizedString("AccountsFooterKey"));
    UsageTracker::sharedInstance()->didEditAccounts();
}

// Rows

std::size_t AIBalanceInAppMenuViewController::numberOfSectionsInTableView(ui::TableView&) { return settingKeys_.size(); }

// The one section holds all accounts; a section number past the end gives 0 rows.
std::size_t AIBalanceInAppMenuViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    return section < settingKeys_.size() ? accountStrings_.size() : 0;
}

std::shared_ptr<ui::TableViewCell> AIBalanceInAppMenuViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath indexPath) {
    auto cell = SettingsTableLook::dequeueCell(table);
    SettingsTableLook::styleCell(*cell);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    int row = static_cast<int>(indexPath.row);
    // A dequeued cell may still carry another row's switch, so a new one replaces it along with
    // its action and tag. Its state is set before the action is added, so filling the cell cannot
    // count as a toggle. The service is asked by row number, which works because both sides share
    // one order.
    auto toggle = std::make_shared<ui::Switch>(gfx::Rect(1, 1, 20, 20));
    if (BizDevice::isDeviceRunningVersionLaterThan("7.0")) toggle->setOnTintColor(kSwitchOnColor);
    toggle->setOn(BizBalanceInApp::sharedInstance()->isAccountActivated(row));
    toggle->setTag(row);
    std::weak_ptr<ui::ViewController> weak = sharedController();
    // The new state alone counts: a drag over the switch changes nothing on its own.
    toggle->addAction(ui::ValueChanged, [weak](ui::Control& sender) {
        auto self = std::dynamic_pointer_cast<AIBalanceInAppMenuViewController>(weak.lock());
        if (auto* control = dynamic_cast<ui::Switch*>(&sender); self && control) self->toggleAccount(*control);
    });
    cell->setAccessoryView(toggle);
    cell->textLabel()->setText(indexPath.row < accountStrings_.size() ? accountStrings_[indexPath.row] : std::string());
    cell->detailTextLabel()->setText("");
    return cell;
}

// The tag is the row at the time the cell was filled and goes stale when rows move: a switch
// filled in row 2 and dragged to row 0 still has tag 2, while the table reports 0 for its cell.
// The search climbs from the switch to the nearest cell and falls back on the tag if there is no
// cell, table or index path.
int AIBalanceInAppMenuViewController::rowOfSwitch(const ui::Switch& sender) const {
    for (auto view = sender.superview(); view && settingsTableView_; view = view->superview()) {
        auto cell = std::dynamic_pointer_cast<ui::TableViewCell>(view);
        if (!cell) continue;
        if (auto path = settingsTableView_->indexPathForCell(*cell)) return static_cast<int>(path->row);
        break;
    }
    return sender.tag();
}

void AIBalanceInAppMenuViewController::toggleAccount(ui::Switch& sender) {
    int row = rowOfSwitch(sender);
    sender.setTag(row);
    // Guards the list access below against a row without an account. The change then goes out by
    // ID, so it does not depend on the service's order.
    if (row < 0 || row >= static_cast<int>(rowAccountIDs_.size())) return;
    const std::string& accountID = rowAccountIDs_[row];
    core::Log::debug(core::format("TOGGLED: %@", accountID));
    BizBalanceInApp::sharedInstance()->setAccountShownByID(accountID, sender.isOn());
}

void AIBalanceInAppMenuViewController::tableViewMoveRowAtIndexPathToIndexPath(ui::TableView&, ui::IndexPath from,
                                                                              ui::IndexPath to) {
    auto count = accountStrings_.size();
    // An index outside the list is ignored before the service hears of it, so neither side moves
    // alone.
    if (from.row >= count || to.row >= count) return;
    BizBalanceInApp::sharedInstance()->moveAccountAt(static_cast<int>(from.row), static_cast<int>(to.row));
    // The rows' texts and accounts follow the move, as the service's order does.
    auto moveEntry = [&](auto& list) {
        auto entry = list[from.row];
        list.erase(list.begin() + static_cast<long>(from.row));
        list.insert(list.begin() + static_cast<long>(to.row), entry);
    };
    moveEntry(accountStrings_);
    moveEntry(rowAccountIDs_);
}

// Deactivation

void AIBalanceInAppMenuViewController::didPressDeactivationButton(ui::InterfaceObject&) {
    // Records the start of the attempt; the outcome is recorded separately once the alert is
    // answered.
    UsageTracker::sharedInstance()->startedDeactivationOfBalanceInApp();
    auto alert = std::make_shared<ui::AlertView>(
        rmLocalizedString("DisableBalanceInAppAlertTitleKey"), rmLocalizedString("DisableBalanceInAppAlertTextKey"),
        std::dynamic_pointer_cast<ui::AlertViewDelegate>(sharedController()),
        rmLocalizedString("DisableBalanceInAppAlertCancelKey"),
        std::vector<std::string>{rmLocalizedString("DisableBalanceInAppAlertAcceptKey")});
    alert->show();
}

void AIBalanceInAppMenuViewController::alertViewDidDismissWithButtonIndex(ui::AlertView&, int buttonIndex) {
    // Index 1 is the accept button, the first title after cancel. Any other index counts as a
    // cancel, so quick balance stays on unless accept was chosen.
    if (buttonIndex == 1) confirmDeactivation(*this);
    else cancelDeactivation();
}

// Leaves the screen first, then switches the service off, so the order matters to whatever the
// exit still reads from the service.
void AIBalanceInAppMenuViewController::confirmDeactivation(ui::InterfaceObject& sender) {
    didPressBackButton(sender);
    BizBalanceInApp::sharedInstance()->deactivateService();
    UsageTracker::sharedInstance()->confirmedDeactivationOfBalanceInApp();
}

void AIBalanceInAppMenuViewController::cancelDeactivation() {
    UsageTracker::sharedInstance()->cancelledDeactivationOfBalanceInApp();
}
