/*
 * Declares one screen that serves two lists; which one it shows depends on the controller and
 * texts it is given, not on a stored list type. It acts as data source and delegate of its table,
 * as listener to the store and as receiver of the person chooser. Texts and controller belong in
 * place before the view loads, since viewDidLoad reads them once.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "persons/BizMessageDelegate.h"
#include "shell/AIBaseViewController.h"
#include "sms-bank/APAccount.h"
#include "store/FetchedResultsController.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// One list of the SMS-bank settings, the own accounts or the SMS friends, configured from
// outside: add, edit and delete entries; the list follows the store.
class AISMSBankSettingsViewController : public AIBaseViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate,
                                        public store::FetchedResultsControllerDelegate,
                                        public BizMessageDelegate {
public:
    // Wait between the choice of a person without a nickname and the opening of the editor.
    static constexpr double kEditorDelay = 1.0;

    // Used by configured to choose texts and query; the screen does not keep it.
    enum class List { Accounts, Friends };

    AISMSBankSettingsViewController() : AIBaseViewController("AISMSBankSettingsViewController") {}
    // A list screen set up as the SMS-services menu opens it.
    static std::shared_ptr<AISMSBankSettingsViewController> configured(List list);

    std::string className() const override { return "AISMSBankSettingsViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // This and the error text are only stored, so a call after viewDidLoad does not change what is
    // shown.
    void setAddOneElementButtonText(std::string text) { addOneElementButtonText_ = std::move(text); }
    void setErrorMessageText(std::string text) { errorMessageText_ = std::move(text); }
    // Unlike the two setters above, this one acts at once, on the navigation item.
    void setTopicText(const std::string& text);
    std::string topicText();
    const std::shared_ptr<store::FetchedResultsController>& fetchedResultsController() const { return controller_; }
    // Takes over as the controller's delegate and fetches immediately. The screen must already be
    // held by a shared pointer.
    void setFetchedResultsController(std::shared_ptr<store::FetchedResultsController> controller);
    std::string getFetchTypeName() const;

    void didPressEditButton(ui::InterfaceObject& sender);
    void didPressAddNewElementButton(ui::InterfaceObject& sender);
    void refreshEditButton();
    // Also leaves editing mode when there are no entries.
    void autoHideEditButton();
    void didSelectPerson(const std::shared_ptr<APPerson>& person) override;
    // Null asks for a new entry, both here and in the account version below.
    void presentPersonEditViewControllerWithPerson(const std::shared_ptr<APPerson>& person);
    void presentAccountEditViewControllerWithAccount(const std::shared_ptr<APAccount>& account);

    bool isEditingList() const { return editing_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Button>& addOneElementButton() const { return addOneElementButton_; }
    const std::shared_ptr<ui::Button>& editButton() const { return editButton_; }
    const std::shared_ptr<ui::Label>& errorMessage() const { return errorMessage_; }

    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 60.0; }
    // Rows can be edited only while the edit button has switched editing on.
    bool tableViewCanEditRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return editing_; }
    void tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                      ui::IndexPath indexPath) override;
    std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&, ui::IndexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    void controllerWillChangeContent(store::FetchedResultsController& controller) override;
    void controllerDidChangeObject(store::FetchedResultsController& controller,
                                   const std::shared_ptr<store::ManagedObject>& object,
                                   std::optional<store::IndexPath> indexPath, ChangeType type,
                                   std::optional<store::IndexPath> newIndexPath) override;
    void controllerDidChangeContent(store::FetchedResultsController& controller) override;

private:
    void showErrorMessage(bool show);
    std::size_t entryCount() const;

    // The four outlets are filled by bindInterface and may be null.
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> addOneElementButton_;
    std::shared_ptr<ui::Label> errorMessage_;
    std::shared_ptr<ui::Button> editButton_;
    std::string addOneElementButtonText_;
    std::string errorMessageText_;
    // The source of all rows; null counts as an empty list.
    std::shared_ptr<store::FetchedResultsController> controller_;
    // The screen's own record of the editing mode, changed together with the table's in
    // didPressEditButton and autoHideEditButton.
    bool editing_ = false;
};
