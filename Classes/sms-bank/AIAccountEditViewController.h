/*
 * Declares the account form, which is its own table data source, table delegate and text field
 * delegate. The caller sets the account and the edit style first, because loading the view and
 * building the cell read them once. After that, the table callbacks supply the single input row,
 * and the save and abort actions end the screen.
 */
#pragma once

#include <memory>
#include <string>

#include "shell/AIBaseViewController.h"
#include "shell/AITextFieldCell.h"
#include "sms-bank/APAccount.h"
#include "ui/AlertView.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/TextFieldDelegate.h"

// Adds or renames one own account in a one-field form. A new account is stored only when it is
// saved with a name, so no nameless account is ever kept.
class AIAccountEditViewController : public AIBaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public ui::TextFieldDelegate {
public:
    // Hides the delete button and widens the save button; this is the default style.
    static constexpr int kEditStyleNew = 0;
    // Puts the account's name in the banner, so an account should be set as well.
    static constexpr int kEditStyleExisting = 1;

    AIAccountEditViewController() : AIBaseViewController("AIAccountEditViewController") {}

    std::string className() const override { return "AIAccountEditViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // The account to rename; none for a new account.
    const std::shared_ptr<APAccount>& aAccount() const { return aAccount_; }
    // Call this before the table builds its cell, since the name is copied into the field only
    // then.
    void setAAccount(std::shared_ptr<APAccount> account) { aAccount_ = std::move(account); }
    int editStyle() const { return editStyle_; }
    void setEditStyle(int style) { editStyle_ = style; }

    void setupViewControllerForEditingStyle(int style);
    // Tells whether another controller is at the bottom of the navigation stack, so that this
    // screen can be popped; it does not check which one is visible.
    bool isTopViewController() const;
    void didPressSaveButton(ui::InterfaceObject& sender);
    void didPressAbortButton(ui::InterfaceObject& sender);

    const std::shared_ptr<AITextFieldCell>& nameCell() const { return nameCell_; }
    const std::shared_ptr<ui::Label>& bannerHeaderLabel() const { return bannerHeaderLabel_; }
    const std::shared_ptr<ui::Button>& saveButton() const { return saveButton_; }
    const std::shared_ptr<ui::Button>& deleteButton() const { return deleteButton_; }
    const std::shared_ptr<ui::AlertView>& lastAlert() const { return lastAlert_; }

    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 44.0; }
    bool textFieldShouldReturn(ui::TextField& field) override;

private:
    void setupViewControllerForNewAccount();
    void setupViewControllerForEditAccount();
    void makeLeftBarButtonItemIntoAbortButton();
    void leave();

    std::shared_ptr<ui::TableView> accountInputTableView_;
    std::shared_ptr<ui::Label> bannerHeaderLabel_;
    std::shared_ptr<ui::Label> bannerDescriptionLabel_;
    std::shared_ptr<ui::Button> saveButton_;
    std::shared_ptr<ui::Button> deleteButton_;
    // Shared with the caller when given; otherwise it stays null until a save with a valid name
    // fetches a record.
    std::shared_ptr<APAccount> aAccount_;
    int editStyle_ = kEditStyleNew;
    // Null until the table first asks for its row; saving before that counts as an empty name.
    std::shared_ptr<AITextFieldCell> nameCell_;
    // The latest alert about a missing name; null as long as no save has been refused.
    std::shared_ptr<ui::AlertView> lastAlert_;
};
