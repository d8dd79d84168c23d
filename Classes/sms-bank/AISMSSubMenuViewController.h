/*
 * Keeps the menu's content in two members that belong together: a vector giving the order of the
 * sections and a map giving the rows of each. Both are empty until the view has loaded, so the
 * table callbacks report no sections before that. The controller is the table's data source and
 * delegate at once.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/AIBaseViewController.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// The SMS-services menu: one section with the own accounts and the SMS friends, each row
// opening its list screen.
class AISMSSubMenuViewController : public AIBaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
public:
    AISMSSubMenuViewController() : AIBaseViewController("AISMSSubMenuViewController") {}

    std::string className() const override { return "AISMSSubMenuViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;

    const std::vector<std::string>& settingKeys() const { return settingKeys_; }
    const std::shared_ptr<ui::TableView>& settingsTableView() const { return settingsTableView_; }

    std::size_t numberOfSectionsInTableView(ui::TableView& table) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    // Row and header heights are the same for any index path or section, so they need no lookup.
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 44.0; }
    std::optional<double> tableViewHeightForHeaderInSection(ui::TableView&, std::size_t) override { return 35.0; }
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, std::size_t section) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

private:
    // The reference points into the dictionary or to a shared empty list; don't keep it across a
    // change to the rows.
    const std::vector<std::string>& rowsOf(std::size_t section) const;

    std::shared_ptr<ui::TableView> settingsTableView_;
    std::shared_ptr<ui::Label> settingsFooterLabel_;
    std::vector<std::string> settingKeys_;
    // Keyed by the entries of settingKeys_. A map sorts by key, so the display order has to come
    // from the vector.
    std::map<std::string, std::vector<std::string>> settingsDict_;
};
