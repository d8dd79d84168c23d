/*
 * Runs a form with a single text field for naming an account. viewDidLoad connects the table and
 * sets up the bar, banner and buttons for the chosen style; the table then asks for its one cell,
 * which is built once and kept. Saving reads the name from that cell, checks it, obtains a record
 * if none was given, stores it and leaves. Aborting removes a record that was inserted but not yet
 * saved. How the screen is closed depends on whether it was pushed, presented in a navigation
 * controller or shown by itself.
 */
#include "sms-bank/AIAccountEditViewController.h"

#include "VuzoRed/APCoreData.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/Trimming.h"
#include "sms-bank/BizSMSBank.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

void AIAccountEditViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("accountInputTableView", accountInputTableView_);
    b.outlet("bannerHeaderLabel", bannerHeaderLabel_);
    b.outlet("bannerDescriptionLabel", bannerDescriptionLabel_);
    b.outlet("saveButton", saveButton_);
    b.outlet("deleteButton", deleteButton_);
    b.action("didPressSaveButton", *this, &AIAccountEditViewController::didPressSaveButton);
}

void AIAccountEditViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    if (accountInputTableView_) {
        accountInputTableView_->setBackgroundColor(gfx::Color::clear());
        // The table needs this object as data source and delegate, so the shared controller
        // pointer is cast back to this class.
        auto self = std::dynamic_pointer_cast<AIAccountEditViewController>(sharedController());
        accountInputTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
        accountInputTableView_->setTableDelegate(self);
    }
    // The style is read here, so it must be set before the view loads; a later setEditStyle alone
    // changes nothing on screen.
    setupViewControllerForEditingStyle(editStyle_);
    if (saveButton_) saveButton_->setTitle(rmLocalizedString("CommonSaveKey"));
    if (deleteButton_) deleteButton_->setTitle(rmLocalizedString("ReceiptEditDeleteKey"));
}

void AIAccountEditViewController::setupViewControllerForEditingStyle(int style) {
    // An unknown style leaves the navigation ident, bar and banner as they are.
    if (style != kEditStyleNew && style != kEditStyleExisting) return;
    setNavigationIdent(std::string(style == kEditStyleNew ? "AccountEditViewControllerNew" : "AccountEditViewControllerEdit"));
    if (auto navigation = navigationController())
        if (auto bar = navigation->navigationBar(); bar && !bar->backgroundImage())
            bar->setBackgroundImage(ui::NamedImages::image("navigationbar.png"));
    if (style == kEditStyleNew) setupViewControllerForNewAccount();
    else setupViewControllerForEditAccount();
}

// True when the stack's first controller is another one, which means there is a screen to go back
// to. For a stack of A and this screen it is true; for this screen alone, an empty stack or no
// navigation controller it is false. The setup methods use it to choose between back and abort,
// and leave() to choose between popping and dismissing.
bool AIAccountEditViewController::isTopViewController() const {
    auto navigation = navigationController();
    if (!navigation || navigation->viewControllers().empty()) return false;
    return navigation->viewControllers().front().get() != this;
}

void AIAccountEditViewController::setupViewControllerForNewAccount() {
    if (isTopViewController()) navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    else makeLeftBarButtonItemIntoAbortButton();
    navigationItem()->setTitleView(titleLabelWithText(rmLocalizedString("AccountEditTitleNewKey")));
    if (bannerHeaderLabel_) bannerHeaderLabel_->setText(rmLocalizedString("AccountEditBannerTitleNewKey"));
    if (bannerDescriptionLabel_) bannerDescriptionLabel_->setText(rmLocalizedString("AccountEditDesciptionTitleNewKey"));
    if (deleteButton_) deleteButton_->setHidden(true);
    if (saveButton_) {
        auto frame = saveButton_->frame();
        // With the delete button hidden, the save button takes the whole row, from x 8 to 312; its
        // vertical position and height stay as laid out.
        saveButton_->setFrame({8, frame.y(), 304, frame.height()});
    }
}

void AIAccountEditViewController::setupViewControllerForEditAccount() {
    if (isTopViewController()) navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    else makeLeftBarButtonItemIntoAbortButton();
    navigationItem()->setTitleView(titleLabelWithText(rmLocalizedString("AccountEditTitleKey")));
    // A missing account or an account without a name gives an empty name in the banner.
    const std::string name = aAccount_ ? aAccount_->accountName().value_or("") : "";
    if (bannerHeaderLabel_) bannerHeaderLabel_->setText(core::format(rmLocalizedString("AccountEditBannerTitleKey"), name));
    if (bannerDescriptionLabel_) bannerDescriptionLabel_->setText(rmLocalizedString("AccountEditDesciptionTitleNewKey"));
}

void AIAccountEditViewController::makeLeftBarButtonItemIntoAbortButton() {
    // The item ends up on this screen's own navigation item, so a strong capture could keep the
    // screen alive through its own button. The handler locks the pointer and does nothing once the
    // screen is gone.
    std::weak_ptr<ui::ViewController> weak = sharedController();
    auto item = barButtonItemWithTitle(
        rmLocalizedString("CommonAbortKey"), ui::NamedImages::image("btn_blank.png"),
        [weak] {
            auto screen = std::dynamic_pointer_cast<AIAccountEditViewController>(weak.lock());
            if (!screen) return;
            screen->didPressAbortButton(*screen);
        },
        true);
    // The styling needs the button inside the item; when there is none, the item is still
    // installed with its default look.
    if (auto button = buttonOfItem(*item)) {
        if (auto label = button->titleLabel()) label->setShadowOffset({0, 1});
        button->setTitleColor(gfx::Color(0.4, 0.4, 0.4, 1));
        button->setTitleColor(gfx::Color::white(), ui::ControlStateHighlighted);
        button->setTitleShadowColor(gfx::Color(1, 1, 1, 0.7));
        button->setTitleShadowColor(gfx::Color(0, 0, 0, 0.7), ui::ControlStateHighlighted);
        button->setReversesTitleShadowWhenHighlighted(true);
    }
    navigationItem()->setLeftBarButtonItem(item);
}

std::size_t AIAccountEditViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

std::shared_ptr<ui::TableViewCell> AIAccountEditViewController::tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                                              ui::IndexPath indexPath) {
    // The cell is built on the first request and reused afterwards, so reloading the table keeps
    // what the user has typed.
    if (!nameCell_) {
        nameCell_ = AITextFieldCell::loadFromInterface();
        // A plain cell stands in when loading fails; nameCell_ stays null, so the next request
        // tries again.
        if (!nameCell_) return std::make_shared<ui::TableViewCell>();
        if (auto label = nameCell_->descriptionLabel()) label->setText(rmLocalizedString("AccountEditText"));
        if (auto field = nameCell_->editTextField()) {
            field->setKeyboardType(ui::KeyboardType::Default);
            field->traits().autocapitalizationType = ui::AutocapitalizationType::None;
            // The field is filled only here, so an account set after the cell exists does not show
            // up in it.
            field->setText(aAccount_ ? aAccount_->accountName().value_or("") : "");
            field->setDelegate(std::dynamic_pointer_cast<ui::TextFieldDelegate>(sharedController()));
            field->setAccessibilityIdentifier("accountEdit.name");
            // Focus goes to the field as soon as it is built, so the user can type without tapping
            // it first.
            field->becomeFirstResponder();
        }
    }
    // Odd rows are slightly darker than even ones; the table's single row is row 0 and gets 0.996.
    const double grey = indexPath.row % 2 == 1 ? 0.961 : 0.996;
    nameCell_->setBackgroundColor(gfx::Color(grey, grey, grey, 1));
    return nameCell_;
}

// Sets the horizontal frames again after each layout pass, since the base layout may have moved
// them. The label is 84 wide and the field runs from x 108 to 298; vertical values are left alone.
// Before the table has asked for the cell there is nothing to place.
void AIAccountEditViewController::viewDidLayoutSubviews() {
    AIBaseViewController::viewDidLayoutSubviews();
    if (!nameCell_) return;
    if (auto label = nameCell_->descriptionLabel()) {
        auto frame = label->frame();
        label->setFrame({frame.x(), frame.y(), 84, frame.height()});
    }
    if (auto field = nameCell_->editTextField()) {
        auto frame = field->frame();
        field->setFrame({108, frame.y(), 190, frame.height()});
    }
}

bool AIAccountEditViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void AIAccountEditViewController::didPressSaveButton(ui::InterfaceObject&) {
    const std::string name = nameCell_ && nameCell_->editTextField() ? nameCell_->editTextField()->text() : "";
    // The name is checked before any record is requested, so a rejected save leaves no new account
    // behind. Trimming serves this test only: a name of blanks is refused, while an accepted one
    // is stored as typed.
    if (core::trimWhitespaceAndNewlines(name).empty()) {
        lastAlert_ = std::make_shared<ui::AlertView>(rmLocalizedString("AccountSaveErrorTitle"),
                                                     rmLocalizedString("AccountSaveErrorText"),
                                                     std::weak_ptr<ui::AlertViewDelegate>(), rmLocalizedString("OK"),
                                                     std::vector<std::string>{});
        lastAlert_->show();
        return;
    }
    // A given account is renamed in place; only without one is a record requested. If that yields
    // none, the screen stays open and nothing is saved.
    if (!aAccount_) aAccount_ = BizSMSBank::account();
    if (!aAccount_) return;
    aAccount_->setAccountName(name);
    APCoreData::sharedInstance()->saveDataContext();
    leave();
}

void AIAccountEditViewController::didPressAbortButton(ui::InterfaceObject&) {
    // A new account has no record until it is saved; a given unsaved one goes again.
    if (aAccount_ && aAccount_->isInserted()) {
        // Only a record still marked as inserted is deleted, so aborting the edit of a stored
        // account leaves that account in place. The save that follows commits the deletion.
        if (auto context = aAccount_->managedObjectContext()) context->deleteObject(aAccount_);
        APCoreData::sharedInstance()->saveDataContext();
    }
    didPressBackButton(*this);
    if (auto navigation = navigationController()) navigation->dismissModalViewControllerAnimated(true);
    else dismissModalViewControllerAnimated(true);
}

// Tries the ways of closing from the most specific to the most general: pop from the stack,
// dismiss through the navigation controller, ask the base delegate to close the view, and finally
// dismiss this controller itself. Each branch returns, so only one of them runs.
void AIAccountEditViewController::leave() {
    auto navigation = navigationController();
    if (isTopViewController()) {
        // isTopViewController() is true only when a navigation controller exists, so the pointer
        // needs no check here.
        navigation->popViewControllerAnimated(true);
        return;
    }
    if (navigation) {
        navigation->dismissModalViewControllerAnimated(true);
        return;
    }
    if (auto delegate = baseDelegate()) {
        delegate->closeView();
        return;
    }
    dismissModalViewControllerAnimated(true);
}
