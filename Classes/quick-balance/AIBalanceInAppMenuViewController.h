#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/AIAppletBaseViewController.h"
#include "shell/SettingsTableLook.h"
#include "ui/AlertViewDelegate.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// The quick-balance settings: every account with a switch that puts its card on the menu or
// takes it off, sorting in edit mode, and switching quick balance off. Pushed from the
// information screen; its applet form closes instead of going back.
class AIBalanceInAppMenuViewController : public AIAppletBaseViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate,
                                         public ui::AlertViewDelegate {
public:
    static constexpr const char* kInterfaceName = "AIBalanceInAppMenuViewController";

    AIBalanceInAppMenuViewController();
    explicit AIBalanceInAppMenuViewController(std::string interfaceName);

    std::string className() const override { return "AIBalanceInAppMenuViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidUnload() override;
    void setEditing(bool editing, bool animated);

    // Actions.
    void changeEdit(ui::InterfaceObject& sender);
    void toggleAccount(ui::Switch& sender);
    void didPressDeactivationButton(ui::InterfaceObject& sender);
    void setFooterLabel(const std::string& text);

    // Table.
    std::size_t numberOfSectionsInTableView(ui::TableView& table) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    bool implementsMoveRow() const override { return true; }
    void tableViewMoveRowAtIndexPathToIndexPath(ui::TableView& table, ui::IndexPath from, ui::IndexPath to) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override {
        return SettingsTableLook::kRowHeight;
    }
    std::optional<double> tableViewHeightForHeaderInSection(ui::TableView&, std::size_t) override { return 0.0; }
    ui::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(ui::TableView&, ui::IndexPath) override {
        return ui::TableViewCellEditingStyle::None;
    }
    bool tableViewShouldIndentWhileEditingRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return false; }
    std::optional<ui::IndexPath> tableViewWillSelectRowAtIndexPath(ui::TableView&, ui::IndexPath) override {
        return std::nullopt;
    }

    // The answer to the deactivation question: 1 switches quick balance off.
    void alertViewDidDismissWithButtonIndex(ui::AlertView& alertView, int buttonIndex) override;

    const std::vector<std::string>& accountStrings() const { return accountStrings_; }
    const std::shared_ptr<ui::TableView>& settingsTableView() const { return settingsTableView_; }
    const std::shared_ptr<ui::Button>& deactivationButton() const { return deactivationButton_; }
    const std::shared_ptr<ui::Label>& deactivationLabel() const { return deactivationLabel_; }
    const std::shared_ptr<ui::Label>& errorText() const { return errorText_; }
    const std::shared_ptr<ui::Label>& accountsHeader() const { return accountsHeader_; }
    const std::shared_ptr<ui::Label>& accountsFooter() const { return accountsFooter_; }
    const std::shared_ptr<ui::BarButtonItem>& editButtonItem() const { return editButtonItem_; }

protected:
    // Deactivation confirmed: the form's own exit, then quick balance off.
    virtual void confirmDeactivation(ui::InterfaceObject& sender);
    virtual void cancelDeactivation();

private:
    void loadAccounts();
    void styleEditButton(const std::string& titleKey, const gfx::Color& color);
    // The row a switch stands in now, after any moves.
    int rowOfSwitch(const ui::Switch& sender) const;

    std::shared_ptr<ui::TableView> settingsTableView_;
    std::shared_ptr<ui::View> settingsFooterView_;
    std::shared_ptr<ui::View> settingsHeaderView_;
    std::shared_ptr<ui::Button> deactivationButton_;
    std::shared_ptr<ui::Label> deactivationLabel_;
    std::shared_ptr<ui::Label> errorText_;
    std::shared_ptr<ui::Label> accountsHeader_;
    std::shared_ptr<ui::Label> accountsFooter_;
    std::shared_ptr<ui::BarButtonItem> editButtonItem_;
    // One text and one account ID per row, kept in the order the rows show.
    std::vector<std::string> accountStrings_;
    std::vector<std::string> rowAccountIDs_;
    std::vector<std::string> settingKeys_;
};
