/*
 * Runs an editable list of bank accounts or SMS friends backed by a fetched results controller.
 * The texts and the query are set before the view loads; viewDidLoad then puts the texts on the
 * outlets and connects the table. Row count, cell contents, edit button and empty-list message all
 * derive from the controller, so edits go to the store and come back through the three controller
 * callbacks. The entity name or the type of the object decides whether the person or the account
 * path is taken.
 */
#include "sms-bank/AISMSBankSettingsViewController.h"

#include "VuzoRed/APCoreData.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "persons/AIPersonEditStyle.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/BizMessage.h"
#include "persons/BizPerson.h"
#include "sms-bank/AIAccountEditViewController.h"
#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankScreens.h"
#include "sms-bank/SMSBankTableUpdates.h"
#include "ui/ImageView.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

// The screen must be owned by a shared pointer before its controller is set, because
// setFetchedResultsController registers it as delegate through sharedController. The fetch runs
// here, so entryCount already has its value when viewDidLoad asks for it.
std::shared_ptr<AISMSBankSettingsViewController> AISMSBankSettingsViewController::configured(List list) {
    auto screen = std::make_shared<AISMSBankSettingsViewController>();
    if (list == List::Accounts) {
        screen->setAddOneElementButtonText(rmLocalizedString("AccountButtonKey"));
        screen->setTopicText(rmLocalizedString("SettingsAccountsKey"));
        screen->setErrorMessageText(rmLocalizedString("SettingsAccountNoContentErrorKey"));
        screen->setFetchedResultsController(BizSMSBank::fetchedResultsControllerForAccountWithPredicate(
            BizSMSBank::predicate(BizSMSBank::kOwnAccountPredicate)));
    } else {
        screen->setAddOneElementButtonText(rmLocalizedString("FriendButtonKey"));
        screen->setTopicText(rmLocalizedString("SettingsFriendKey"));
        screen->setErrorMessageText(rmLocalizedString("SettingsFriendNoContentErrorKey"));
        screen->setFetchedResultsController(BizSMSBank::fetchedResultsControllerForPersonWithPredicate(
            BizSMSBank::predicate(BizSMSBank::kSMSFriendPredicate)));
    }
    return screen;
}

// An outlet that is not bound stays null, which is why the other methods test each one before use.
void AISMSBankSettingsViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("tableView", tableView_);
    b.outlet("addOneElementButton", addOneElementButton_);
    b.outlet("errorMessage", errorMessage_);
    b.outlet("editButton", editButton_);
    b.action("didPressEditButton", *this, &AISMSBankSettingsViewController::didPressEditButton);
    b.action("didPressAddNewElementButton", *this, &AISMSBankSettingsViewController::didPressAddNewElementButton);
}

void AISMSBankSettingsViewController::viewDidLoad() {
    setNavigationIdent(std::string("SMSBankSettingsViewController"));
    AIBaseViewController::viewDidLoad();
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    if (tableView_) {
        auto self = std::dynamic_pointer_cast<AISMSBankSettingsViewController>(sharedController());
        // The screen owns the table, so the table gets a weak pointer back; a strong one would
        // form a cycle.
        tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
        tableView_->setTableDelegate(self);
    }
    refreshEditButton();
    autoHideEditButton();
    if (addOneElementButton_) addOneElementButton_->setTitle(addOneElementButtonText_);
    if (errorMessage_) errorMessage_->setText(errorMessageText_);
    // Decides between message and list for the first display, before the table has asked for its
    // row count.
    showErrorMessage(entryCount() == 0);
}

void AISMSBankSettingsViewController::viewWillAppear(bool animated) {
    AIBaseViewController::viewWillAppear(animated);
    if (!tableView_) return;
    // Entries may have been edited on a pushed screen, so the rows are read again each time this
    // one appears.
    tableView_->reloadData();
    if (auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRowAtIndexPath(*selected, true);
}

void AISMSBankSettingsViewController::setTopicText(const std::string& text) {
    navigationItem()->setTitleView(titleLabelWithText(text));
}

// Reads the text back from the title view that setTopicText installed; no title view, or one that
// is not a label, gives an empty string.
std::string AISMSBankSettingsViewController::topicText() {
    auto label = std::dynamic_pointer_cast<ui::Label>(navigationItem()->titleView());
    return label ? label->text() : "";
}

void AISMSBankSettingsViewController::setFetchedResultsController(std::shared_ptr<store::FetchedResultsController> controller) {
    // The old controller is detached first, since someone else may still hold it and its changes
    // would then be applied to a table showing other data.
    if (controller_) controller_->setDelegate({});
    controller_ = std::move(controller);
    // Null is accepted and leaves an empty list: entryCount gives 0 and getFetchTypeName an empty
    // string.
    if (!controller_) return;
    controller_->setDelegate(std::weak_ptr<store::FetchedResultsControllerDelegate>(
        std::dynamic_pointer_cast<AISMSBankSettingsViewController>(sharedController())));
    // A failed fetch is only logged. The controller stays in place, and the table is not reloaded
    // from here.
    if (auto fetched = controller_->performFetch(); !fetched)
        core::Log::write("Unresolved error " + fetched.error().description() + ", " + fetched.error().localizedDescription());
}

// This name is how the add button knows which kind of entry to create, so it works even when the
// list is empty and there is no object to inspect.
std::string AISMSBankSettingsViewController::getFetchTypeName() const {
    return controller_ ? controller_->fetchRequest().entityName : "";
}

std::size_t AISMSBankSettingsViewController::entryCount() const {
    return controller_ ? controller_->fetchedObjects().size() : 0;
}

// The title names what the next press does: the done text while editing, the edit text otherwise.
void AISMSBankSettingsViewController::refreshEditButton() {
    if (editButton_) editButton_->setTitle(rmLocalizedString(editing_ ? "AISMSBankSMSDoneKey" : "AISMSBankSMSEditKey"));
}

void AISMSBankSettingsViewController::didPressEditButton(ui::InterfaceObject&) {
    // The flag changes before the table is told, because tableViewCanEditRowAtIndexPath answers
    // from it and would otherwise give the old state.
    editing_ = !editing_;
    if (tableView_) tableView_->setEditing(editing_, true);
    refreshEditButton();
}

// Fits both buttons to the number of entries. It has to run after each change of the content, as
// it is also what ends editing once the list is empty.
void AISMSBankSettingsViewController::autoHideEditButton() {
    const bool entries = entryCount() > 0;
    // When the last entry is deleted in editing mode, the edit button is about to be hidden and
    // could no longer end that mode, so it is ended here.
    if (!entries && editing_) {
        editing_ = false;
        if (tableView_) tableView_->setEditing(false, true);
    }
    if (editButton_) {
        editButton_->setEnabled(entries);
        editButton_->setHidden(!entries);
        refreshEditButton();
    }
    if (addOneElementButton_) {
        auto frame = addOneElementButton_->frame();
        // The right edge stays at 310 in both cases, 106 + 204 or 10 + 300. With entries the
        // button starts at 106, leaving the left side to the edit button; without them it takes
        // the full width.
        addOneElementButton_->setFrame(entries ? gfx::Rect(106, frame.y(), 204, frame.height())
                                               : gfx::Rect(10, frame.y(), 300, frame.height()));
    }
}

// Message and scrolling are opposites: an empty list shows the message and stands still.
void AISMSBankSettingsViewController::showErrorMessage(bool show) {
    if (errorMessage_) errorMessage_->setHidden(!show);
    if (tableView_) tableView_->setScrollEnabled(!show);
}

void AISMSBankSettingsViewController::didPressAddNewElementButton(ui::InterfaceObject&) {
    auto chooser = BizMessage::sharedInstance();
    // The chooser is a shared instance that other screens may have set up for themselves, so
    // delegate and presenting screen are set on every press before it is shown.
    chooser->setDelegate(std::dynamic_pointer_cast<BizMessageDelegate>(sharedController()));
    chooser->setViewToPresentePickerIn(sharedController());
    const std::string entity = getFetchTypeName();
    // For persons the sources are combined as flags in one sheet, and the choice comes back
    // through didSelectPerson. Accounts go straight to the editor, where null means a new account.
    // Without a controller the name matches neither and nothing opens.
    if (entity == APPerson::kEntityName)
        chooser->showActionSheetWithButtons(
            BizMessagePersonSourceFacebook | BizMessagePersonSourceAddressBook | BizMessagePersonSourceNewPerson, 0);
    else if (entity == APAccount::kEntityName)
        presentAccountEditViewControllerWithAccount(nullptr);
}

void AISMSBankSettingsViewController::didSelectPerson(const std::shared_ptr<APPerson>& person) {
    core::Log::write("-[AISMSBankSettingsViewController didSelectPerson:] [Line 0] test person");
    // A person who already has a nickname needs no further input. A missing nickname counts as an
    // empty one and leads to the editor.
    if (!person || !person->nickName().value_or("").empty()) return;
    auto editor = SMSBankScreens::personEditor(person, AIPersonEditStyleNewPerson);
    if (!editor) return;
    // The screen may be gone when the delay ends, so it is held weakly and then nothing is
    // presented. The editor is captured strongly, as nothing else here keeps it until then.
    std::weak_ptr<ui::ViewController> weak = sharedController();
    core::RunLoop::main().schedule(kEditorDelay, [weak, editor] {
        if (auto screen = std::dynamic_pointer_cast<AIBaseViewController>(weak.lock()))
            screen->presentModalViewController(editor, true);
    });
}

// An existing person is pushed onto the navigation stack with nickname and first name set as
// required input; null opens a modal editor for a new person.
void AISMSBankSettingsViewController::presentPersonEditViewControllerWithPerson(const std::shared_ptr<APPerson>& person) {
    if (person) {
        auto editor = std::make_shared<AIPersonEditViewController>();
        editor->setPerson(person);
        editor->setEditStyle(AIPersonEditStyleEditPerson);
        editor->setRequiredInput(AIPersonRequiredInputSmsNickNameAndFirstName);
        if (auto navigation = navigationController()) navigation->pushViewController(editor, true);
        return;
    }
    if (auto editor = SMSBankScreens::personEditor(BizPerson::person(), AIPersonEditStyleNewPerson))
        presentModalViewController(editor, true);
}

// Follows the same split as for persons: an existing account is pushed, null gives a modal editor
// for a new one.
void AISMSBankSettingsViewController::presentAccountEditViewControllerWithAccount(const std::shared_ptr<APAccount>& account) {
    if (account) {
        auto editor = std::make_shared<AIAccountEditViewController>();
        editor->setAAccount(account);
        editor->setEditStyle(AIAccountEditViewController::kEditStyleExisting);
        if (auto navigation = navigationController()) navigation->pushViewController(editor, true);
        return;
    }
    if (auto editor = SMSBankScreens::accountEditor(nullptr)) presentModalViewController(editor, true);
}

std::size_t AISMSBankSettingsViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) {
    const std::size_t count = entryCount();
    // The table asks for the count whenever it reloads, which keeps the message in step with the
    // list without a separate call.
    showErrorMessage(count == 0);
    return count;
}

std::shared_ptr<ui::TableViewCell> AISMSBankSettingsViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                                  ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("CellID");
    // Style, fonts and accessory are the same for all rows, so they are set once at creation;
    // texts and background depend on the row and are set again on each reuse.
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "CellID");
        auto accessory = std::make_shared<ui::ImageView>(ui::NamedImages::image("accessorydisclosure_dark.png"));
        accessory->setHighlightedImage(ui::NamedImages::image("accessorydisclosure_white.png"));
        cell->setAccessoryView(accessory);
        cell->setSelectedBackgroundView(std::make_shared<ui::ImageView>(ui::NamedImages::image("TuvSelectedTableCellGreenBkg.png")));
        cell->textLabel()->setTextColor(gfx::Color(0.2, 0.2, 0.2, 1));
        if (auto font = gfx::Font::named("Arial-BoldMT", 16)) cell->textLabel()->setFont(*font);
        if (auto font = gfx::Font::named("Arial", 12)) cell->detailTextLabel()->setFont(*font);
    }
    // The table and the store have separate index path types, so section and row are copied over.
    auto object = controller_ ? controller_->objectAtIndexPath({indexPath.section, indexPath.row}) : nullptr;
    if (auto account = std::dynamic_pointer_cast<APAccount>(object)) {
        cell->textLabel()->setText(account->accountName().value_or(""));
        cell->detailTextLabel()->setText("");
    } else if (auto person = std::dynamic_pointer_cast<APPerson>(object)) {
        cell->textLabel()->setText(person->nickName().value_or(""));
        cell->detailTextLabel()->setText(person->fullName());
    }
    // Rows alternate between two greys: row 0 gets 0.996, row 1 gets 0.961, row 2 gets 0.996
    // again.
    const double grey = indexPath.row % 2 == 1 ? 0.961 : 0.996;
    cell->setBackgroundColor(gfx::Color(grey, grey, grey, 1));
    return cell;
}

void AISMSBankSettingsViewController::tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView&,
                                                                                  ui::TableViewCellEditingStyle style,
                                                                                  ui::IndexPath indexPath) {
    // The table row is not removed here. The deletion reaches the table through the controller
    // callbacks, and removing the row here as well would count it twice.
    if (style != ui::TableViewCellEditingStyle::Delete || !controller_) return;
    auto object = controller_->objectAtIndexPath({indexPath.section, indexPath.row});
    if (!object) return;
    // Settlements are released from the person while the object still exists, so this has to come
    // before the delete; one save then covers both changes.
    if (auto person = std::dynamic_pointer_cast<APPerson>(object)) BizPerson::removePersonFromAllSettlements(person);
    if (auto context = object->managedObjectContext()) context->deleteObject(object);
    APCoreData::sharedInstance()->saveDataContext();
}

std::string AISMSBankSettingsViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&,
                                                                                                         ui::IndexPath) {
    return rmLocalizedString("CommonDeleteKey");
}

// The type of the object picks the editor; a row without an object opens nothing.
void AISMSBankSettingsViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    auto object = controller_ ? controller_->objectAtIndexPath({indexPath.section, indexPath.row}) : nullptr;
    if (auto person = std::dynamic_pointer_cast<APPerson>(object)) presentPersonEditViewControllerWithPerson(person);
    else if (auto account = std::dynamic_pointer_cast<APAccount>(object)) presentAccountEditViewControllerWithAccount(account);
}

// Opens the batch that controllerDidChangeContent closes. The changes reported in between are
// applied together, so the two calls must stay paired.
void AISMSBankSettingsViewController::controllerWillChangeContent(store::FetchedResultsController&) {
    if (tableView_) tableView_->beginUpdates();
}

void AISMSBankSettingsViewController::controllerDidChangeObject(store::FetchedResultsController&,
                                                                const std::shared_ptr<store::ManagedObject>&,
                                                                std::optional<store::IndexPath> indexPath, ChangeType type,
                                                                std::optional<store::IndexPath> newIndexPath) {
    if (!tableView_) return;
    // Either index path may be absent, depending on the type of change, so both are handed on as
    // optionals.
    SMSBankTableUpdates::apply(*tableView_, type, indexPath, newIndexPath, ui::TableViewRowAnimation::Fade);
}

void AISMSBankSettingsViewController::controllerDidChangeContent(store::FetchedResultsController&) {
    if (tableView_) tableView_->endUpdates();
    // Runs after endUpdates because it may switch the table out of editing mode, which should not
    // happen in the middle of a batch.
    autoHideEditButton();
}
